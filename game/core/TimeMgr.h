// Time stamps since 1970 and the local date-time text, and a listener for TimeUpdate.
#pragma once

#include "game/core/MsgSubscription.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <string>

namespace game {

class TimeMgr : public Singleton<TimeMgr> {
public:
    /// Registers OnTimeUpdate for TimeUpdate.
    void Init();
    void Clear();
    /// Does nothing with the message.
    void OnTimeUpdate(const MsgOf<SendType::TimeUpdate>& msg);

    /// Time since 1970-01-01 00:00:00 UTC in seconds (`seconds` true) or milliseconds,
    /// rounded to the nearest integer, halves to the even neighbour.
    static int64_t GetTimeStamp(bool seconds);
    /// The current local date and time as "YYYY-MM-DD HH:MM:SS".
    static std::string GetTimeDesc();

private:
    /// What this listens to on the bus, registered and removed as one list.
    MsgSubscriptions Subscriptions();
    friend class Singleton<TimeMgr>;
    TimeMgr() = default;
};

} // namespace game
