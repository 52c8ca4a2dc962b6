// Outline: draws its object's graphic four more times, offset by effectDistance in each
// diagonal direction and in effectColor, underneath the graphic (an outline for text).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Outline : public Behaviour {
    ENGINE_COMPONENT(Outline)
public:
    Color effectColor{0, 0, 0, 0.5f};
    /// Canvas units.
    Vector2 effectDistance{1, -1};
    /// Multiply the effect's alpha by the graphic's own alpha.
    bool useGraphicAlpha = true;
};

} // namespace engine
