/*
 * Turns a level plan into a JSON node tree of prefab instances, stretched cubes and box colliders.
 * The builder first derives the finish position and the chasm centres from the plan's stops, and
 * nearly all later placement is measured from these two. Track, enemies, traps and bullet walls
 * follow from the plan alone, while the scenery also takes draws from one generator seeded by the
 * plan. Those draws are consumed in sequence, so adding, removing or moving one changes the props
 * placed after it.
 */
#include "game/levels/LevelContent.h"

#include "game/levels/LevelDraws.h"
#include "game/levels/SettingLook.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game {

using nlohmann::json;

namespace {

// Measures of the made levels' tracks.
constexpr float kGroundFrom = -12;   // the ground and path begin behind the start
constexpr float kGroundPastEnd = 40; // and the ground runs on past the finish
constexpr float kPathPastEnd = 8;
constexpr float kGroundWidth = 44, kPathWidth = 5.2f;
constexpr float kChasmHalf = 1.6f;   // half the width of a chasm along the track
// The generator places a bridge's enemies with its own constant of the same value; changing only
// one would move the deck away from the enemies meant to stand on it.
constexpr float kBridgeAhead = 6;    // a bridge's chasm, ahead of its move point
// The generator uses the same distance to keep trap switches half a metre in front of the wall, so
// the two values must change together.
constexpr float kBulletStopShort = 1.7f;
// Height of an enemy's node above the ground at scale 1.
constexpr float kFeet = 0.602f;

// Keeps two decimals, so finer differences vanish from the document: a height of 0.602 * 1.4 =
// 0.8428 is written as 0.84.
float Round2(float v) { return std::round(v * 100.0f) / 100.0f; }

json Vec(float x, float y, float z) { return json::array({Round2(x), Round2(y), Round2(z)}); }

// A colour wins over the material, which is then ignored; without a colour, `material` must not be
// null. The one renderer is wrapped in an explicit array so that "components" stays a list.
json Mesh(const std::string& name, const json& position, const json& scale, const char* material, const char* colour) {
    json renderer = {{"type", "MeshRenderer"}, {"mesh", "Cube"}};
    if (colour) renderer["color"] = std::string(colour) + "FF";
    else renderer["material"] = std::string("Materials/") + material;
    return {{"name", name}, {"position", position}, {"scale", scale}, {"components", json::array({renderer})}};
}

json Instance(const std::string& prefab, const std::string& name, const json& position) {
    return {{"prefab", prefab}, {"name", name}, {"position", position}};
}

// Stands on the ground at y = 0. `turn` is in whole degrees about the vertical axis, and 0 leaves
// the rotation out.
json Prop(const char* kind, const std::string& name, float x, float z, int turn) {
    json node = Instance(std::string("Prefab/Enviroment/Props/") + kind, name, Vec(x, 0, z));
    if (turn != 0) node["rotation"] = Vec(0, static_cast<float>(turn), 0);
    return node;
}

// Holds a reference to the plan, so it must not outlive it. Meant for a single Build: a second one
// would continue the draws and give other scenery.
class Builder {
public:
    // Members are initialised in the order they are declared, and `colour` reads `look`, so `look`
    // has to stay declared before it. The plan needs at least one stop and a colouring index
    // within the setting's list.
    Builder(const LevelPlan& plan)
        : plan(plan), look(SettingLook::Of(plan.setting)), colour(look.colourings[static_cast<size_t>(plan.colouring)]),
          draws(plan.scenerySeed) {
        endZ = plan.stops.back().z;
        // Stops come in track order, so the centres are ascending, as Pieces requires. A bridge at
        // a stop with z = 31 gives a chasm centred on 37.
        for (const Stop& s : plan.stops)
            if (s.bridge) chasms.push_back(s.z + kBridgeAhead);
    }

    // Scenery draws before FallenLeaves or LakeSide, and they share the generator; swapping these
    // calls would change the look of the level.
    json Build() {
        json children = json::array();
        MovePoints(children);
        children.push_back(Instance("Prefab/Enviroment/Props/Confetti", "FxLevelUp", Vec(0, 0, endZ)));
        children.push_back(Ground());
        children.push_back(Instance(std::string("Prefab/Enviroment/Props/") + look.finishArch, "FinishArch", Vec(0, 0, endZ + 1)));
        children.push_back(Enemies());
        children.push_back(Traps());
        children.push_back(BulletStops());
        children.push_back(Scenery());
        for (size_t i = 0; i < chasms.size(); ++i) children.push_back(Chasm(i));
        if (plan.setting == Setting::AutumnWood) children.push_back(FallenLeaves());
        if (plan.setting == Setting::EveningLake) children.push_back(LakeSide());
        return {{"name", "Enviroment " + std::to_string(plan.level)}, {"components", Components()}, {"children", children}};
    }

private:
    const char* Colour(const char* own, const char* fallback) const { return own ? own : fallback; }

