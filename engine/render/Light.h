// Light: the scene's directional light (the sun), shining along its object's forward
// axis, with the ambient light that fills the shadows. The first enabled light counts;
// without one the renderer uses a soft default sun from above, behind the viewer's left.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class Light : public Behaviour {
    ENGINE_COMPONENT(Light)
public:
    Color color{1, 0.98f, 0.94f, 1};
    float intensity = 1;
    Color ambientColor{0.50f, 0.53f, 0.60f, 1};
};

} // namespace engine
