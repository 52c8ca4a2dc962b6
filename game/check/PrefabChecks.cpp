/*
 * Walks the object trees of loaded templates and reports what the battle code would look for and
 * not find, naming the consequence in the message. Player descends through the camera and gun to
 * the balls; Environment checks the move points and level-up effects, then sweeps all descendants
 * and picks checks by tag and layer. Findings leave through Problem, which lets the instance map
 * choose the file to name, or through PlacementProblem, which names the checked file. A check
 * returns early when later steps need the absent piece, so one gap does not bring a string of
 * follow-up reports.
 */
#include "game/check/PrefabChecks.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/ColliderProxy.h"
#include "game/battle/BalloonColour.h"
#include "game/battle/BulltMgr.h"
#include "game/battle/EnemyRoot.h"
#include "game/battle/TrapMgr.h"
#include "game/check/CheckReport.h"
#include "game/check/InstanceMap.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace game {

using engine::GameObject;
using engine::Transform;

namespace {

// Null when the object lacks the component, so callers use it both to fetch and to test.
template <class T>
T* On(const Transform& t) {
    return t.gameObject()->GetComponent<T>();
}

// Looks at all colliders of this one object, because it may carry a solid one and a trigger side
// by side. Children are not searched.
bool HasCollider(const Transform& t, bool trigger) {
    for (engine::Collider* c : t.gameObject()->GetComponents<engine::Collider>())
        if (c->isTrigger() == trigger) return true;
    return false;
}

/// Solid colliders that belong to this object's body: its own and those of children
/// without a rigid body of their own.
bool HasBodyCollider(const Transform& t) {
    if (HasCollider(t, false)) return true;
    // A child with its own rigid body is skipped together with everything below it. With body >
    // arm > hand and a solid collider on the hand, the result is true while the arm has no rigid
    // body and false once it has one.
    for (const Transform* child : t.children())
        if (!On<engine::Rigidbody>(*child) && HasBodyCollider(*child)) return true;
    return false;
}

// Name and type must both match: a "Shoot" that is a bool counts as missing when a trigger is
// asked for.
bool HasParameter(const engine::Animator& a, const std::string& name, engine::AnimatorController::ParameterType type) {
    const auto controller = a.controller();
    if (!controller) return false;
    const int i = controller->ParameterIndex(name);
    // The index is tested first, so a negative one never reaches the parameter array.
    return i >= 0 && controller->parameters[static_cast<size_t>(i)].type == type;
}

/// "\"a\", \"b\" or \"c\"".
std::string QuotedList(const std::vector<std::string_view>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        // The separator depends on the name about to be added: of three names the second gets ", "
        // and the third " or ". A single name gets none, and an empty list gives an empty text.
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text.append("\"").append(names[i]).append("\"");
    }
    return text;
}

/// What is wrong with a ball material's name for the balloon colour, if anything.
std::optional<std::string> ColourProblem(const std::string& name) {
    // Guards the substr below: index 8 with length 3 needs 11 characters to yield a whole code. A
    // ball without a material arrives here as an empty name and is reported as too short.
    if (name.size() < 11)
        return "material \"" + name + "\" is too short to hold a colour code (characters 9 to 11)";
    if (!BulltMgr::BalloonNameFor(name.substr(8, 3)).empty()) return std::nullopt;
    std::vector<std::string_view> codes;
    // The codes come from the colour table itself, so the message follows any change to that
    // table.
    for (const BalloonColour& colour : kBalloonColours) codes.push_back(colour.code);
    return "material \"" + name + "\" names no balloon colour (" + QuotedList(codes) + " at characters 9 to 11)";
}

// Accepts the prefix followed by digits alone: "MovePos12" sets number to 12, while "MovePos" and
// "MovePos1a" are refused and leave number as it was.
bool IsMovePointName(const std::string& name, int& number) {
    if (name.rfind("MovePos", 0) != 0 || name.size() == 7) return false;
    const std::string digits = name.substr(7);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    number = std::stoi(digits);
    return true;
}

// Depth first, each parent before its children. The start node is left out and `out` is not
// cleared, so a caller can put the start node in beforehand.
void Descendants(const Transform& t, std::vector<const Transform*>& out) {
    for (const Transform* child : t.children()) {
        out.push_back(child);
        Descendants(*child, out);
    }
}

} // namespace

