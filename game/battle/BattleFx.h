// Battle visuals that only a drawn frame needs: a short trail behind each bullet in its
// colour, a burst of particles where a bullet hits, a brief flash of the hit enemy, a faint
// aim line and reticle while the finger is held, and the camera shake. With no window
// (headless runs) nothing is attached and every call returns at once; nothing here moves a
// body or changes game state, so a run plays the same with the effects or without them.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/Billboard.h"
#include "game/core/Singleton.h"

#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

namespace game {

class BattleFx : public Singleton<BattleFx> {
public:
    /// Starts drawing into the current renderer when it has a device (a window); a
    /// second call does nothing.
    void Attach();
    /// Effects are kept and drawn (a window is there, or a test asked for them).
    bool enabled() const { return on; }
    /// Keeps effects without a renderer, for tests that call Collect themselves.
    void EnableForTests() { on = true; }

    /// A bullet just launched: its trail follows it until it leaves play.
    void OnLaunch(engine::GameObject* bullet);
    /// A bullet hit at `point`: a burst in `colour`; `enemyRoot`, when an enemy was hit, flashes.
    void OnHit(const engine::Vector3& point, const engine::Color& colour, engine::GameObject* enemyRoot);
    /// Shakes the main camera's drawn view by up to `metres`, fading over `seconds` of
    /// unscaled time (it goes on while the game is paused).
    void Shake(float metres, float seconds);

    /// Advances the effects by one drawn frame (`dt` game seconds, `unscaledDt` real
    /// seconds) and appends their billboards.
    void Collect(std::vector<engine::Billboard>& out, float dt, float unscaledDt);

    /// Live burst particles (for tests).
    int sparkCount() const { return static_cast<int>(sparks.size()); }
    /// Enemies flashing now (for tests).
    int flashCount() const { return static_cast<int>(flashes.size()); }
    /// The current shake's remaining strength in metres (for tests).
    float shakeStrength() const;

    ~BattleFx() override;

private:
    friend class Singleton<BattleFx>;
    BattleFx() = default;

    struct Shot {
        engine::Ref<engine::GameObject> bullet;
        engine::Vector3 from{0, 0, 0};
    };
    struct Spark {
        engine::Vector3 position{0, 0, 0}, velocity{0, 0, 0};
        engine::Color colour;
        float size = 0, age = 0, lifetime = 0;
    };
    struct Flash {
        engine::Ref<engine::GameObject> root;
        std::vector<std::pair<engine::Ref<engine::MeshRenderer>, std::shared_ptr<engine::Material>>> drawn;
        float left = 0;
    };

    void DrawTrails(std::vector<engine::Billboard>& out);
    void DrawSparks(std::vector<engine::Billboard>& out, float dt);
    void DrawAim(std::vector<engine::Billboard>& out);
    void StepFlashes(float dt);
    void StepShake(float unscaledDt);
    void StartFlash(engine::GameObject* root);
    static void EndFlash(Flash& f);
    std::shared_ptr<engine::Material> FlashMaterialFor(const std::shared_ptr<engine::Material>& m);

    bool on = false;
    int sourceId = 0;
    std::vector<Shot> shots;
    std::vector<Spark> sparks;
    std::vector<Flash> flashes;
    struct FlashLook {
        std::shared_ptr<engine::Material> drawn; // kept, so that its address names it alone
        std::shared_ptr<engine::Material> flash;
    };
    std::unordered_map<const engine::Material*, FlashLook> flashMaterials;
    float shakeMetres = 0, shakeLeft = 0, shakeSeconds = 0;
    std::minstd_rand rng{7};
};

} // namespace game
