#include "game/levels/LevelGenerator.h"

#include "game/levels/LevelDraws.h"
#include "game/levels/SettingLook.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// ---- the curve ---------------------------------------------------------------------
// t counts the generated levels from the first (0 for level 4). Each measure rises with t
// up to a ceiling reached around level 40-50; the ceilings keep a level within a minute.

int FightsOf(int t) { return std::min(9, 5 + t / 8); }
int EnemiesOf(int t) { return std::min(46, 24 + t * 4 / 5); }
float PaceOf(int t) { return 1.0f + std::min(0.35f, 0.012f * static_cast<float>(t)); }
float FastShareOf(int t) { return std::min(0.45f, 0.12f + 0.01f * static_cast<float>(t)); }
int TrapsOf(int t) { return std::min(6, 1 + t / 5); }
// Fights with two traps side by side, from level 9 on.
int PairsOf(int t, int traps) { return t < 5 ? 0 : std::min(traps / 2, 1 + (t - 5) / 10); }
int BridgesOf(int level, int t) { return level < 5 ? 0 : (t >= 16 ? 2 : 1); }

// ---- track geometry (the made levels' measures) --------------------------------------

constexpr float kStartZ = 8;
// Enemies of a move point wait between these distances ahead of it, inside its trigger volume.
constexpr float kWaveNear = 5.6f, kWaveFar = 7.4f;
// A bridge spans the chasm this far ahead of its move point; enemies wait on its deck.
constexpr float kBridgeAhead = 6;
// A wall that stops stray bullets stands this far short of the next move point.
constexpr float kBulletStopShort = 1.7f;
constexpr float kBruteScale = 1.4f;

float Round2(float v) { return std::round(v * 100.0f) / 100.0f; }

class Planner {
public:
    // Every measure has reached its ceiling long before t = kCurveEnd; counting no further keeps
    // the arithmetic small for any level number.
    static constexpr int kCurveEnd = 1000;
    Planner(int level, LevelPlan& plan)
        : level(level), t(std::min(level - LevelGenerator::kFirstLevel, kCurveEnd)), plan(plan),
          draws(LevelDraws::SeedOf(level, 1)) {}

    void Run() {
        plan.level = level;
        plan.breather = LevelGenerator::IsBreather(level);
        plan.scenerySeed = LevelDraws::SeedOf(level, 2);
        ChooseLook();
        ChooseMeasures();
        LayTrack();
        FillWaves();
        plan.par = plan.EnemyCount() + plan.TrapCount() + plan.BridgeCount();
    }

private:
    // Five levels to a setting (a breather closes each run of five); the colourings come
    // round once every setting has been seen.
    void ChooseLook() {
        const int block = (level - 1) / 5;
        plan.setting = static_cast<Setting>(block % 3);
        const int colourings = static_cast<int>(SettingLook::Of(plan.setting).colourings.size());
        plan.colouring = (block / 3) % colourings;
    }

    void ChooseMeasures() {
        fights = FightsOf(t);
        enemies = EnemiesOf(t);
        traps = TrapsOf(t);
        bridges = BridgesOf(level, t);
        fastShare = FastShareOf(t);
        plan.enemySpeed = Round2(PaceOf(t));
        if (plan.breather) {
            enemies = enemies * 11 / 20;
            traps = std::min(traps, 2);
            bridges = std::min(bridges, 1);
            fastShare *= 0.5f;
            plan.enemySpeed = Round2(plan.enemySpeed * 0.9f);
        }
        pairs = plan.breather ? 0 : PairsOf(t, traps);
        brutes = (!plan.breather && level >= 8 && level % 3 == 2) ? (level >= 30 ? 2 : 1) : 0;
    }