    // The sky is written for every level, the light only when the colouring brings its own sun;
    // otherwise the sun of the setting's scene stays in charge.
    json Components() const {
        json list = json::array({{{"type", "LevelSky"}, {"color", std::string(Colour(colour.sky, look.sky)) + "FF"}}});
        if (colour.ownSun)
            list.push_back({{"type", "LevelLight"},
                            {"rotation", Vec(colour.sunRotation.x, colour.sunRotation.y, colour.sunRotation.z)},
                            {"color", Vec(colour.sunColor.x, colour.sunColor.y, colour.sunColor.z)},
                            {"intensity", colour.sunIntensity},
                            {"ambientColor", Vec(colour.ambient.x, colour.ambient.y, colour.ambient.z)}});
        return list;
    }

    void MovePoints(json& out) const {
        for (size_t i = 0; i < plan.stops.size(); ++i) {
            const Stop& s = plan.stops[i];
            const bool end = i + 1 == plan.stops.size();
            json volume = {{"type", "BoxCollider"}, {"isTrigger", true}};
            // A fight's volume reaches from 1.5 behind its point to 9.5 ahead (4 - 5.5 to 4 +
            // 5.5), which takes in the waiting enemies. The finish volume covers only 1.5 either
            // way.
            volume["center"] = end ? Vec(0, 1, 0) : Vec(0, 0.9f, 4);
            volume["size"] = end ? Vec(8, 2, 3) : Vec(8, 2.4f, 11);
            json point = {{"name", "MovePos" + std::to_string(i + 1)},
                          {"layer", "Ignore Raycast"},
                          {"position", Vec(0, 0, s.z)},
                          {"components", json::array({volume})}};
            // The position is relative to the move point, so the bridge lands on the centre of its
            // chasm.
            if (s.bridge) point["children"] = json::array({Instance("Prefab/Traps/Bridge", "Bridge", Vec(0, 0, kBridgeAhead))});
            out.push_back(point);
        }
    }

    /// [from, to) pieces of the track between the chasms.
    std::vector<std::pair<float, float>> Pieces(float from, float to) const {
        std::vector<std::pair<float, float>> out;
        float at = from;
        for (float c : chasms) {
            // With a start of -12 and one chasm at 37, the pieces are -12 to 35.4 and 38.6 to
            // `to`. Without chasms the whole range is one piece.
            out.push_back({at, c - kChasmHalf});
            at = c + kChasmHalf;
        }
        out.push_back({at, to});
        return out;
    }

    json Ground() const {
        json children = json::array();
        int k = 0;
        for (const auto& [from, to] : Pieces(kGroundFrom, endZ + kGroundPastEnd)) {
            const float mid = (from + to) / 2, length = to - from;
            json grass = Mesh("Grass", Vec(0, 0, 0), Vec(kGroundWidth, 2, length), look.grass, colour.grass);
            // The box is 2 high and centred at -1, so its top is at y = 0, the level everything
            // else stands on. The collider sits on this unscaled node and the scale on the grass
            // child; scaling the parent would stretch the collider's size as well.
            children.push_back({{"name", "Ground" + std::to_string(k++)},
                                {"position", Vec(0, -1, mid)},
                                {"components", json::array({{{"type", "BoxCollider"}, {"size", Vec(kGroundWidth, 2, length)}}})},
                                {"children", json::array({grass})}});
        }
        k = 0;
        for (const auto& [from, to] : Pieces(kGroundFrom, endZ + kPathPastEnd))
            children.push_back(Mesh("Path" + std::to_string(k++), Vec(0, 0.005f, (from + to) / 2),
                                    Vec(kPathWidth, 0.02f, to - from), look.path, colour.path));
        return {{"name", "Ground"}, {"children", children}};
    }

    json Enemies() const {
        json children = json::array();
        int k = 0;
        for (const Stop& s : plan.stops)
            for (const EnemySpot& e : s.wave) {
                // The height grows with the scale so that a big enemy's feet stay on the ground.
                // Numbering runs on across the fights, which keeps the names distinct.
                json node = Instance("Prefab/Enemy/" + e.variant, "Enemy" + std::to_string(k++), Vec(e.x, kFeet * e.scale, e.z));
                if (e.scale != 1) node["scale"] = Round2(e.scale);
                children.push_back(node);
            }
        return {{"name", "Enemies"}, {"children", children}};
    }

