// Shop items: states from the store, unlocking by gold threshold, by task completion
// and for free, the item in use, and the texts and error lines of each unlock type.
#include "game/progress/ShopMgr.h"

#include "game/progress/CurrencyMgr.h"
#include "game/progress/ProgressFixture.h"
#include "game/progress/TaskMgr.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

// Fills the shop and task tables with known rows, brings up the currency, shop and task managers
// over the test's store, and checks what an unlock changes: item state, stored key, messages and
// error lines. Stored values and extra rows go in before InitAll, because the item list is built
// from them there. An unlock starts either from an item's own attempt, which sends a request that
// the shop listens to, or from a task completion that the shop also hears. The message recorder is
// attached after the managers, so a message sent inside a manager's listener is recorded ahead of
// the one that caused it.
class ShopMgrTest : public ProgressFixture {
protected:
    // The third argument depends on the unlock type: for Gold it is the price, for Task it is the
    // id of a task. Item 2 therefore points at task 7, and its text is filled with that task's
    // condition, 3, not with 7.
    void SetUp() override {
        ProgressFixture::SetUp();
        AddShop(0, UnLockType::None, 0, "Free");
        AddShop(1, UnLockType::Gold, 500, "Needs {0} gold");
        AddShop(2, UnLockType::Task, 7, "Sign in {0} days");
        AddShop(3, UnLockType::None, 0, "Also free");
        AddTask(7, TaskType::SignInDay, 3);
    }
    /// The start-up order: currency, shop (listening), then tasks.
    void InitAll() {
        CurrencyMgr::Instance().Init();
        ShopMgr::Instance().Init();
        // Tasks come last because a task that is already due completes inside this Init and sends
        // its completion at once; a shop that is not yet listening would miss it.
        TaskMgr::Instance().Init();
    }
    // Looks the item up on each call, so a check made after InitList reads the list as it then
    // stands.
    std::shared_ptr<ShopItemInfo> Item(int32_t id) { return ShopMgr::Instance().GetItemInfo(id); }
};

TEST_F(ShopMgrTest, ListFollowsTheTableAndTheStore) {
    Store().SetInt("UnLockItemId3", 1);
    Store().SetInt("UnLockItemId1", 2); // only 1 means unlocked
    InitAll();
    // An ASSERT, because the checks below dereference the items they look up.
    ASSERT_EQ(ShopMgr::Instance().itemInfoList.size(), 4u);
    // Item 0 has no unlock key and still is not locked: the item in use is 0 when nothing is
    // stored, and being in use is enough.
    EXPECT_EQ(Item(0)->itemState, ShopItemState::InUse) << "nothing stored: item 0 is in use";
    EXPECT_EQ(Item(1)->itemState, ShopItemState::Lock);
    EXPECT_EQ(Item(2)->itemState, ShopItemState::Lock);
    EXPECT_EQ(Item(3)->itemState, ShopItemState::CanUse);
}

// The price is a threshold that counts as reached when equal: with a price of 500, 499 gold fails
// and 500 succeeds.
TEST_F(ShopMgrTest, GoldItemUnlocksAtItsPriceWithoutSpendingGold) {
    Store().SetInt("Gold", 499);
    InitAll();
    RecordMessages();
    // The same object is kept through the failed and the successful attempt, so the state changes
    // seen below are made on the item itself and not on a replacement.
    std::shared_ptr<ShopItemInfo> item = Item(1);
    EXPECT_EQ(item->TryUnLockItem(), UnLockItemResult::Fail);
    EXPECT_EQ(item->GetProgress(), "<color=#FF0000>499</color>/500");
    EXPECT_EQ(item->itemState, ShopItemState::Lock);
    EXPECT_FALSE(Store().HasKey("UnLockItemId1"));
    EXPECT_TRUE(Messages().empty());

    CurrencyMgr::Instance().SetGold(500);
    // Drops whatever SetGold recorded, so that the list compared below holds the unlock alone.
    Messages().clear();
    EXPECT_EQ(item->TryUnLockItem(), UnLockItemResult::Success);
    EXPECT_EQ(item->itemState, ShopItemState::CanUse);
    EXPECT_EQ(Store().GetInt("UnLockItemId1", 0), 1);
    // Recorded after the shop's own listeners: the unlock's message, sent inside the
    // shop's handling of the request, comes out first.
    EXPECT_EQ(Messages(), (Strings{"UnLockItemSuccess CanUse", "TryUnLockItem 1"}));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 500);
    EXPECT_EQ(Store().GetInt("Gold", 0), 500);
    // The current value is tagged FF0000 while it is below the price and 00FF00 once it reaches
    // it.
    EXPECT_EQ(item->GetProgress(), "<color=#00FF00>500</color>/500");
    EXPECT_EQ(item->GetDesc(), "Needs 500 gold");
    // This covers the failed attempt too: an item's own attempt with too little gold returns Fail
    // without an error line, unlike the same request made directly on the manager.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// Unlocked is a separate result from Success: it is returned both for an item in use (0) and for