    // Which fights get a bridge, which get traps (and which a pair of them).
    void LayTrack() {
        plan.stops.clear();
        plan.stops.resize(static_cast<size_t>(fights) + 2);
        // Bridges: never the first fight (an idle player must meet running enemies there),
        // never two in a row.
        std::vector<int> bridgeAt;
        for (int b = 0; b < bridges; ++b) {
            std::vector<int> open;
            for (int f = 2; f <= fights; ++f)
                if (std::none_of(bridgeAt.begin(), bridgeAt.end(), [&](int x) { return std::abs(x - f) < 2; }))
                    open.push_back(f);
            if (open.empty()) break;
            bridgeAt.push_back(draws.Pick(open));
        }
        for (int f : bridgeAt) plan.stops[static_cast<size_t>(f)].bridge = true;
        trapCount.assign(plan.stops.size(), 0);
        std::vector<int> open;
        for (int f = 1; f <= fights; ++f)
            if (!plan.stops[static_cast<size_t>(f)].bridge) open.push_back(f);
        draws.Shuffle(open);
        // Pairs first (two kinds of trap at one fight), then single traps, one fight each.
        int singles = traps - 2 * pairs;
        for (int f : open) {
            int& at = trapCount[static_cast<size_t>(f)];
            if (pairs > 0) {
                at = 2;
                --pairs;
            } else if (singles > 0) {
                at = 1;
                --singles;
            }
        }
        // The track: a move point every 11 to 13 m; a fight with a bridge or a pair of traps
        // needs 12 or more before the next point (its switches stand far ahead).
        float z = kStartZ;
        for (size_t i = 0; i < plan.stops.size(); ++i) {
            plan.stops[i].z = z;
            const bool wide = plan.stops[i].bridge || trapCount[i] >= 2;
            z += wide ? 12.0f + 0.5f * static_cast<float>(draws.Int(0, 2)) : 11.0f + 0.5f * static_cast<float>(draws.Int(0, 4));
        }
    }

    const char* Variant(const SettingLook& look) {
        if (draws.Chance(fastShare)) return level >= 10 && draws.Chance(0.5f) ? "EnemySprinter" : "EnemyRanger";
        return draws.Pick(look.regulars);
    }

    void FillWaves() {
        const SettingLook& look = SettingLook::Of(plan.setting);
        std::vector<int> counts = Counts();
        for (int f = 1; f <= fights; ++f) {
            Stop& stop = plan.stops[static_cast<size_t>(f)];
            const float gap = plan.stops[static_cast<size_t>(f) + 1].z - stop.z;
            const int n = counts[static_cast<size_t>(f)];
            if (stop.bridge) {
                Bridge(stop, n, look);
                continue;
            }
            const int pair = trapCount[static_cast<size_t>(f)];
            std::vector<float> lines;
            if (pair == 1) lines = {stop.z + Round2(draws.Float(6.3f, 6.7f))};
            if (pair == 2) lines = {stop.z + 5.3f, stop.z + 7.8f};
            int placed = 0;
            for (float line : lines) placed += TrapWithVictims(stop, line, gap, look, n - placed, lines.size());
            Crowd(stop, n - placed, lines, look, f == fights);
        }
    }

    /// Enemies of each fight: a bridge's deck holds two to four; the others share the rest,
    /// more toward the end, at least three a trap can sweep.
    std::vector<int> Counts() {
        std::vector<int> counts(plan.stops.size(), 0);
        int rest = enemies;
        double weights = 0;
        for (int f = 1; f <= fights; ++f) {
            const size_t i = static_cast<size_t>(f);
            if (plan.stops[i].bridge) {
                counts[i] = draws.Int(2, plan.breather ? 3 : 4);
                rest -= counts[i];
            } else {
                weights += 1.0 + 0.15 * f;
            }
        }
        int given = 0, last = 0;
        for (int f = 1; f <= fights; ++f) {
            const size_t i = static_cast<size_t>(f);
            if (plan.stops[i].bridge) continue;
            const int floor = std::max(3, 3 * trapCount[i]);
            counts[i] = std::clamp(static_cast<int>(std::lround(rest * (1.0 + 0.15 * f) / weights)), floor, 11);
            given += counts[i];
            last = f;
        }
        if (last > 0) {
            const size_t i = static_cast<size_t>(last);
            counts[i] = std::clamp(counts[i] + rest - given, std::max(3, 3 * trapCount[i]), 12);
        }
        return counts;
    }

    void Bridge(Stop& stop, int n, const SettingLook& look) {
        std::vector<float> xs{-1.8f, -0.6f, 0.6f, 1.8f};
        draws.Shuffle(xs);
        for (int k = 0; k < n && k < static_cast<int>(xs.size()); ++k)
            stop.wave.push_back({Variant(look), Round2(xs[static_cast<size_t>(k)] + draws.Float(-0.15f, 0.15f)),
                                 Round2(stop.z + kBridgeAhead + draws.Float(-0.6f, 0.6f))});
    }

