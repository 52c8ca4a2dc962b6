// A headless engine with an empty in-memory save, no managers or table rows left from
// earlier tests, a calendar the test sets, and a recorder of the progression messages.
#pragma once

#include "engine/store/KeyValueStore.h"
#include "game/core/Send.h"
#include "game/progress/CalendarClock.h"
#include "game/progress/ShopItemState.h"
#include "game/tables/RefShop.h"
#include "game/tables/RefSign.h"
#include "game/tables/RefTask.h"
#include "support/GameFixture.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace game {

/// A calendar that shows the day the test sets.
class TestClock : public CalendarClock {
public:
    std::chrono::year_month_day Today() const override { return today; }
    std::chrono::year_month_day today{std::chrono::year{2024}, std::chrono::month{3}, std::chrono::day{5}};
};

/// The payload's values as " a b c", in their order.
std::string ValuesText(const MsgOf<SendType::GoldChange>& m);
std::string ValuesText(const MsgOf<SendType::GradeChange>& m);
std::string ValuesText(const MsgOf<SendType::ExpChange>& m);
std::string ValuesText(const MsgOf<SendType::ScoreChange>& m);
std::string ValuesText(const MsgOf<SendType::TaskValueChange>& m);
std::string ValuesText(const MsgOf<SendType::TaskComplete>& m);
std::string ValuesText(const MsgOf<SendType::TryUnLockItem>& m);
std::string ValuesText(const MsgOf<SendType::UnLockItemSuccess>& m);
std::string ValuesText(const MsgOf<SendType::UseItemChange>& m);
std::string ValuesText(const MsgOf<SendType::SignDayChange>& m);

/// Records the messages it listens to as "Name a b c", in delivery order; with `markGroups`,
/// a message sent while a group of store writes is open reads "[group] Name a b c".
class MessageLog {
public:
    template <SendType T> void Listen(std::string name) {
        auto channel = std::make_unique<Channel<T>>();
        channel->log = this;
        channel->name = std::move(name);
        Send::RegisterMsg(Subscribe<T, &Channel<T>::On>(channel.get()));
        channels.push_back(std::move(channel));
    }
    std::vector<std::string> lines;
    bool markGroups = false;

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
        MessageLog* log = nullptr;
        std::string name;
        void Add(const std::string& values);
    };
    template <SendType T> struct Channel : ChannelBase {
        void On(const MsgOf<T>& msg) { Add(ValuesText(msg)); }
    };
    std::vector<std::unique_ptr<ChannelBase>> channels;
};

class ProgressFixture : public testsupport::GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::KeyValueStore& Store() { return rt().Store(); }
    /// Listens to every message the progression sends; `markGroups`: see MessageLog.
    void RecordMessages(bool markGroups = false);
    std::vector<std::string>& Messages() { return messages.lines; }

    static void AddShop(int32_t id, UnLockType type, int32_t param, std::string desc);
    static void AddSign(int32_t day, RewardType type, int32_t reward);
    static void AddTask(int32_t id, TaskType type, int32_t condition);

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
    MessageLog messages;
};

} // namespace game
