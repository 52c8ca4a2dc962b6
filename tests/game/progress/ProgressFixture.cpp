/*
 * Turns progression messages into lines of text and prepares the tables and calendar around each
 * test. A message reaches its channel, ValuesText renders the payload, and Add puts the channel's
 * name in front and appends the line to the shared log. The table rows live in static maps that
 * outlast a test, so they are emptied on both sides of it. Tests fill those maps through the Add
 * helpers instead of loading table data.
 */
#include "game/progress/ProgressFixture.h"

#include "engine/app/Runtime.h"
#include "game/progress/SignMgr.h"
#include "game/tables/EnumInfo.h"


namespace game {

namespace {
// Each value brings its own leading space, so the result can follow a name directly: 50 and 150
// give " 50 150", and the line reads "GoldChange 50 150".
std::string Ints(std::initializer_list<int32_t> values) {
    std::string text;
    for (int32_t v : values) text.append(" ").append(std::to_string(v));
    return text;
}
} // namespace

std::string ValuesText(const MsgOf<SendType::GoldChange>& m) { return Ints({m.delta, m.gold}); }
std::string ValuesText(const MsgOf<SendType::GradeChange>& m) { return Ints({m.delta, m.grade}); }
std::string ValuesText(const MsgOf<SendType::ExpChange>& m) { return Ints({m.delta, m.exp, m.maxExp}); }
std::string ValuesText(const MsgOf<SendType::ScoreChange>& m) { return Ints({m.delta, m.score}); }
std::string ValuesText(const MsgOf<SendType::TaskValueChange>& m) { return " " + EnumName(m.taskType); }
std::string ValuesText(const MsgOf<SendType::TaskComplete>& m) { return Ints({m.taskId}); }
std::string ValuesText(const MsgOf<SendType::TryUnLockItem>& m) { return Ints({m.itemId}); }
std::string ValuesText(const MsgOf<SendType::UseItemChange>& m) { return Ints({m.itemId}); }
std::string ValuesText(const MsgOf<SendType::SignDayChange>& m) { return Ints({m.signDay}); }
std::string ValuesText(const MsgOf<SendType::UnLockItemSuccess>& m) {
    switch (m.state) {
    case ShopItemState::InUse:
        return " InUse";
    case ShopItemState::CanUse:
        return " CanUse";
    case ShopItemState::Lock:
        return " Lock";
    }
    // Reached only by a state outside the three above, so an odd value shows up in the line
    // instead of passing for a known one.
    return " ?";
}

void MessageLog::ChannelBase::Add(const std::string& values) {
    // The store is asked at the moment of delivery, and only when groups are marked, so the tag
    // tells whether the sender's group was still open.
    const bool inGroup = log->markGroups && engine::Runtime::Current().Store().InTransaction();
    std::string line = inGroup ? "[group] " : "";
    line.append(name).append(values);
    log->lines.push_back(line);
}

// The clock is handed over after the base set-up and before the test body, so sign-in code sees
// the test's day from its first call.
void ProgressFixture::SetUp() {
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    RefTask::cacheMap.Clear();
    GameFixture::SetUp();
    SignMgr::Instance().SetClock(clock);
}

// The rows go after the base tear-down, so they are still there while it runs.
void ProgressFixture::TearDown() {
    GameFixture::TearDown();
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    RefTask::cacheMap.Clear();
}

// Messages sent before this call are not recorded. Call it once per test: a second call adds
// another full set of channels to the same log and clears nothing.
void ProgressFixture::RecordMessages(bool markGroups) {
    messages.markGroups = markGroups;
    messages.Listen<SendType::GoldChange>("GoldChange");
    messages.Listen<SendType::GradeChange>("GradeChange");
    messages.Listen<SendType::ExpChange>("ExpChange");
    messages.Listen<SendType::ScoreChange>("ScoreChange");
    messages.Listen<SendType::TaskValueChange>("TaskValueChange");
    messages.Listen<SendType::TaskComplete>("TaskComplete");
    messages.Listen<SendType::TryUnLockItem>("TryUnLockItem");
    messages.Listen<SendType::UnLockItemSuccess>("UnLockItemSuccess");
    messages.Listen<SendType::UseItemChange>("UseItemChange");
    messages.Listen<SendType::SignDayChange>("SignDayChange");
}

// The id is both the map key and the row's own field, and the two must agree.
void ProgressFixture::AddShop(int32_t id, UnLockType type, int32_t param, std::string desc) {
    auto r = std::make_shared<RefShop>();
    r->ItemId = id;
    r->UnLockType = type;
    r->Param = param;
    r->Desc = std::move(desc);
    RefShop::cacheMap.Set(id, r);
}

// Sign rows are keyed by day, not by a separate id.
void ProgressFixture::AddSign(int32_t day, RewardType type, int32_t reward) {
    auto r = std::make_shared<RefSign>();
    r->Day = day;
    r->RewardType = type;
    r->RewardNum = reward;
    RefSign::cacheMap.Set(day, r);
}

void ProgressFixture::AddTask(int32_t id, TaskType type, int32_t condition) {
    auto r = std::make_shared<RefTask>();
    r->TaskId = id;
    r->TaskType = type;
    r->Condition = condition;
    RefTask::cacheMap.Set(id, r);
}

} // namespace game
