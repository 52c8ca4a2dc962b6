// The daily sign-in: the days of the sign-in table, signed in order, at most one per
// calendar day, each paying its reward in gold. The count of days signed is stored
// under "SignInDay" (the SignInDay task counter), the date of the last sign-in under
// "LastSignedTime" as an ISO 8601 date ("2024-03-05").
#pragma once

#include "game/core/SaveKeys.h"
#include "game/core/Singleton.h"
#include "game/core/StoreMirror.h"
#include "game/progress/CalendarClock.h"
#include "game/progress/SignInfo.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class SignMgr : public Singleton<SignMgr> {
public:
    /// Persisted key of the last sign-in date.
    static constexpr std::string_view LAST_SIGNED_TIME = SaveKeys::LAST_SIGNED_TIME;

    SignMgr();

    /// Computes the days since the last sign-in, then InitList. Run once, after the
    /// tables are loaded and CurrencyMgr.Init and TaskMgr.Init.
    void Init();
    void Clear() {}
    /// Rebuilds the list from the sign-in table, in table order.
    void InitList();
    /// Recomputes the days since the last sign-in and every day's state.
    void RefreshList();
    /// RefreshList, then whether some day can be signed.
    bool HasCanSign();
    /// The first day with this number, or none.
    std::shared_ptr<SignInfo> GetSignInfo(int32_t day) const;
    /// Signs `day` when it can be signed now: raises the count (TaskValueChange, then
    /// SignDayChange), stores today's date, and pays the reward in gold whatever its type.
    void TrySign(int32_t day);

    /// The stored count of days signed (default 0), read on every call.
    int32_t SignDay() const;
    /// Stores `v`, sends TaskValueChange (SignInDay), then SignDayChange (the stored count).
    void SetSignDay(int32_t v);
    /// The stored date text; when absent, yesterday's date.
    std::string LastSignedTime() const;
    void SetLastSignedTime(const std::string& text);

    /// The calendar the sign-in reads "today" from (tests pass their own).
    void SetClock(std::shared_ptr<const CalendarClock> clock);

    /// Persisted key of the count of days signed: the name of TaskType::SignInDay.
    static const std::string& SignDayKey();

    /// The days' states and the day interval as they are now (StoreMirror).
    static StoreMirror::Restore Snapshot();

    std::vector<std::shared_ptr<SignInfo>> signInfoList;
    /// Whole calendar days from the last sign-in date to today (negative when the stored
    /// date lies ahead of the clock); recomputed by Init, RefreshList and TrySign.
    int32_t dayInterval = 0;

private:
    void ComputeDayInterval();
    std::chrono::year_month_day Today() const;

    std::shared_ptr<const CalendarClock> clock;
    /// The unreadable stored date text already reported, so it is logged once.
    std::optional<std::string> reportedBadDate;
};

} // namespace game