    json Traps() const {
        json children = json::array();
        for (const Stop& s : plan.stops)
            for (const TrapSpot& trap : s.traps) {
                // The node is named after the last part of the template path, so two traps of one
                // kind share a name.
                const std::string prefab = LevelContent::TrapTemplate(trap);
                children.push_back(Instance(prefab, prefab.substr(prefab.rfind('/') + 1), Vec(0, 0, trap.z)));
            }
        return {{"name", "Traps"}, {"children", children}};
    }

    json BulletStops() const {
        json children = json::array();
        // Covers the fights only: the start (index 0) and the finish get no wall of their own. If
        // the next point is at 32, the wall stands at 30.3.
        for (size_t i = 1; i + 1 < plan.stops.size(); ++i) {
            const float z = plan.stops[i + 1].z - kBulletStopShort;
            children.push_back({{"name", "BulletStop"},
                                {"layer", "BulletStop"},
                                {"position", Vec(0, 3, z)},
                                {"components", json::array({{{"type", "BoxCollider"}, {"size", Vec(40, 8, 0.4f)}}})}});
        }
        return {{"name", "BulletStops"}, {"children", children}};
    }

    // The parts fit together by their numbers: the walls' outer faces are at 1.5 + 0.1 = 1.6, the
    // edge of the ground, and the water's underside meets the floor's top at -7.1. A new
    // kChasmHalf needs new wall offsets too.
    json Chasm(size_t i) const {
        const char* water = look.water;
        const char* dirt = look.dirt;
        json floor = {{"name", "Floor"},
                      {"position", Vec(0, -7.6f, 0)},
                      {"components", json::array({{{"type", "BoxCollider"}, {"size", Vec(kGroundWidth, 1, 2 * kChasmHalf)}}})}};
        return {{"name", "Chasm"},
                {"position", Vec(0, 0, chasms[i])},
                {"children", json::array({Mesh("Water", Vec(0, -7, 0), Vec(kGroundWidth, 0.2f, 2 * kChasmHalf), water, colour.water),
                                          Mesh("WallNear", Vec(0, -3.5f, -1.5f), Vec(kGroundWidth, 7, 0.2f), dirt, colour.dirt),
                                          Mesh("WallFar", Vec(0, -3.5f, 1.5f), Vec(kGroundWidth, 7, 0.2f), dirt, colour.dirt),
                                          floor})}};
    }

    // The margin counts from the chasm's edge: 1.2 rules out everything closer than 2.8 to its
    // centre.
    bool NearChasm(float z, float margin) const {
        return std::any_of(chasms.begin(), chasms.end(), [&](float c) { return std::abs(z - c) < kChasmHalf + margin; });
    }

    /// Props in rows beside the track: small ones by the path, trees beside it, woods far
    /// off, clouds above and hills on the horizon. By the lake the left side is water.
    json Scenery() {
        json children = json::array();
        int k = 0;
        const bool lake = plan.setting == Setting::EveningLake;
        auto add = [&](const char* kind, float x, float z) {
            children.push_back(Prop(kind, std::string(kind) + std::to_string(k++), Round2(x), Round2(z), 15 * draws.Int(0, 23)));
        };
        for (float z = -6; z < endZ + 26; z += draws.Float(2.6f, 3.6f)) {
            for (float side : {-1.0f, 1.0f}) {
                const bool water = lake && side < 0;
                // The chance is drawn only where a prop could stand, so water and chasms also
                // shift the draws that follow.
                if (!water && !NearChasm(z, 1.2f) && draws.Chance(0.5f)) add(draws.Pick(look.nearProps), side * draws.Float(3.4f, 5.2f), z);
                if (water) continue;
                if (!NearChasm(z, 2.4f) && draws.Chance(0.6f)) add(draws.Pick(look.trees), side * draws.Float(6.4f, 9.5f), z);
                // Far trees are not checked against chasms, and each strays up to 1 from its row.
                if (draws.Chance(0.9f)) add(draws.Pick(look.farTrees), side * draws.Float(10.5f, 15.0f), z + draws.Float(-1, 1));
            }
        }
        for (int c = 0; c < 9; ++c)
            children.push_back(Instance(std::string("Prefab/Enviroment/Props/") + look.cloud, "Cloud" + std::to_string(c),
                                        Vec(draws.Float(-20, 24), draws.Float(14, 23), draws.Float(15, endZ + 80))));
        // Sideways offset, height and distance past the finish of each hill.
        const float hills[][3] = {{-34, -3, 65}, {30, -4, 80}, {4, -5, 105}};
        for (int h = 0; h < 3; ++h)
            children.push_back(Instance(std::string("Prefab/Enviroment/Props/") + look.hill, "Hill" + std::string(1, char('A' + h)),
                                        Vec(hills[h][0] + draws.Float(-4, 4), hills[h][1], endZ + hills[h][2])));
        // Fences use no draws. A post's number comes from its distance, so names skip a number at
        // a chasm.
        if (plan.setting == Setting::Meadow)
            for (int f = 0; f * 14 < endZ + 30; ++f)
                for (float side : {-1.0f, 1.0f})
                    if (!NearChasm(static_cast<float>(f * 14), 2.0f))
                        children.push_back(Prop("Fence", std::string(side < 0 ? "FenceL" : "FenceR") + std::to_string(f),
                                                side * 11.5f, static_cast<float>(f * 14), 0));
        return {{"name", "Scenery"}, {"children", children}};
    }

