#include "engine/render/MeshRenderer.h"

namespace engine {

// The clone draws what its source draws, as a shared material: its own copy is made only
// when material() is asked for on the clone.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour(other), mesh(other.mesh), nearFadeStart(other.nearFadeStart), nearFadeEnd(other.nearFadeEnd),
      shared(other.instance ? other.instance : other.shared) {}

std::shared_ptr<Material> MeshRenderer::material() {
    if (!instance) {
        const Material& base = shared ? *shared : *Material::Default();
        instance = std::make_shared<Material>(base.name + " (Instance)", base.color);
    }
    return instance;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    instance = std::move(m);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return instance ? instance : shared;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    shared = std::move(m);
    instance.reset();
}

const Material& MeshRenderer::DrawnMaterial() const {
    if (instance) return *instance;
    if (shared) return *shared;
    return *Material::Default();
}

} // namespace engine