// one that can be used (3), and no request goes out.
TEST_F(ShopMgrTest, ItemThatIsNotLockedReportsUnlockedAndSendsNothing) {
    Store().SetInt("UnLockItemId3", 1);
    InitAll();
    RecordMessages();
    EXPECT_EQ(Item(0)->TryUnLockItem(), UnLockItemResult::Unlocked);
    EXPECT_EQ(Item(3)->TryUnLockItem(), UnLockItemResult::Unlocked);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ShopMgrTest, FreeItemUnlocksAtOnceWithItsDescriptionAndNoProgress) {
    InitAll();
    EXPECT_EQ(Item(3)->GetDesc(), "Also free");
    EXPECT_EQ(Item(3)->GetProgress(), "");
    EXPECT_EQ(Item(3)->TryUnLockItem(), UnLockItemResult::Success);
    EXPECT_EQ(Item(3)->itemState, ShopItemState::CanUse);
    // No line of any level is expected here, not just no errors, so an empty progress text is the
    // normal answer for a free item.
    EXPECT_TRUE(log.Lines().empty());
}

// Nobody asks for this unlock. The counter reaches 3, task 7 completes, the shop hears the
// completion and unlocks the item that names task 7.
TEST_F(ShopMgrTest, TaskItemUnlocksWhenItsTaskCompletes) {
    InitAll();
    std::shared_ptr<ShopItemInfo> item = Item(2);
    EXPECT_EQ(item->GetDesc(), "Sign in 3 days");
    EXPECT_EQ(item->GetProgress(), "<color=#FF0000>0</color>/3");
    RecordMessages();
    TaskMgr::Instance().TaskValueChange(TaskType::SignInDay, 3);
    EXPECT_EQ(item->itemState, ShopItemState::CanUse);
    EXPECT_EQ(Store().GetInt("UnLockItemId2", 0), 1);
    EXPECT_EQ(Messages(),
              (Strings{"UnLockItemSuccess CanUse", "TaskComplete 7", "TaskValueChange SignInDay"}));
    EXPECT_EQ(item->GetProgress(), "<color=#00FF00>3</color>/3");

    Messages().clear();
    // Sent without the task manager, so no TaskValueChange follows. The shop does not check
    // whether the item is still locked before it unlocks and announces.
    Send::SendMsg<SendType::TaskComplete>({int32_t{7}});
    EXPECT_EQ(Messages(), (Strings{"UnLockItemSuccess CanUse", "TaskComplete 7"}))
        << "a repeated completion unlocks (and announces) again";
}

