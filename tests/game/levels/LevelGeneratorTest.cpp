// The plan of a generated level: made from its number alone, the same every time; the curve
// rises (enemies per window of five levels) up to its ceiling and every fifth level is a
// breather; every plan keeps what play relies on; par counts enemies, switches and bridges.
#include "game/levels/LevelCatalog.h"
#include "game/levels/LevelGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using game::LevelCatalog;
using game::LevelGenerator;
using game::LevelPlan;
using game::TrapKind;

namespace {

int WindowEnemies(int first) {
    int n = 0;
    for (int level = first; level < first + 5; ++level) n += LevelGenerator::Make(level).EnemyCount();
    return n;
}

int FastEnemies(const LevelPlan& plan) {
    int n = 0;
    for (const auto& s : plan.stops)
        for (const auto& e : s.wave) n += e.variant == "EnemyRanger" || e.variant == "EnemySprinter";
    return n;
}

/// Enemies a started trap would sweep, by the bands its part runs through.
int InItsWay(const game::Stop& stop, const game::TrapSpot& trap) {
    const float depth = trap.kind == TrapKind::RollingWood ? 1.9f : 1.1f;
    int n = 0;
    for (const auto& e : stop.wave)
        n += std::abs(e.z - trap.z) < depth && (trap.kind != TrapKind::Hammer || std::abs(e.x) < 3.2f);
    return n;
}

} // namespace

TEST(LevelGeneratorTest, TheSameNumberGivesTheSamePlanAndNeighboursDiffer) {
    for (int level : {4, 5, 17, 60, 1000, INT_MAX}) {
        SCOPED_TRACE(level);
        const std::string once = LevelGenerator::Make(level).Describe();
        EXPECT_EQ(once, LevelGenerator::Make(level).Describe());
        EXPECT_NE(once, LevelGenerator::Make(level == 4 ? 5 : level - 1).Describe());
        EXPECT_EQ(once.rfind("level " + std::to_string(level) + ": ", 0), 0u) << once;
    }
}

// Enemies per five levels rise window by window until the ceiling, and never fall after it;
// each breather has fewer enemies, and slower ones, than the levels beside it.
TEST(LevelGeneratorTest, TheCurveRisesAndEveryFifthLevelIsABreather) {
    int last = 0;
    for (int first = 4; first <= 34; first += 5) {
        const int now = WindowEnemies(first);
        EXPECT_GT(now, last) << "levels " << first << " to " << first + 4;
        last = now;
    }
    for (int first = 39; first <= 300; first += 5) EXPECT_GE(WindowEnemies(first), last - 3) << first;
    for (int level = 5; level <= 200; level += 5) {
        const LevelPlan breather = LevelGenerator::Make(level);
        EXPECT_TRUE(breather.breather) << level;
        for (int beside : {level - 1, level + 1}) {
            const LevelPlan other = LevelGenerator::Make(beside);
            EXPECT_FALSE(other.breather) << beside;
            if (beside < 4) continue;
            EXPECT_LT(breather.EnemyCount(), other.EnemyCount()) << level << " beside " << beside;
            EXPECT_LT(breather.enemySpeed, other.enemySpeed) << level << " beside " << beside;
        }
    }
}

// Later levels bring more traps, pairs of traps at one fight, bridges, faster enemies and a pace on top.
TEST(LevelGeneratorTest, TrapsPairsVariantsAndPaceRiseWithTheNumber) {
    auto over = [](int first, auto measure) {
        int n = 0;
        for (int level = first; level < first + 10; ++level)
            if (!LevelGenerator::IsBreather(level)) n += measure(LevelGenerator::Make(level));
        return n;
    };
    auto traps = [](const LevelPlan& p) { return p.TrapCount(); };
    auto pairs = [](const LevelPlan& p) {
        int n = 0;
        for (const auto& s : p.stops) n += s.traps.size() >= 2;
        return n;
    };
    auto fast = [](const LevelPlan& p) { return FastEnemies(p); };
    auto pace = [](const LevelPlan& p) { return static_cast<int>(std::lround(p.enemySpeed * 100)); };
    for (const auto& [name, measure] : std::vector<std::pair<const char*, std::function<int(const LevelPlan&)>>>{
             {"traps", traps}, {"pairs", pairs}, {"fast enemies", fast}, {"pace", pace}}) {
        SCOPED_TRACE(name);
        EXPECT_LT(over(4, measure), over(14, measure));
        EXPECT_LT(over(14, measure), over(30, measure));
    }
    EXPECT_EQ(pairs(LevelGenerator::Make(4)), 0);
    EXPECT_EQ(LevelGenerator::Make(4).BridgeCount(), 0);
    EXPECT_GT(LevelGenerator::Make(40).BridgeCount(), 0);
}

// What play relies on, for every plan: an idle player meets running enemies at the first fight
// (no bridge there), each trap has enemies in its way and its switch stands short of the wall
// that stops bullets, enemies wait inside their move point's trigger volume.
TEST(LevelGeneratorTest, EveryPlanKeepsWhatPlayRelies) {
    for (int level = 4; level <= 400; ++level) {
        SCOPED_TRACE(level);
        const LevelPlan plan = LevelGenerator::Make(level);
        ASSERT_GE(plan.stops.size(), 5u);
        EXPECT_EQ(plan.stops.front().z, 8.0f);
        EXPECT_TRUE(plan.stops.front().wave.empty() && plan.stops.back().wave.empty());
        EXPECT_FALSE(plan.stops[1].bridge);
        EXPECT_GE(plan.stops[1].wave.size(), 3u);
        for (size_t i = 1; i + 1 < plan.stops.size(); ++i) {
            const game::Stop& s = plan.stops[i];
            const float next = plan.stops[i + 1].z;
            EXPECT_GE(next - s.z, 11.0f);
            EXPECT_FALSE(s.wave.empty()) << "move point " << i + 1;
            for (const auto& e : s.wave) {
                EXPECT_GE(e.z, s.z + 5.0f);
                EXPECT_LE(e.z, s.z + 8.5f);
                EXPECT_LE(std::abs(e.x), 2.5f);
            }
            for (const auto& trap : s.traps) {
                EXPECT_GE(InItsWay(s, trap), 3) << "move point " << i + 1;
                EXPECT_GT(trap.switchAt.z, trap.z);
                EXPECT_LT(trap.switchAt.z, next - 1.7f - 0.4f) << "move point " << i + 1;
            }
        }
        EXPECT_EQ(plan.par, plan.EnemyCount() + plan.TrapCount() + plan.BridgeCount());
        EXPECT_EQ(LevelCatalog::Par(level), plan.par);
    }
}

TEST(LevelCatalogTest, TheMadeLevelsKeepTheirScenesAndGeneratedOnesPlayInTheirSettings) {
    EXPECT_EQ(LevelCatalog::SceneName(1), "Level1");
    EXPECT_EQ(LevelCatalog::SceneName(3), "Level3");
    EXPECT_EQ(LevelCatalog::SceneName(0), "Level1");
    // Five levels to a setting: 4 in the meadow, 6-10 in the autumn wood, 11-15 by the lake, then round.
    EXPECT_EQ(LevelCatalog::SceneName(4), "Level1");
    EXPECT_EQ(LevelCatalog::SceneName(9), "Level2");
    EXPECT_EQ(LevelCatalog::SceneName(12), "Level3");
    EXPECT_EQ(LevelCatalog::SceneName(16), "Level1");
    EXPECT_EQ(LevelCatalog::Par(1), 10);
    EXPECT_EQ(LevelCatalog::Par(2), 20);
    EXPECT_EQ(LevelCatalog::Par(3), 32);
}