    json FallenLeaves() {
        json children = json::array();
        int i = 0;
        for (float z = -2; z < endZ + 36; z += 6, ++i)
            for (float side : {-1.0f, 1.0f}) {
                if (NearChasm(z, 1.0f)) continue;
                // The right pile lies 1.5 further on than the left, so the two don't form a
                // straight row.
                json leaves = Prop("LeafPile", "Leaves" + std::to_string(i) + (side < 0 ? "L" : "R"),
                                   side * draws.Float(4.2f, 6.6f), z + (side > 0 ? 1.5f : 0), 0);
                leaves["rotation"] = Vec(0, static_cast<float>(draws.Int(0, 179)), 0);
                children.push_back(leaves);
            }
        return {{"name", "FallenLeaves"}, {"children", children}};
    }

    json LakeSide() {
        // The strip runs from -24 to 30 past the finish: for endZ = 100 the length is 154 and the
        // middle 53.
        const float length = endZ + 54, mid = (endZ - 10) / 2 + 8;
        json children = json::array({Mesh("Water", Vec(-15.5f, 0.01f, mid), Vec(19, 0.04f, length), look.water, colour.water),
                                     Mesh("Shore", Vec(-6.1f, 0.02f, mid), Vec(0.5f, 0.03f, length), look.path, colour.path)});
        // Even the widest shine (8) centred at -10 ends at -6, the water's edge.
        for (int s = 0; s < 4; ++s)
            children.push_back(Mesh("Shine" + std::to_string(s), Vec(draws.Float(-19, -10), 0.035f, draws.Float(10, endZ + 10)),
                                    Vec(draws.Float(4, 8), 0.01f, 0.25f), "LakeShine", nullptr));
        // The lower bound of 24 keeps the range valid on a short track, where endZ - 20 could fall
        // below 20.
        json dock = Instance("Prefab/Enviroment/Props/Dock", "Dock", Vec(-8.5f, 0, draws.Float(20, std::max(24.0f, endZ - 20))));
        dock["rotation"] = Vec(0, 90, 0);
        children.push_back(dock);
        int i = 0;
        // `i` advances even when a chasm skips a clump, so the sideways and forward shifts keep
        // their rhythm.
        for (float z = -4; z < endZ + 40; z += 7, ++i)
            if (!NearChasm(z, 0.8f))
                children.push_back(Prop("Reeds", "Reeds" + std::to_string(i), -6.4f + static_cast<float>(i % 3) * 0.25f,
                                        z + static_cast<float>(i % 2) * 1.5f, 0));
        i = 0;
        // Left and right lanterns alternate every 6 along the track, each checked at its own
        // place, just outside the path's half width of 2.6.
        for (float z = 4; z < endZ + 4; z += 12, ++i) {
            if (!NearChasm(z, 0.8f)) children.push_back(Prop("Lantern", "LanternL" + std::to_string(i), -3.3f, z, 0));
            if (!NearChasm(z + 6, 0.8f)) children.push_back(Prop("Lantern", "LanternR" + std::to_string(i), 3.3f, z + 6, 0));
        }
        return {{"name", "LakeSide"}, {"children", children}};
    }

    const LevelPlan& plan;
    const SettingLook& look;
    const Colouring& colour;
    LevelDraws draws;
    float endZ = 0;
    std::vector<float> chasms;
};

} // namespace

// The side matters only for a drop ball. A kind without a case gets the left-hand drop ball, so a
// new trap kind needs its own case here.
const char* LevelContent::TrapTemplate(const TrapSpot& trap) {
    switch (trap.kind) {
    case TrapKind::DropBall: return trap.fromRight ? "Prefab/Traps/DropBallRight" : "Prefab/Traps/DropBall";
    case TrapKind::RollingWood: return "Prefab/Traps/RollingWood";
    case TrapKind::Hammer: return "Prefab/Traps/Hammer";
    }
    return "Prefab/Traps/DropBall";
}

json LevelContent::Environment(const LevelPlan& plan) {
    // The builder reads the last stop at once, so a plan without stops must be turned away before;
    // it yields an empty object.
    if (plan.stops.empty()) return json::object();
    return Builder(plan).Build();
}

} // namespace game