// An unlock is one group with what its listeners write; a task completion is one group
// with the items it unlocks.
TEST_F(ShopMgrTest, UnlocksAreGroupsOfWrites) {
    Store().SetInt("Gold", 500);
    InitAll();
    // With true, the recorder puts "[group]" before a message that is sent while the store has a
    // group of writes open.
    RecordMessages(true);
    // The request itself carries no mark: the shop opens and closes the group inside its listener,
    // before the recorder hears the request. For the task, the group is already open when
    // TaskComplete goes out and closed again by the time TaskValueChange reaches the recorder.
    EXPECT_EQ(Item(1)->TryUnLockItem(), UnLockItemResult::Success);
    TaskMgr::Instance().TaskValueChange(TaskType::SignInDay, 3);
    // The shop unlocks inside the request it listens to, before the log hears the request.
    EXPECT_EQ(Messages(), (Strings{"[group] UnLockItemSuccess CanUse", "TryUnLockItem 1", "[group] UnLockItemSuccess CanUse",
                                   "[group] TaskComplete 7", "TaskValueChange SignInDay"}));
    EXPECT_FALSE(Store().InTransaction());
}

// A task completion unlocks the items whose unlock type is Task with that task, not items
// of another type whose parameter happens to be the same number.
TEST_F(ShopMgrTest, OnlyTaskItemsUnlockOnATaskCompletion) {
    // Here 7 is a price, and in the next row a parameter that a free item does not need; both
    // equal the id of the completed task, so a match on the number alone would unlock them.
    AddShop(4, UnLockType::Gold, 7, "Needs {0} gold");
    AddShop(5, UnLockType::None, 7, "Free");
    InitAll();
    Send::SendMsg<SendType::TaskComplete>({int32_t{7}});
    EXPECT_EQ(Item(2)->itemState, ShopItemState::CanUse);
    EXPECT_EQ(Item(4)->itemState, ShopItemState::Lock);
    EXPECT_EQ(Item(5)->itemState, ShopItemState::Lock);
    EXPECT_FALSE(Store().HasKey("UnLockItemId4") || Store().HasKey("UnLockItemId5"));
}

// The stored counter already meets the condition of 3, so the task completes while the task
// manager starts, with the shop already listening.
TEST_F(ShopMgrTest, TaskDueAtStartUpUnlocksItsItemOnlyWhenTheShopListensFirst) {
    Store().SetInt("SignInDay", 3);
    InitAll();
    EXPECT_EQ(Item(2)->itemState, ShopItemState::CanUse);
}

TEST_F(ShopMgrTest, TasksBeforeTheShopMissTheirCompletionAtStartUp) {
    Store().SetInt("SignInDay", 3);
    CurrencyMgr::Instance().Init();
    // The completion goes out here, before the shop has registered its listeners, and it is not
    // sent again when the shop starts.
    TaskMgr::Instance().Init();
    ShopMgr::Instance().Init();
    EXPECT_EQ(Item(2)->itemState, ShopItemState::Lock);
    // The attempt asks for the task's present state instead of waiting for a message, so it
    // succeeds although the completion was missed.
    EXPECT_EQ(Item(2)->TryUnLockItem(), UnLockItemResult::Success) << "left to the player's attempt";
}

TEST_F(ShopMgrTest, UseItemIdStoresAndAnnouncesButRewritesNoState) {
    Store().SetInt("UnLockItemId3", 1);
    InitAll();
    RecordMessages();
    // Writes the key and sends the message, but leaves the states in the list alone; they are
    // worked out again only by InitList below.
    ShopMgr::Instance().SetUseItemId(3);
    EXPECT_EQ(Store().GetInt("UseItemID", 0), 3);
    EXPECT_EQ(ShopMgr::Instance().UseItemId(), 3);
    EXPECT_EQ(Messages(), Strings{"UseItemChange 3"});
    EXPECT_EQ(Item(0)->itemState, ShopItemState::InUse);
    EXPECT_EQ(Item(3)->itemState, ShopItemState::CanUse);

    ShopMgr::Instance().InitList();
    // Item 0 owed its state to being in use. With item 3 stored as the one in use and no unlock
    // key for item 0, the rebuilt list shows it locked.
    EXPECT_EQ(Item(0)->itemState, ShopItemState::Lock) << "item 0 was in use, never unlocked";
    EXPECT_EQ(Item(3)->itemState, ShopItemState::InUse);
}

