/*
 * Turns changes of the game state, polled once per frame, into report lines and a stop signal.
 * Entering Main resets the start time and the shot count, which the message bus then raises
 * through OnShot. Entering GameOver prints the line, and leaving it counts a tap.
 */
#include "game/autoplay/LevelReport.h"

#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameStateMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/Send.h"
#include "game/screens/GameOverWindow.h"

namespace game {

LevelReport::LevelReport(std::FILE* out, int levels, std::function<void()> quit)
    : out(out), levels(levels), quit(std::move(quit)) {
    Send::RegisterMsg(SendType::OnBulltEnable, BroadcastCallBack::Of<&LevelReport::OnShot>(this));
}

LevelReport::~LevelReport() {
    // The registered callback is bound to this object, so it must be removed before the object
    // goes.
    Send::UnregisterMsg(SendType::OnBulltEnable, BroadcastCallBack::Of<&LevelReport::OnShot>(this));
}

std::string LevelReport::Line(int level, bool won, float seconds, int shots) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "level %d: %s in %.1f s, %d shots", level, won ? "won" : "lost", seconds, shots);
    return buf;
}

void LevelReport::OnShot(const MsgPayload& /*payload*/) { ++shots; }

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
}

void LevelReport::LevelEnded() {
    ++ends;
    const GameOverWindow* window = GameOverWindow::Instance();
    // Without a window or its text, the level counts as lost.
    const bool won = window && window->txtGameOver && window->txtGameOver->text == "Next";
    const float seconds = engine::Time::time() - startTime;
    std::fprintf(out, "%s\n", Line(LevelMgr::Instance().Level(), won, seconds, shots).c_str());
    std::fflush(out);
}

} // namespace game
