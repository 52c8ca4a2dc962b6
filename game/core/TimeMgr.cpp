/*
 * Turns the time from WallClock into a rounded count or local text, and keeps a bus subscription
 * between Init and Clear.
 */
#include "game/core/TimeMgr.h"

#include "game/core/Send.h"
#include "game/core/WallClock.h"

#include <cmath>
#include <ctime>
#include <fmt/format.h>

namespace game {

MsgSubscriptions TimeMgr::Subscriptions() {
    return {
        Subscribe<SendType::TimeUpdate, &TimeMgr::OnTimeUpdate>(this),
    };
}

void TimeMgr::Init() {
    Send::RegisterAll(Subscriptions());
}

void TimeMgr::Clear() {
    Send::UnregisterAll(Subscriptions());
}

void TimeMgr::OnTimeUpdate(const MsgOf<SendType::TimeUpdate>& /*msg*/) {}

int64_t TimeMgr::GetTimeStamp(bool seconds) {
    using namespace std::chrono;
    // Kept as fractional seconds so that scaling comes before rounding: 1.5004 s gives 1500 ms,
    // while in whole seconds 2.5 gives 2 and 3.5 gives 4.
    const double elapsed = duration<double>(WallClock::Now().time_since_epoch()).count();
    // llrint rounds in the default mode: to nearest, halves to even.
    return std::llrint(seconds ? elapsed : elapsed * 1000.0);
}

std::string TimeMgr::GetTimeDesc() {
    const std::time_t t = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace game
