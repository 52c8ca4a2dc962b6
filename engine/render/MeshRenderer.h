// MeshRenderer: draws a primitive mesh at its object's pose with a material.
// sharedMaterial() is the material asset the renderer was given; material() makes the
// renderer its own copy on first access (named "<name> (Instance)") and from then on
// draws that copy, so changing it changes this renderer only.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshRenderer : public Behaviour {
    ENGINE_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    /// A copy draws the source's material as its shared one and makes its own only on demand.
    MeshRenderer(const MeshRenderer& other);

    PrimitiveType mesh = PrimitiveType::Cube;
    /// A near fade of its own (see Camera::nearFadeStart), used by a camera that fades this
    /// renderer's layer: something large over the view (an arch over the track) is better
    /// gone sooner than what the player fights. A start of 0 keeps the camera's.
    float nearFadeStart = 0;
    float nearFadeEnd = 0;

    /// This renderer's own material (made from the shared one on first access).
    std::shared_ptr<Material> material();
    /// Makes `m` the material this renderer draws and returns from material().
    void SetMaterial(std::shared_ptr<Material> m);
    /// The material asset (or this renderer's own once it has one).
    std::shared_ptr<Material> sharedMaterial() const;
    /// Draws `m` shared; drops this renderer's own copy.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    /// What will be drawn (never none).
    const Material& DrawnMaterial() const;

private:
    std::shared_ptr<Material> shared;
    std::shared_ptr<Material> instance;
};

} // namespace engine
