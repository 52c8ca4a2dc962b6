// Billboard: a camera-facing round sprite of the particle pass (position and size in
// world units).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"

namespace engine {

struct Billboard {
    Vector3 position{0, 0, 0};
    float size = 0.1f;
    Color color;
};

} // namespace engine
