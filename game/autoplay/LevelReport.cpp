#include "game/autoplay/LevelReport.h"

#include "engine/core/CoreContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/battle/GroundMgr.h"
#include "game/core/GameStateMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/Send.h"
#include "game/levels/LevelCatalog.h"
#include "game/screens/GameOverWindow.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace game {

LevelReport::LevelReport(std::FILE* out, int levels, std::function<void()> quit, bool details)
    : out(out), levels(levels), quit(std::move(quit)), details(details) {
    Send::RegisterAll(Subscriptions());
}

LevelReport::~LevelReport() {
    Send::UnregisterAll(Subscriptions());
}

MsgSubscriptions LevelReport::Subscriptions() {
    MsgSubscriptions subscriptions = {Subscribe<SendType::OnBulltEnable, &LevelReport::OnShot>(this)};
    if (details) subscriptions.push_back(Subscribe<SendType::GetTrapRotation, &LevelReport::OnTrapStarted>(this));
    return subscriptions;
}

std::string LevelReport::DetailText(const Details& d) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "; %d enemies, traps %d of %d, bridges %d of %d, par %d", d.enemies, d.trapsShot,
                  d.traps, d.bridgesShot, d.bridges, d.par);
    return buf;
}

std::string LevelReport::Line(int level, bool won, float seconds, int shots) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "level %d: %s in %.1f s, %d shots", level, won ? "won" : "lost", seconds, shots);
    return buf;
}

void LevelReport::OnShot() { ++shots; }

// A switch shot: the trap manager starts its trap from the same message.
void LevelReport::OnTrapStarted(const MsgOf<SendType::GetTrapRotation>& msg) {
    const engine::Transform* sw = msg.trap.Get();
    if (!sw) return;
    const engine::ObjectId id = sw->gameObject()->Id();
    if (std::find(switchesShot.begin(), switchesShot.end(), id) != switchesShot.end()) return;
    switchesShot.push_back(id);
    ++(sw->gameObject()->name == "Brige" ? level.bridgesShot : level.trapsShot);
}

// What the level's environment holds: enemy roots and trap switches.
void LevelReport::CountLevel() {
    level = Details{};
    switchesShot.clear();
    level.par = LevelCatalog::Par(LevelMgr::Instance().Level());
    const engine::GameObject* env = GroundMgr::Instance().enviroment.Get();
    if (!env) return;
    for (const engine::Transform* t : env->GetComponentsInChildren<engine::Transform>()) {
        const engine::GameObject* go = t->gameObject();
        if (go->CompareTag("Enemy")) ++level.enemies;
        if (!go->CompareTag("Trap")) continue;
        if (go->name == "Brige") ++level.bridges;
        else if (go->name == "DropBallTrap" || go->name == "RollingWoodTrap" || go->name == "mubiaodian") ++level.traps;
    }
}

void LevelReport::BeforeFrame() {
    // Read before this frame's clock step: Time::time() is still the time of the frame
    // in which the state changed.
    const GameState now = GameStateMgr::Instance().curState;
    if (now == last) return;
    if (now == GameState::Main) LevelStarted();
    if (now == GameState::GameOver) LevelEnded();
    if (last == GameState::GameOver) {
        ++taps;
        // Equality keeps quit to one call: with levels at 3, tap 3 quits and tap 4 does not.
        if (levels > 0 && taps == levels && quit) quit();
    }
    last = now;
}

void LevelReport::LevelStarted() {
    startTime = engine::Time::time();
    shots = 0;
    if (details) CountLevel();
}

void LevelReport::LevelEnded() {
    ++ends;
    const GameOverWindow* window = GameOverWindow::Instance();
    const bool won = window && window->txtGameOver && window->txtGameOver->text == "Next";
    const float seconds = engine::Time::time() - startTime;
    std::string line = Line(LevelMgr::Instance().Level(), won, seconds, shots);
    if (details) line += DetailText(level);
    const bool written = std::fprintf(out, "%s\n", line.c_str()) > 0;
    if (std::fflush(out) == 0 && written) return;
    StopOnWriteError(errno);
}

// Nobody reads what the run reports any more (a closed pipe: the run stops as on a signal),
// or the output cannot take it (a full device: a failure). Either way the run ends after this
// frame, its store closed the normal way.
void LevelReport::StopOnWriteError(int error) {
    if (error == EPIPE) {
        engine::Log::Info("Stopping: the level results are no longer read (the output is closed)");
        engine::CoreContext::Current().Quit(128 + SIGPIPE);
        return;
    }
    engine::Log::Error(std::string("Cannot write the level results: ") + std::strerror(error));
    engine::CoreContext::Current().Quit(1);
}

} // namespace game
