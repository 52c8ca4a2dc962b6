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

/// Records the messages it listens to as "Name a b c", in delivery order; with `markGroups`,
/// a message sent while a group of store writes is open reads "[group] Name a b c".
class MessageLog {
public:
    void Listen(SendType type, std::string name);
    std::vector<std::string> lines;
    bool markGroups = false;

private:
    struct Channel {
        MessageLog* log;
        std::string name;
        void On(const MsgPayload& payload);
    };
    std::vector<std::unique_ptr<Channel>> channels;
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
