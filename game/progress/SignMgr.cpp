#include "game/progress/SignMgr.h"

#include "engine/core/ContentJson.h"
#include "engine/log/Log.h"
#include "game/core/LocalSave.h"
#include "game/core/Send.h"
#include "game/progress/ClampedInt.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/IsoDate.h"
#include "game/tables/TaskType.h"

namespace game {

SignMgr::SignMgr() : clock(std::make_shared<CalendarClock>()) { StoreMirror::Add(&SignMgr::Snapshot); }

const std::string& SignMgr::SignDayKey() {
    static const std::string key = EnumName(TaskType::SignInDay);
    return key;
}

void SignMgr::SetClock(std::shared_ptr<const CalendarClock> c) {
    clock = c ? std::move(c) : std::make_shared<CalendarClock>();
}

std::chrono::year_month_day SignMgr::Today() const {
    return clock->Today();
}

void SignMgr::Init() {
    ComputeDayInterval();
    InitList();
}

StoreMirror::Restore SignMgr::Snapshot() {
    if (!HasInstance()) return {};
    std::vector<std::pair<std::shared_ptr<SignInfo>, SignState>> saved;
    for (const auto& info : Instance().signInfoList) saved.emplace_back(info, info->signState);
    return [saved = std::move(saved), interval = Instance().dayInterval] {
        for (const auto& [info, state] : saved) info->signState = state;
        if (HasInstance()) Instance().dayInterval = interval;
    };
}

void SignMgr::InitList() {
    signInfoList.clear();
    for (const auto& [day, record] : RefSign::cacheMap)
        signInfoList.push_back(std::make_shared<SignInfo>(record));
}

void SignMgr::RefreshList() {
    ComputeDayInterval();
    for (const auto& info : signInfoList)
        info->Refresh();
}

bool SignMgr::HasCanSign() {
    RefreshList();
    for (const auto& info : signInfoList)
        if (info->signState == SignState::CanSign) return true;
    return false;
}

std::shared_ptr<SignInfo> SignMgr::GetSignInfo(int32_t day) const {
    for (const auto& info : signInfoList)
        if (info->refSign->Day == day) return info;
    return nullptr;
}

void SignMgr::ComputeDayInterval() {
    std::string text = LastSignedTime();
    std::optional<std::chrono::year_month_day> last = IsoDate::Parse(text);
    if (!last) {
        // A damaged or foreign text counts as yesterday; it stays stored until the next
        // sign-in writes today's date over it.
        if (text != reportedBadDate) {
            reportedBadDate = text;
            // Quoted short: the stored text may be of any size.
            engine::Log::Error("Stored \"" + std::string(LAST_SIGNED_TIME) +
                               "\" is not a date (YYYY-MM-DD): " + engine::ContentJson::Quote(text) + "; taken as yesterday");
        }
        dayInterval = 1;
        return;
    }
    dayInterval = IsoDate::DaysBetween(*last, Today());
}

void SignMgr::TrySign(int32_t day) {
    std::shared_ptr<SignInfo> info = GetSignInfo(day);
    if (!info) {
        engine::Log::Error("signInfo is null:" + std::to_string(day));
        return;
    }
    if (info->signState != SignState::CanSign) return;
    // One group: the day counted, its date and its gold are kept together or not at all.
    LocalSave::Transaction("sign in", [&] {
        SetSignDay(ClampedAdd(SignDay(), 1));
        SetLastSignedTime(IsoDate::Format(Today()));
        // Every day, not only the one signed: a listener of the messages above may have
        // refreshed the list before today's date was stored, leaving the next day CanSign.
        RefreshList();
        CurrencyMgr& currency = CurrencyMgr::Instance();
        currency.SetGold(ClampedAdd(currency.Gold(), info->refSign->RewardNum));
    });
}

int32_t SignMgr::SignDay() const {
    return LocalSave::GetInt(SignDayKey(), 0);
}

void SignMgr::SetSignDay(int32_t v) {
    LocalSave::SetInt(SignDayKey(), v);
    Send::SendMsg<SendType::TaskValueChange>({TaskType::SignInDay});
    Send::SendMsg<SendType::SignDayChange>({SignDay()});
}

std::string SignMgr::LastSignedTime() const {
    if (!LocalSave::HasKey(LAST_SIGNED_TIME))
        return IsoDate::Format(std::chrono::sys_days{Today()} - std::chrono::days{1});
    return LocalSave::GetString(LAST_SIGNED_TIME, "");
}

void SignMgr::SetLastSignedTime(const std::string& text) {
    LocalSave::SetString(LAST_SIGNED_TIME, text);
}

} // namespace game
