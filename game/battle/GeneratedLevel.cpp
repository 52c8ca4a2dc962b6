/*
 * Turns a LevelPlan into a live environment: Make fetches the template, clones it, then adjusts
 * the clone. Switch positions and enemy speeds are changed on the clone, after instantiation, so
 * the template keeps its own values. A template that cannot be built ends Make before anything is
 * cloned, and the caller gets none.
 */
#include "game/battle/GeneratedLevel.h"

#include "engine/assets/ContentLoader.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/battle/EnemyLook.h"
#include "game/levels/LevelContent.h"

#include <string>

namespace game {

namespace {

// The switch names of the trap groups (a bridge's switch stands where its template puts it:
// its deck hangs from it).
bool IsSwitchName(const std::string& name) {
    return name == "DropBallTrap" || name == "RollingWoodTrap" || name == "mubiaodian";
}

// The pointers lead into `plan`, so the list must not outlive it.
std::vector<const TrapSpot*> PlannedTraps(const LevelPlan& plan) {
    std::vector<const TrapSpot*> out;
    for (const Stop& s : plan.stops)
        for (const TrapSpot& t : s.traps) out.push_back(&t);
    return out;
}

void PlaceSwitches(engine::GameObject& env, const LevelPlan& plan) {
    const std::vector<engine::Transform*> switches = GeneratedLevel::Switches(env);
    const std::vector<const TrapSpot*> traps = PlannedTraps(plan);
    // Pairing is by index, so the groups under "Traps" must stand in plan order. With 3 switches
    // and 2 planned traps, the third switch stays where the template put it.
    for (size_t i = 0; i < switches.size() && i < traps.size(); ++i) switches[i]->SetPosition(traps[i]->switchAt);
}

// The level's pace on top of each variant's own factor; an enemy without a look gets one.
void SetPace(engine::GameObject& env, float pace) {
    engine::Transform* enemies = env.transform()->Find("Enemies");
    if (!enemies) return;
    for (engine::Transform* e : enemies->children()) {
        engine::GameObject* root = e->gameObject();
        EnemyLook* look = root->GetComponent<EnemyLook>();
        if (!look) look = root->AddComponent<EnemyLook>();
        // Multiplied, not assigned, to keep the variant's own factor: 1.5 at pace 1.2 gives 1.8. A
        // second run on the same clone would apply the pace twice.
        look->speedFactor *= pace;
    }
}

} // namespace

// Searches exactly two levels below "Traps"; a switch nested deeper is not found.
std::vector<engine::Transform*> GeneratedLevel::Switches(engine::GameObject& env) {
    std::vector<engine::Transform*> out;
    engine::Transform* traps = env.transform()->Find("Traps");
    if (!traps) return out;
    for (engine::Transform* group : traps->children())
        for (engine::Transform* child : group->children())
            if (IsSwitchName(child->gameObject()->name)) out.push_back(child);
    return out;
}

std::string GeneratedLevel::Label(const LevelPlan& plan) { return "generated level " + std::to_string(plan.level); }

std::shared_ptr<engine::PrefabAsset> GeneratedLevel::Template(const LevelPlan& plan) {
    auto prefab = engine::ContentLoader::LoadPrefab(LevelContent::Environment(plan), Label(plan));
    // A prefab without a root counts as a failure too, so Make can clone Root() unchecked.
    if (prefab && prefab->Root()) return prefab;
    engine::Log::Error("GeneratedLevel: " + Label(plan) + " could not be built");
    return nullptr;
}

engine::GameObject* GeneratedLevel::Make(const LevelPlan& plan) {
    const auto prefab = Template(plan);
    if (!prefab) return nullptr;
    engine::GameObject* env = engine::Object::Instantiate(prefab->Root());
    PlaceSwitches(*env, plan);
    SetPace(*env, plan.enemySpeed);
    return env;
}

} // namespace game
