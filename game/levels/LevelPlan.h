// The small description a generated level is made from: its setting and colouring, the
// move points of its track with the wave of enemies waiting at each, the traps and bridges
// with where their switches stand, how fast its enemies run and its par. Everything in it
// follows from the level number alone (LevelGenerator); the environment is built from it in
// code at the level's start (LevelContent, GeneratedLevel), never written to a file.
#pragma once

#include "engine/core/MathTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// The three settings of the made levels (meadow by day, autumn wood, evening by a lake).
enum class Setting { Meadow = 0, AutumnWood = 1, EveningLake = 2 };

/// The traps a switch starts; bridges are planned on their own (Stop::bridge).
enum class TrapKind { DropBall, RollingWood, Hammer };

/// One enemy standing at a move point: its variant's template name ("EnemyRanger") and feet.
struct EnemySpot {
    std::string variant;
    float x = 0, z = 0;
    float scale = 1;
};

/// One trap group beside the track.
struct TrapSpot {
    TrapKind kind = TrapKind::DropBall;
    /// Where along the track the group stands (world z of its part's line).
    float z = 0;
    /// A drop ball rolling in from the right (the group turned round); otherwise from the left.
    bool fromRight = false;
    /// World position of its switch, the target that starts it.
    engine::Vector3 switchAt{0, 0, 0};
};

/// One move point of the track and what blocks it.
struct Stop {
    float z = 0;
    std::vector<EnemySpot> wave;
    std::vector<TrapSpot> traps;
    /// A chasm crossed by a bridge that blocks this move point until its switch is shot.
    bool bridge = false;
};

struct LevelPlan {
    int level = 0;
    Setting setting = Setting::Meadow;
    int colouring = 0;
    /// Every fifth level is an easier one between the others.
    bool breather = false;
    /// Times every enemy's running speed (on top of its variant's own factor).
    float enemySpeed = 1;
    /// Shots for a level played well: one per enemy, trap switch and bridge.
    int par = 0;
    /// The move points in track order: the first is where the player starts, the last the end.
    std::vector<Stop> stops;
    /// Seed of the scenery's placement (trees, bushes, clouds), from the level number.
    uint64_t scenerySeed = 0;

    int EnemyCount() const;
    /// Trap groups, bridges not counted.
    int TrapCount() const;
    int BridgeCount() const;
    /// The description in text, one line per move point; the same text for the same plan.
    std::string Describe() const;

    static const char* SettingName(Setting s);
    static const char* TrapName(TrapKind k);
};

} // namespace game
