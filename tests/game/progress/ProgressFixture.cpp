/*
 * Sets up the state the progression tests start from and turns the messages sent during a test
 * into lines of text. SetUp empties the static row maps and gives SignMgr the test's calendar; a
 * test then adds rows, starts the managers it needs and calls RecordMessages. From then on each
 * delivered message passes through a Channel, which formats the payload with ValueText and appends
 * a line to the shared log. Rows have to be in place before the managers that read them are
 * started.
 */
#include "game/progress/ProgressFixture.h"

#include "engine/app/Runtime.h"
#include "game/progress/SignMgr.h"
#include "game/tables/EnumInfo.h"


namespace game {

namespace {
// Tries the integer first, then the two enums the progression messages use. Any other payload type
// becomes "?", so it shows up in a failed comparison instead of stopping the test.
std::string ValueText(const MsgValue& v) {
    if (const int32_t* i = v.TryGet<int32_t>()) return std::to_string(*i);
    const EnumValue* e = v.TryGet<EnumValue>();
    // The stored number alone does not tell which enum it came from, so the recorded type is
    // compared before the cast.
    if (e && *e->type == typeid(TaskType)) return EnumName(static_cast<TaskType>(e->value));
    if (e && *e->type == typeid(ShopItemState)) {
        switch (static_cast<ShopItemState>(e->value)) {
        case ShopItemState::InUse:
            return "InUse";
        case ShopItemState::CanUse:
            return "CanUse";
        case ShopItemState::Lock:
            return "Lock";
        }
    }
    return "?";
}
} // namespace

void MessageLog::Listen(SendType type, std::string name) {
    // Each Channel has its own heap allocation because the callback registered below keeps its
    // address. Stored directly in the vector, the channels would move when it grows. The Channel
    // also points back to this log, so the log must stay where it is.
    channels.push_back(std::make_unique<Channel>(Channel{this, std::move(name)}));
    Send::RegisterMsg(type, BroadcastCallBack::Of<&Channel::On>(channels.back().get()));
}

void MessageLog::Channel::On(const MsgPayload& payload) {
    // The store is asked at the moment of delivery, so the mark tells whether a group is open
    // while this listener runs.
    const bool inGroup = log->markGroups && engine::Runtime::Current().Store().InTransaction();
    std::string line = inGroup ? "[group] " : "";
    line.append(name);
    for (size_t i = 0; i < payload.size(); ++i) line.append(" ").append(ValueText(payload[i]));
    log->lines.push_back(line);
}

void ProgressFixture::SetUp() {
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    RefTask::cacheMap.Clear();
    GameFixture::SetUp();
    // SignMgr shares the clock object with the test, so a later change to clock->today is seen
    // without setting the clock again.
    SignMgr::Instance().SetClock(clock);
}

void ProgressFixture::TearDown() {
    // The base fixture is torn down while the rows still exist, and the static maps are emptied
    // afterwards so that no row reaches the next test.
    GameFixture::TearDown();
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    RefTask::cacheMap.Clear();
}

// Messages sent before this call are not recorded. Listeners registered earlier, such as those
// from a manager's Init, are served first, which shapes the order tests expect. A second call
// would add a second set of channels and record each message twice.
void ProgressFixture::RecordMessages(bool markGroups) {
    messages.markGroups = markGroups;
    messages.Listen(SendType::GoldChange, "GoldChange");
    messages.Listen(SendType::GradeChange, "GradeChange");
    messages.Listen(SendType::ExpChange, "ExpChange");
    messages.Listen(SendType::ScoreChange, "ScoreChange");
    messages.Listen(SendType::TaskValueChange, "TaskValueChange");
    messages.Listen(SendType::TaskComplete, "TaskComplete");
    messages.Listen(SendType::TryUnLockItem, "TryUnLockItem");
    messages.Listen(SendType::UnLockItemSuccess, "UnLockItemSuccess");
    messages.Listen(SendType::UseItemChange, "UseItemChange");
    messages.Listen(SendType::SignDayChange, "SignDayChange");
}

// The meaning of param depends on the type: a gold amount for Gold, a task id for Task.
void ProgressFixture::AddShop(int32_t id, UnLockType type, int32_t param, std::string desc) {
    auto r = std::make_shared<RefShop>();
    r->ItemId = id;
    r->UnLockType = type;
    r->Param = param;
    r->Desc = std::move(desc);
    RefShop::cacheMap.Set(id, r);
}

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