// Climbs from the node to the top and puts each name in front: "Gun", then "Main Camera/Gun", and
// so on. A null node gives an empty path.
std::string PrefabChecks::PathOf(const Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    return path;
}

void PrefabChecks::Problem(const Transform* at, const std::string& message) {
    report.AddMapped(map, PathOf(at), message);
}

// The path is not translated through the map, so it reads from the checked file's own root even
// for a node that a nested prefab brought in. Use it when the node may be right in itself but
// stands in the wrong place.
void PrefabChecks::PlacementProblem(const Transform* at, const std::string& message) {
    report.Add(map.File(), PathOf(at), message);
}

// ---- the player --------------------------------------------------------------------

void PrefabChecks::Player(const GameObject& root) {
    const Transform* t = root.transform();
    // Seeded with the root, since Descendants leaves it out and the tagged collider may sit on the
    // root itself.
    std::vector<const Transform*> all{t};
    Descendants(*t, all);
    // Tag and collider must be on the same object; a trigger or a solid collider will do.
    const bool tagged = std::any_of(all.begin(), all.end(), [](const Transform* x) {
        return x->gameObject()->CompareTag("Player") && (HasCollider(*x, true) || HasCollider(*x, false));
    });
    if (!tagged) Problem(t, "no collider tagged \"Player\": the move points never see the player arrive");
    const Transform* cam = t->Find("Main Camera");
    if (!cam || !On<engine::Camera>(*cam)) {
        Problem(t, "no child \"Main Camera\" with a camera: the player cannot be set up");
        // The gun is looked up below the camera, so nothing further can be checked without it. A
        // wrong tag, in contrast, does not stop the search.
        return;
    }
    if (!cam->gameObject()->CompareTag("MainCamera"))
        Problem(cam, "not tagged \"MainCamera\": the aim ray is cast from the main camera");
    const Transform* gun = cam->Find("Gun");
    if (!gun) {
        Problem(cam, "no child \"Gun\": the player cannot be set up");
        return;
    }
    Gun(*gun);
}

void PrefabChecks::Gun(const Transform& gun) {
    const engine::Animator* anim = On<engine::Animator>(gun);
    if (!anim || !HasParameter(*anim, "Shoot", engine::AnimatorController::ParameterType::Trigger))
        Problem(&gun, "no animator with the trigger \"Shoot\": shots play no recoil");
    if (!HasCollider(gun, true)) Problem(&gun, "no trigger collider: the player has no hit zone and cannot lose");
    // Materials are told apart by address, not by name. Four balls with materials A, B, A, C give
    // 3 and pass; A, B, A, B give 2 and are reported.
    std::set<const engine::Material*> materials;
    for (int n = 4; n <= 7; ++n) {
        const std::string name = "Sphere00" + std::to_string(n);
        Ball(gun, name);
        // A missing ball or renderer is passed over here because Ball has just reported it.
        if (const Transform* ball = gun.Find(name))
            if (const engine::MeshRenderer* r = On<engine::MeshRenderer>(*ball)) materials.insert(r->sharedMaterial().get());
    }
    if (materials.size() < 3)
        Problem(&gun, "the balls show " + std::to_string(materials.size()) +
                          " distinct materials: the colour queue draws from 3");
    if (!gun.Find("BulltSpawnPos")) Problem(&gun, "no child \"BulltSpawnPos\": bullets have no muzzle to start from");
}

void PrefabChecks::Ball(const Transform& gun, const std::string& name) {
    const Transform* ball = gun.Find(name);
    // Folds "no such ball" and "ball without a renderer" into one null, reported on the gun
    // because there may be no ball node to point at.
    const engine::MeshRenderer* r = ball ? On<engine::MeshRenderer>(*ball) : nullptr;
    if (!r) {
        Problem(&gun, "no ball \"" + name + "\" with a renderer: the player cannot be set up");
        return;
    }
    const auto material = r->sharedMaterial();
    if (auto why = ColourProblem(material ? material->name : std::string())) Problem(ball, *why + ": its bullets leave no balloon");
}

// ---- bullet and balloons -----------------------------------------------------------

