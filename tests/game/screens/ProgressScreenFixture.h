// Tests of the progression screens: the game-flow fixture (app package windows, sprites
// and fonts, UI root, level scenes) with the shop, sign-in and task tables cleared for
// the test's own rows, a calendar the test sets, and presses through the input path.
#pragma once

#include "support/FlowFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/startup/Launch.h"
#include "game/progress/CalendarClock.h"
#include "game/progress/SignMgr.h"
#include "game/tables/RefShop.h"
#include "game/tables/RefSign.h"
#include "game/tables/RefTask.h"

#include <chrono>
#include <memory>
#include <string>

namespace testsupport {

/// A calendar that shows the day the test sets.
class SetClock : public game::CalendarClock {
public:
    std::chrono::year_month_day Today() const override { return today; }
    void NextDay() { today = std::chrono::sys_days{today} + std::chrono::days{1}; }
    std::chrono::year_month_day today{std::chrono::year{2024}, std::chrono::month{3}, std::chrono::day{5}};
};

class ProgressScreenFixture : public FlowFixture {
protected:
    void SetUp() override {
        ClearTables();
        FlowFixture::SetUp();
        game::SignMgr::Instance().SetClock(clock);
    }
    void TearDown() override {
        FlowFixture::TearDown();
        ClearTables();
    }
    static void ClearTables() {
        game::RefShop::cacheMap.Clear();
        game::RefSign::cacheMap.Clear();
        game::RefTask::cacheMap.Clear();
    }

    static void AddShop(int32_t id, game::UnLockType type, int32_t param, std::string desc = "") {
        auto r = std::make_shared<game::RefShop>();
        r->ItemId = id;
        r->UnLockType = type;
        r->Param = param;
        r->Desc = std::move(desc);
        game::RefShop::cacheMap.Set(id, r);
    }
    static void AddSign(int32_t day, int32_t reward) {
        auto r = std::make_shared<game::RefSign>();
        r->Day = day;
        r->RewardType = game::RewardType::Coin;
        r->RewardNum = reward;
        game::RefSign::cacheMap.Set(day, r);
    }
    static void AddTask(int32_t id, game::TaskType type, int32_t condition) {
        auto r = std::make_shared<game::RefTask>();
        r->TaskId = id;
        r->TaskType = type;
        r->Condition = condition;
        game::RefTask::cacheMap.Set(id, r);
    }
    /// The progression managers, started as the game starts them.
    static void StartProgress() { game::Launch::InitProgress(); }

    /// A press and release over the centre of `button`, through the engine's input path.
    void Tap(const engine::Component* button) {
        ASSERT_NE(button, nullptr);
        auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        engine::Vector3 c[4];
        rect->GetWorldCorners(c);
        auto* pointer = dynamic_cast<engine::ScriptedInputSource*>(rt().inputSource.get());
        ASSERT_NE(pointer, nullptr);
        pointer->Set({engine::Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2), true});
        StepFrames(1);
        pointer->SetHeld(false);
        StepFrames(1);
    }
    /// Opens a window through the manager and lets its open animation finish.
    template <class W> W* Open() {
        game::WindowMgr::Instance().OpenWindow<W>();
        StepSeconds(0.4f);
        return W::Instance();
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }

    std::shared_ptr<SetClock> clock = std::make_shared<SetClock>();
};

} // namespace testsupport
