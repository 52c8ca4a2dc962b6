/*
 * Turns JSON into animation content. Registration hands the asset database a parser for controller
 * files and the component registry one reader function per component type. Each reader then fills
 * a component from its fields, keeping the component's own defaults for absent keys and reporting
 * bad values through the reader's Fail. An Animator names its controller by path, so that reader
 * also goes through Resources.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

namespace {

void ReadAnimator(Animator& a, FieldReader& r) {
    std::string path;
    if (r.Read("controller", path)) {
        std::shared_ptr<Asset> asset = Resources::Load(path);
        // The cast gives null both for a missing asset and for one of another kind, so asset is
        // tested first to tell the two apart.
        auto controller = std::dynamic_pointer_cast<AnimatorController>(asset);
        if (!asset) r.Fail("field \"controller\": no animator controller at \"" + path + "\"");
        if (!controller) r.Fail("field \"controller\": \"" + path + "\" is not an animator controller");
        a.SetController(controller);
    }
    bool enabled = true;
    if (r.Read("enabled", enabled)) a.SetEnabled(enabled);
    r.Read("speed", a.speed);
}

// The caller passes the field's current value, which comes back unchanged when the key is absent;
// 0 is accepted.
float NonNegative(FieldReader& r, const char* key, float value) {
    r.Read(key, value);
    if (value < 0) r.Fail(std::string("field \"") + key + "\" must not be negative");
    return value;
}

void ReadParticles(ParticleSystem& p, FieldReader& r) {
    if (r.Read("burstCount", p.burstCount) && p.burstCount < 0)
        r.Fail("field \"burstCount\" must not be negative");
    p.lifetime = NonNegative(r, "lifetime", p.lifetime);
    r.Read("startSpeed", p.startSpeed);
    r.Read("gravityModifier", p.gravityModifier);
    // Both ends are allowed: 0 and 180 pass, 181 fails.
    if (r.Read("spread", p.spread) && (p.spread < 0 || p.spread > 180))
        r.Fail("field \"spread\" must be between 0 and 180 degrees");
    p.startSize = NonNegative(r, "startSize", p.startSize);
    p.endSize = NonNegative(r, "endSize", p.endSize);
    r.Read("startColor", p.startColor);
    r.Read("endColor", p.endColor);
    r.Read("playOnAwake", p.playOnAwake);
    r.Read("useUnscaledTime", p.useUnscaledTime);
}

} // namespace

void RegisterAnimComponents() {
    AssetDatabase::RegisterJsonKind(
        "animator", [](const nlohmann::json& doc, const std::filesystem::path& file) {
            // Upcast to the common Asset pointer; ReadAnimator recovers the concrete type with its
            // dynamic cast.
            return std::static_pointer_cast<Asset>(AnimatorController::FromJson(doc, file));
        });
    ComponentRegistry::Register<Animator>(ReadAnimator);
    ComponentRegistry::Register<ParticleSystem>(ReadParticles);
}

} // namespace engine