void PrefabChecks::Bullet(const GameObject& root) {
    const Transform* t = root.transform();
    if (!root.CompareTag("Bullt")) Problem(t, "not tagged \"Bullt\": trap parts would take bullets for victims");
    if (!root.GetComponent<engine::Rigidbody>()) Problem(t, "no rigid body: a bullet cannot fly");
    if (!HasBodyCollider(*t)) Problem(t, "no solid collider: a bullet never hits anything");
    if (!root.GetComponent<engine::MeshRenderer>()) Problem(t, "no renderer: a bullet has no colour for its balloon");
    // The one check here where having the component is the problem.
    if (root.GetComponent<ColliderProxy>())
        Problem(t, "carries a ColliderProxy of its own: the bullet manager only wires bullets without one, so hits would never count");
}

void PrefabChecks::Balloon(const GameObject& root) {
    const Transform* t = root.transform();
    if (!root.CompareTag("Balloon")) Problem(t, "not tagged \"Balloon\": it would be lifted instead of riding on its part");
    if (!root.GetComponent<engine::Rigidbody>()) Problem(t, "no rigid body");
    // The collider may also sit on a child, as long as that child has no rigid body of its own.
    if (!HasBodyCollider(*t)) Problem(t, "no collider: balloons cannot push each other apart");
}

// ---- environments ------------------------------------------------------------------

void PrefabChecks::Environment(const GameObject& root) {
    const Transform& env = *root.transform();
    // The three steps are independent: an early return in one does not keep the others from
    // running.
    MovePoints(env);
    LevelUpEffects(env);
    Objects(env);
}

void PrefabChecks::MovePoints(const Transform& env) {
    int last = 0;
    // Counts up from 1 and stops at the first missing number. With MovePos1, MovePos2 and
    // MovePos4, `last` ends at 2, and the loop below reports MovePos4 because 4 > 3.
    while (const Transform* point = env.Find("MovePos" + std::to_string(last + 1))) {
        MovePoint(*point);
        ++last;
    }
    if (last == 0) {
        Problem(&env, "no move point \"MovePos1\": the track cannot be set up");
        return;
    }
    for (const Transform* child : env.children()) {
        int n = 0;
        if (IsMovePointName(child->gameObject()->name, n) && n > last + 1)
            PlacementProblem(child, "never used: the track ends at \"MovePos" + std::to_string(last) + "\"");
    }
}

void PrefabChecks::MovePoint(const Transform& point) {
    if (!HasCollider(point, true)) Problem(&point, "no trigger collider: nothing ever enters this move point");
    // A move point without children has no trap to clear, which is allowed.
    if (point.childCount() == 0) return;
    // Only the first child is examined, so the trap group has to stand at index 0.
    const Transform* group = point.GetChild(0);
    const Transform* part = group->Find("Trap");
    if (!part) {
        PlacementProblem(group, "the move point's first child has no child \"Trap\": the track set-up stops here");
        return;
    }
    if (!part->gameObject()->CompareTag("Brige") || !On<engine::Rigidbody>(*part))
        PlacementProblem(part, "blocks its move point for good: only a bridge deck (tagged \"Brige\", with a rigid body) is ever taken off");
}

void PrefabChecks::LevelUpEffects(const Transform& env) {
    const Transform* fx = env.Find("FxLevelUp");
    if (!fx) {
        Problem(&env, "no child \"FxLevelUp\": the track set-up stops before the level-up effects");
        return;
    }
    // Only direct children are looked at, and each one needs its own particle system. An effects
    // node without children passes.
    for (const Transform* child : fx->children())
        if (!On<engine::ParticleSystem>(*child)) Problem(child, "no particle system: playing the level-up effects stops here");
}

void PrefabChecks::Objects(const Transform& root) {
    std::vector<const Transform*> all;
    Descendants(root, all);
    // The layer test is separate from the tag tests, so an enemy root with a solid collider on the
    // enemy layer goes through both Enemy and EnemyCollider.
    for (const Transform* t : all) {
        const GameObject* go = t->gameObject();
        if (go->CompareTag("Enemy")) Enemy(*t);
        if (go->CompareTag("Decorate")) Scenery(*t);
        if (go->CompareTag("Trap")) TrapSwitch(*t);
        if (EnemyRoot::OnEnemyLayer(go) && HasCollider(*t, false)) EnemyCollider(*t);
    }
}

