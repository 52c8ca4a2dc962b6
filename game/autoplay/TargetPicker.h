// What the autoplay bot shoots at this frame: the switch of a trap that will sweep at
// least two standing blockers of the current move point, the switch of a bridge that
// blocks it, or else the nearest blocker not yet held by a balloon (one balloon stops an
// enemy and lifts it out of the move point). A target with a bullet on its way is left
// alone until that bullet arrives. Each candidate is tried at the visible points of
// its colliders (led by its velocity) until the aim ray through the screen point really
// lands on it and nothing stops a bullet on its way there from the gun; one found out of
// sight is passed over for a few frames before it is looked at again.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Collider;
} // namespace engine

namespace game {

class TargetPicker {
public:
    /// The screen point (pixels, origin bottom-left) to hold the pointer at, or none when
    /// nothing worth a shot is in sight.
    std::optional<engine::Vector2> Pick(const engine::Camera& cam);
    /// The object the last Pick aimed at (an enemy root or a switch), or none.
    engine::GameObject* Aimed() const { return aimed.Get(); }
    /// A bullet has just left for `target`: leave it alone for its flight time.
    void Claim(engine::GameObject* target, float now);

    /// Standing blockers of the current move point that a started trap part would sweep.
    static int SweptBlockers(const engine::GameObject& trapSwitch);

private:
    struct Candidate {
        engine::GameObject* object = nullptr; ///< an enemy root or a trap switch
        bool isSwitch = false;
        bool claimed = false;
    };
    struct ClaimEntry {
        engine::Ref<engine::GameObject> target;
        float until = 0;
    };
    bool Claimed(const engine::GameObject* go) const;
    void DropExpiredClaims(float now);
    std::vector<Candidate> Candidates();
    void AddTrapSwitches(std::vector<Candidate>& out);
    void AddBridgeSwitches(std::vector<Candidate>& out);
    void AddEnemies(std::vector<Candidate>& out);
    std::optional<engine::Vector2> Visible(const engine::Camera& cam, const Candidate& c);
    std::optional<engine::Vector2> VisiblePoint(const engine::Camera& cam, const Candidate& c,
                                                const engine::Collider& part);
    bool Belongs(const engine::Collider& hit, const Candidate& c) const;
    const std::vector<engine::Ref<engine::Collider>>& SolidParts(const engine::GameObject& target);
    /// Whether a bullet from the gun toward `point` would reach the candidate first.
    bool PathClear(const engine::Vector3& point, const Candidate& c);
    int BulletMask();
    void RefreshSwitches();

    // The trap switches of the current environment, found once per environment.
    engine::Ref<engine::GameObject> switchesOf;
    std::vector<engine::Ref<engine::GameObject>> switches;
    // Each target's solid colliders, per environment.
    std::unordered_map<engine::Ref<engine::GameObject>, std::vector<engine::Ref<engine::Collider>>> solidParts;
    // The frame before which a target last found out of sight is not looked at again.
    std::unordered_map<engine::Ref<engine::GameObject>, int> unseenUntil;
    std::vector<ClaimEntry> claims;
    engine::Ref<engine::GameObject> aimed;
    std::optional<int> bulletMask;
};

} // namespace game
