// Which look a level takes: the item in use, chosen in the shop, dresses the level on screen
// at once and every level that starts after it; a locked item, or one the shop does not have, is never
// applied, and the level keeps item 0's look after a warning. The looks come from content.
#include "game/screens/ProgressScreenFixture.h"

#include "game/battle/ShotLookMgr.h"
#include "game/core/LoadSceneMgr.h"
#include "game/progress/ShopMgr.h"
#include "game/tables/ItemLookTable.h"

#include <optional>

using namespace testsupport;
using game::GameState;
using game::ShotLookMgr;

namespace {

class ItemLookInUseTest : public ProgressScreenFixture {
protected:
    void SetUp() override {
        ProgressScreenFixture::SetUp();
        assets.Write("refdata/look.json", R"({"kind": "itemlooks", "items": [
            {"ItemId": 0, "name": {"en": "Classic"}},
            {"ItemId": 1, "name": {"en": "Ocean"}, "shots": {"Red": {"ball": "#1FC7A0"}}},
            {"ItemId": 2, "name": {"en": "Candy"}, "pattern": "Striped"},
            {"ItemId": 9, "name": {"en": "Not sold"}, "shape": "Box"}]})");
        AddShop(0, game::UnLockType::None, 0);
        AddShop(1, game::UnLockType::Gold, 500);
        AddShop(2, game::UnLockType::Task, 1);
        AddTask(1, game::TaskType::SignInDay, 3);
        StartProgress();
        StartUpLevels();
        ASSERT_TRUE(StepUntilState(GameState::Main));
    }
    /// Loads the level again, as "Restart" does; the main window starts it.
    void NextLevelStart() {
        game::LoadSceneMgr::Instance().LoadScene("Level1", GameState::Main, false);
        ASSERT_TRUE(StepUntilState(GameState::Main, 240));
    }
    static int32_t LookInUse() { return ShotLookMgr::Instance().Current().itemId; }
};

TEST_F(ItemLookInUseTest, TheItemInUseDressesTheRunningLevelAndTheNextLevelStart) {
    EXPECT_EQ(LookInUse(), 0) << "a fresh save plays item 0's look";
    Store().SetInt("UnLockItemId1", 1);
    game::ShopMgr::Instance().SetUseItemId(1);
    EXPECT_EQ(LookInUse(), 1) << "the running level takes the look at once";
    NextLevelStart();
    EXPECT_EQ(LookInUse(), 1);
    ASSERT_TRUE(ShotLookMgr::Instance().Current().shots[0]);
    EXPECT_EQ(ShotLookMgr::Instance().Current().shots[0]->ball.g, 0xC7 / 255.0f);
    game::ShopMgr::Instance().SetUseItemId(0);
    NextLevelStart();
    EXPECT_EQ(LookInUse(), 0) << "item 0 again";
}

TEST_F(ItemLookInUseTest, ALockedItemOrOneTheShopLacksIsNeverApplied) {
    struct Case {
        int32_t useItem;
        const char* warning;
    } cases[] = {
        {1, "the item in use 1 is locked; item 0 is used"},
        {2, "the item in use 2 is locked; item 0 is used"},
        {9, "the item in use 9 is not in the shop; item 0 is used"},
    };
    for (const Case& c : cases) {
        Store().SetInt("UseItemID", c.useItem);
        log.Clear();
        NextLevelStart();
        EXPECT_EQ(LookInUse(), 0) << c.useItem;
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, c.warning)) << c.useItem;
        EXPECT_EQ(Store().GetInt("UseItemID", -1), c.useItem) << "the choice itself is kept";
    }
    // Once unlocked, the same choice applies.
    Store().SetInt("UnLockItemId2", 1);
    Store().SetInt("UseItemID", 2);
    NextLevelStart();
    EXPECT_EQ(LookInUse(), 2);
}

} // namespace
