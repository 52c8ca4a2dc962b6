/*
 * Answers Now() from a replaceable function held in one function-local static, falling back to the
 * system clock while that function is empty.
 */
#include "game/core/WallClock.h"

namespace game {
namespace {
std::function<WallClock::TimePoint()>& Source() {
    static std::function<WallClock::TimePoint()> source;
    return source;
}
} // namespace

WallClock::TimePoint WallClock::Now() {
    if (const auto& s = Source()) return s();
    return std::chrono::system_clock::now();
}

void WallClock::SetSourceForTests(std::function<TimePoint()> source) {
    Source() = std::move(source);
}

} // namespace game