void PrefabChecks::Enemy(const Transform& enemy) {
    if (!On<engine::Rigidbody>(enemy)) Problem(&enemy, "enemy root has no rigid body: it cannot run");
    const engine::Animator* anim = On<engine::Animator>(enemy);
    if (!anim || !HasParameter(*anim, "isRun", engine::AnimatorController::ParameterType::Bool))
        Problem(&enemy, "enemy root has no animator with the bool \"isRun\"");
}

void PrefabChecks::EnemyCollider(const Transform& part) {
    // The climb starts at the part itself, so a collider directly on the enemy root finds its root
    // at once. Running past the top leaves `at` null.
    const Transform* at = &part;
    while (at && !at->gameObject()->CompareTag("Enemy")) at = at->parent();
    if (!at) Problem(&part, "collider on the enemy layer without an enemy root (nothing tagged \"Enemy\" at or above it)");
    if (!On<engine::Rigidbody>(part)) Problem(&part, "enemy part without a rigid body of its own: a balloon cannot lift it");
}

void PrefabChecks::Scenery(const Transform& decor) {
    const engine::Rigidbody* body = On<engine::Rigidbody>(decor);
    // A kinematic body is treated like no body at all.
    if (!body || body->isKinematic())
        Problem(&decor, "scenery tagged \"Decorate\" needs a rigid body that is not kinematic to rise with its balloon");
    if (!HasBodyCollider(decor)) Problem(&decor, "scenery tagged \"Decorate\" has no collider: bullets pass through it");
}

void PrefabChecks::TrapSwitch(const Transform& trapSwitch) {
    if (!HasCollider(trapSwitch, false)) Problem(&trapSwitch, "trap switch without a solid collider: it cannot be shot");
    if (!On<engine::Rigidbody>(trapSwitch)) Problem(&trapSwitch, "trap switch without a rigid body: a balloon cannot lift it");
    // The object's name selects the trap kind, so renaming a switch changes which checks apply to
    // it.
    if (!TrapMgr::FindKind(trapSwitch.gameObject()->name)) {
        std::vector<std::string_view> kinds;
        for (const TrapKind& kind : TrapMgr::Kinds()) kinds.push_back(kind.name);
        Problem(&trapSwitch, "trap switch of no known kind (its name is none of " + QuotedList(kinds) +
                                 "): shooting it starts nothing");
        return;
    }
    // Switch and part are found as siblings under one group, so the lookup goes through the
    // parent.
    const Transform* group = trapSwitch.parent();
    const Transform* part = group ? group->Find("Trap") : nullptr;
    if (!part) {
        Problem(&trapSwitch, "trap switch without a sibling \"Trap\": shooting it starts nothing");
        return;
    }
    TrapPart(trapSwitch, *part);
}

// Called only after TrapSwitch has recognised the kind and found the part through the switch's
// parent, so that parent exists when the baffle is looked up below.
void PrefabChecks::TrapPart(const Transform& trapSwitch, const Transform& part) {
    const std::string& kind = trapSwitch.gameObject()->name;
    // The hammer is moved by its animator, so this branch returns before the rigid body check that
    // the other kinds go through.
    if (kind == "mubiaodian") {
        const engine::Animator* anim = On<engine::Animator>(part);
        if (!anim || !anim->controller()) Problem(&part, "hammer without an animator controller: it cannot swing");
        else if (anim->enabled()) Problem(&part, "the hammer's animator is on: it swings before its switch is shot");
        const Transform* head = part.Find("BaiChui");
        // The head passes with a solid collider of its own, or with a rigid body whose children
        // supply one. A collider on a child of a head without a rigid body does not count.
        if (!head) Problem(&part, "hammer without a child \"BaiChui\": the trap cannot start");
        else if (!HasCollider(*head, false) && !(On<engine::Rigidbody>(*head) && HasBodyCollider(*head)))
            Problem(head, "no collider of its own or of its rigid body: the hammer never hits anyone");
        return;
    }
    if (!On<engine::Rigidbody>(part)) Problem(&part, "trap part without a rigid body: the trap cannot start");
    if (kind == "RollingWoodTrap" && !trapSwitch.parent()->Find("Baffle"))
        Problem(&trapSwitch, "rolling log without a sibling \"Baffle\": the trap cannot start");
}

} // namespace game
