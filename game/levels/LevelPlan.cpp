/*
 * Tallies what a level plan holds and renders the plan as readable text. The counts are worked out
 * afresh by walking the stops on each call, so they follow any change made to the stops. Describe
 * combines those counts with the names from the setting's look, then goes through the stops in
 * track order and lists the traps and enemies of each below it.
 */
#include "game/levels/LevelPlan.h"

#include "game/levels/SettingLook.h"

#include <cstdio>

namespace game {

namespace {
// The buffer cuts a result off after 159 characters, so Describe formats its text piece by piece.
// Strings must be passed as c_str(), since the values go to a C variadic function.
std::string Format(const char* format, auto... values) {
    char buf[160];
    std::snprintf(buf, sizeof buf, format, values...);
    return buf;
}
} // namespace

int LevelPlan::EnemyCount() const {
    int n = 0;
    for (const Stop& s : stops) n += static_cast<int>(s.wave.size());
    return n;
}

int LevelPlan::TrapCount() const {
    int n = 0;
    for (const Stop& s : stops) n += static_cast<int>(s.traps.size());
    return n;
}

int LevelPlan::BridgeCount() const {
    int n = 0;
    for (const Stop& s : stops) n += s.bridge ? 1 : 0;
    return n;
}

const char* LevelPlan::SettingName(Setting s) { return SettingLook::Of(s).name; }

const char* LevelPlan::TrapName(TrapKind k) {
    switch (k) {
    case TrapKind::DropBall: return "drop ball";
    case TrapKind::RollingWood: return "rolling log";
    case TrapKind::Hammer: return "hammer";
    }
    return "?";
}

std::string LevelPlan::Describe() const {
    const SettingLook& look = SettingLook::Of(setting);
    // The colouring is used as an index without a check, so it must lie within the setting's list.
    std::string out = Format("level %d: %s, %s%s; enemies run at %.2fx; %d enemies, %d traps, %d bridges; par %d shots\n",
                             level, look.name, look.colourings[static_cast<size_t>(colouring)].name,
                             breather ? ", a breather" : "", enemySpeed, EnemyCount(), TrapCount(), BridgeCount(), par);
    for (size_t i = 0; i < stops.size(); ++i) {
        const Stop& s = stops[i];
        out += Format("move point %zu at z %.2f", i + 1, s.z);
        // Both tests hold for a plan with a single stop, which is then marked as start and end.
        if (i == 0) out += ": the start";
        if (i + 1 == stops.size()) out += ": the end";
        if (s.bridge) out += ": a bridge over a chasm";
        if (!s.wave.empty()) out += Format(": %zu enemies", s.wave.size());
        out += "\n";
        for (const TrapSpot& trap : s.traps)
            out += Format("  trap: %s%s along z %.2f, switch at (%.2f, %.2f, %.2f)\n", TrapName(trap.kind),
                          trap.kind == TrapKind::DropBall ? (trap.fromRight ? " from the right" : " from the left") : "",
                          trap.z, trap.switchAt.x, trap.switchAt.y, trap.switchAt.z);
        for (const EnemySpot& e : s.wave)
            out += Format("  %s at (%.2f, %.2f)%s\n", e.variant.c_str(), e.x, e.z, e.scale != 1 ? ", big" : "");
    }
    return out;
}

} // namespace game