    /// A trap whose part runs along `line`, and three or four enemies in its way.
    int TrapWithVictims(Stop& stop, float line, float gap, const SettingLook& look, int budget, size_t groups) {
        TrapSpot trap;
        trap.kind = TrapKindFor(stop);
        trap.z = line;
        trap.fromRight = trap.kind == TrapKind::DropBall && draws.Chance(0.5f);
        const float side = draws.Chance(0.5f) ? 1.0f : -1.0f;
        const float ahead = std::min(draws.Float(1.7f, 2.4f), stop.z + gap - kBulletStopShort - 0.5f - line);
        // Beside the path and above the heads of the enemies in front of it, where the player can see it.
        trap.switchAt = {Round2(side * draws.Float(2.7f, 3.1f)), Round2(draws.Float(1.9f, 2.4f)), Round2(line + ahead)};
        stop.traps.push_back(trap);
        const int victims = std::min(budget - static_cast<int>(groups - stop.traps.size()) * 3,
                                     draws.Chance(0.4f + 0.02f * static_cast<float>(t)) ? 4 : 3);
        std::vector<float> xs = victims >= 4 ? std::vector<float>{-1.8f, -0.6f, 0.6f, 1.8f}
                                             : std::vector<float>{-1.5f, 0.0f, 1.5f};
        for (int k = 0; k < victims; ++k)
            stop.wave.push_back({Variant(look), Round2(xs[static_cast<size_t>(k)] + draws.Float(-0.15f, 0.15f)),
                                 Round2(line + draws.Float(-0.25f, 0.25f))});
        return std::max(victims, 0);
    }

    TrapKind TrapKindFor(const Stop& stop) {
        std::vector<TrapKind> kinds{TrapKind::DropBall, TrapKind::RollingWood};
        if (level >= 6) kinds.push_back(TrapKind::Hammer);
        // A pair is two kinds, one of them a drop ball: a log and a hammer at one fight knock
        // enemies over onto each other, and a fallen one slides on at the player below the
        // view. Across the level, kinds not used yet come first.
        std::erase_if(kinds, [&](TrapKind k) {
            return std::any_of(stop.traps.begin(), stop.traps.end(), [&](const TrapSpot& s) {
                return s.kind == k || (s.kind != TrapKind::DropBall && k != TrapKind::DropBall);
            });
        });
        std::vector<TrapKind> unused;
        for (TrapKind k : kinds)
            if (std::find(usedKinds.begin(), usedKinds.end(), k) == usedKinds.end()) unused.push_back(k);
        const TrapKind k = draws.Pick(unused.empty() ? kinds : unused);
        usedKinds.push_back(k);
        if (usedKinds.size() >= 3) usedKinds.clear();
        return k;
    }

    /// The rest of a fight's wave in rows across the path, clear of the trap lines; the last
    /// fight may end with a big, slow enemy at its back.
    void Crowd(Stop& stop, int n, const std::vector<float>& trapLines, const SettingLook& look, bool lastFight) {
        struct Cell {
            float x, z;
        };
        std::vector<Cell> cells;
        for (float row : {kWaveNear, 6.5f, kWaveFar}) {
            const float z = stop.z + row;
            if (std::any_of(trapLines.begin(), trapLines.end(), [&](float l) { return std::abs(l - z) < 0.5f; })) continue;
            for (float x : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}) cells.push_back({x, z});
        }
        draws.Shuffle(cells);
        int bruteLeft = lastFight ? brutes : 0;
        for (int k = 0; k < n && k < static_cast<int>(cells.size()); ++k) {
            const Cell& c = cells[static_cast<size_t>(k)];
            if (bruteLeft > 0 && std::abs(c.z - (stop.z + kWaveFar)) < 0.01f) {
                --bruteLeft;
                stop.wave.push_back({"EnemyBrute", Round2(c.x), Round2(c.z + 0.3f), kBruteScale});
                continue;
            }
            stop.wave.push_back({Variant(look), Round2(c.x + draws.Float(-0.2f, 0.2f)), Round2(c.z + draws.Float(-0.2f, 0.2f))});
        }
    }

    int level, t;
    LevelPlan& plan;
    LevelDraws draws;
    int fights = 0, enemies = 0, traps = 0, pairs = 0, bridges = 0, brutes = 0;
    float fastShare = 0;
    std::vector<int> trapCount;
    std::vector<TrapKind> usedKinds;
};

} // namespace

LevelPlan LevelGenerator::Make(int level) {
    LevelPlan plan;
    Planner(std::max(level, kFirstLevel), plan).Run();
    return plan;
}

} // namespace game