TEST_F(ShopMgrTest, NewItemIsAnUnlockedItemNotInUseWhileNothingIsStored) {
    InitAll();
    EXPECT_FALSE(ShopMgr::Instance().HasNewItem()) << "item 0 is in use, not new";
    Item(3)->TryUnLockItem();
    EXPECT_TRUE(ShopMgr::Instance().HasNewItem());
    // A missing key and a stored 0 mean different things: an unlocked item counts as new until 0
    // is written for it.
    Store().SetInt("NewItemId3", 0);
    EXPECT_FALSE(ShopMgr::Instance().HasNewItem());
}

// These requests go straight to the manager, which has no result to return and logs the reason
// instead: one id is not in the table, the other item costs 500 with only 10 gold present.
TEST_F(ShopMgrTest, UnlockRequestsThatCannotBeDoneAreErrors) {
    Store().SetInt("Gold", 10);
    InitAll();
    ShopMgr::Instance().TryUnLockItem(99);
    ShopMgr::Instance().TryUnLockItem(1);
    EXPECT_EQ(log.Texts(LogLevel::Error), (Strings{"iteminfo is null:99", "Condition is Fail:1"}));
    EXPECT_EQ(Item(1)->itemState, ShopItemState::Lock);
}

// The item sends a request and then looks at whether it was carried out. With no listener its
// state stays Lock, so it answers Fail even though a free item has no condition to miss.
TEST_F(ShopMgrTest, UnlockIsNotReportedAsSuccessWhenTheShopIsNotListening) {
    ShopMgr::Instance().InitList(); // built but never Init: nobody handles TryUnLockItem
    EXPECT_EQ(Item(3)->TryUnLockItem(), UnLockItemResult::Fail);
    EXPECT_EQ(Item(3)->itemState, ShopItemState::Lock);
    EXPECT_EQ(log.Texts(LogLevel::Error), Strings{"unlock request not done:3"});
}

TEST_F(ShopMgrTest, UndefinedUnlockTypeIsAnErrorEverywhereAndNeverUnlocks) {
    AddShop(9, static_cast<UnLockType>(9), 0, "Odd {0}");
    InitAll();
    std::shared_ptr<ShopItemInfo> item = Item(9);
    EXPECT_EQ(item->TryUnLockItem(), UnLockItemResult::Fail);
    EXPECT_EQ(item->GetDesc(), "");
    EXPECT_EQ(item->GetProgress(), "");
    // The parentheses build four copies of one line, one more than the three calls made on the
    // item above.
    EXPECT_EQ(log.Texts(LogLevel::Error), Strings(4, "not define type:9"));
}

TEST_F(ShopMgrTest, TaskItemWithoutItsTaskShowsNoProgressAndCannotUnlock) {
    // Task 42 is not in the task table; the only task there is 7.
    AddShop(8, UnLockType::Task, 42, "Finish {0}");
    InitAll();
    std::shared_ptr<ShopItemInfo> item = Item(8);
    EXPECT_EQ(item->GetProgress(), "");
    // The placeholder still gets filled, with "?" in place of the number that cannot be found.
    EXPECT_EQ(item->GetDesc(), "Finish ?");
    EXPECT_EQ(item->TryUnLockItem(), UnLockItemResult::Fail);
    // The lines are compared in order and by count. A missing task is reported as a null task info
    // three times and once as a missing key of the task table.
    EXPECT_EQ(log.Texts(LogLevel::Error), (Strings{"taskinfo is null:42", "taskinfo is null:42",
                                                   "error RefTask key:42", "taskinfo is null:42"}));
}

TEST_F(ShopMgrTest, DescriptionFillsOnlyItsPlaceholder) {
    // Both {0} marks become 20, while {1} and the single braces must come through unchanged, so
    // the text is not handled as a general format string.
    AddShop(6, UnLockType::Gold, 20, "{0} or {0}, not {1} nor { or }");
    InitAll();
    EXPECT_EQ(Item(6)->GetDesc(), "20 or 20, not {1} nor { or }");
}

} // namespace
} // namespace game
