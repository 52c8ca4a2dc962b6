// The shop window of the app package over test rows: one reused clone per item, each
// clone showing exactly the control of its item's state, the item in use chosen by a tap
// (the states follow at once), and the item panel that unlocks a gold item once the gold
// suffices. Presses go through the engine's input path.
#include "game/screens/ProgressScreenFixture.h"

#include "game/core/LocalSave.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/ShopMgr.h"
#include "game/progress/TaskMgr.h"
#include "game/screens/ShopWindow.h"

using namespace engine;
using namespace testsupport;
using game::ShopItemState;
using game::ShopItemView;
using game::ShopMgr;
using game::ShopWindow;
using game::UnLockType;

namespace {

class ShopWindowTest : public ProgressScreenFixture {
protected:
    /// Item 0 free (in use by default), 1 unlocked and usable, 2 a gold item of 500,
    /// 3 a task item; `extra` more free items after them.
    void StartShop(int extra = 0) {
        AddShop(0, UnLockType::None, 0, "Free");
        AddShop(1, UnLockType::None, 0, "Free");
        AddShop(2, UnLockType::Gold, 500, "Gold {0}");
        AddTask(7, game::TaskType::GameTimes, 10);
        AddShop(3, UnLockType::Task, 7, "Play {0} games");
        for (int i = 0; i < extra; ++i)
            AddShop(10 + i, UnLockType::None, 0);
        game::LocalSave::SetInt("UnLockItemId1", 1);
        StartProgress();
    }
    ShopWindow* Shop() { return ShopWindow::Instance(); }
    ShopItemView& View(size_t i) { return *Shop()->itemProxyList.at(i); }
    /// "inUse", "canUse", "lock" or several of them joined: the controls a view shows.
    std::string Shows(size_t i) {
        ShopItemView& v = View(i);
        std::string out;
        if (v.goInUse->activeSelf()) out += "inUse ";
        if (v.goCanUse->activeSelf()) out += "canUse ";
        if (v.btnLock->gameObject()->activeSelf()) out += "lock ";
        return out.empty() ? "" : out.substr(0, out.size() - 1);
    }
    /// The clones below the list (the hidden template excluded).
    int CloneCount() {
        int n = 0;
        Transform* list = Shop()->transListParent.Get();
        for (int i = 0; i < list->childCount(); ++i)
            n += list->GetChild(i)->gameObject()->name == "item(Clone)";
        return n;
    }
};

} // namespace

TEST_F(ShopWindowTest, ControlsAreFoundAndTheTemplateStaysHidden) {
    StartShop();
    ShopWindow* w = Shop();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->itemPrefab && w->transListParent && w->btnClose && w->txtGold);
    ASSERT_TRUE(w->infoView);
    EXPECT_TRUE(w->infoView->txtDesc && w->infoView->txtProgress && w->infoView->btnClose &&
                w->infoView->btnUnLock);
    EXPECT_FALSE(w->itemPrefab->activeSelf());
    EXPECT_FALSE(w->infoView->IsOpen());
    EXPECT_TRUE(w->itemProxyList.empty()) << "no clone before the first opening";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

TEST_F(ShopWindowTest, EachItemShowsExactlyTheControlOfItsState) {
    StartShop();
    Open<ShopWindow>();
    ASSERT_EQ(Shop()->itemProxyList.size(), 4u);
    EXPECT_EQ(Shows(0), "inUse");
    EXPECT_EQ(Shows(1), "canUse");
    EXPECT_EQ(Shows(2), "lock");
    EXPECT_EQ(Shows(3), "lock");
    EXPECT_EQ(View(2).txtNeed->text, "500 gold");
    EXPECT_EQ(View(3).txtNeed->text, "Task");
    // Once the gold pays for it, the locked gold item says it can be unlocked now.
    game::CurrencyMgr::Instance().SetGold(500);
    EXPECT_EQ(Shows(2), "lock");
    EXPECT_EQ(View(2).txtNeed->text, "Unlock it!");
    EXPECT_EQ(View(3).txtNeed->text, "Task");
}

TEST_F(ShopWindowTest, EachItemShowsItsNameAndAPreviewOfItsLook) {
    StartShop();
    Open<ShopWindow>();
    // The app package's looks: 0 the templates' own, 1 colours, 2 stripes, 3 long balloons.
    struct Case {
        size_t item;
        const char* name;
        const char* balloonSprite;
        bool pattern;
    } cases[] = {
        {0, "Classic", "Atlas/Progress/BalloonRound", false},
        {1, "Ocean", "Atlas/Progress/BalloonRound", false},
        {2, "Candy Stripes", "Atlas/Progress/BalloonRound", true},
        {3, "Long Balloons", "Atlas/Progress/BalloonLong", false},
    };
    for (const Case& c : cases) {
        game::LookPreview& preview = View(c.item).preview;
        EXPECT_EQ(View(c.item).txtName->text, c.name);
        for (size_t b = 0; b < 3; ++b) {
            ASSERT_TRUE(preview.balloons[b] && preview.balloons[b]->sprite) << c.name;
            EXPECT_EQ(preview.balloons[b]->sprite->path, c.balloonSprite) << c.name;
            EXPECT_EQ(Shown(preview.patterns[b].Get()), c.pattern) << c.name;
        }
        EXPECT_FALSE(Shown(preview.gun.Get())) << "none of these has a gun skin";
    }
    EXPECT_EQ(View(1).preview.balloons[0]->color, Color(0x16 / 255.0f, 0xB8 / 255.0f, 0x94 / 255.0f, 1))
        << "the look's balloon colour";
}

TEST_F(ShopWindowTest, ClonesAreReusedHiddenAndAppendedAsTheListChanges) {
    StartShop();
    Open<ShopWindow>();
    ASSERT_EQ(CloneCount(), 4);
    std::vector<GameObject*> first;
    for (auto& v : Shop()->itemProxyList)
        first.push_back(v->itemGo.Get());

    // Three items: the fourth view is hidden and keeps its clone.
    game::RefShop::cacheMap.Clear();
    AddShop(0, UnLockType::None, 0);
    AddShop(1, UnLockType::None, 0);
    AddShop(2, UnLockType::Gold, 500);
    ShopMgr::Instance().InitList();
    Shop()->RefreshList();
    ASSERT_EQ(Shop()->itemProxyList.size(), 4u);
    EXPECT_FALSE(Shown(View(3).itemGo.Get()));
    EXPECT_EQ(View(3).shopItemInfo, nullptr);
    EXPECT_EQ(CloneCount(), 4);

    // Five items: the four clones are reused in order and one is appended after them.
    AddShop(3, UnLockType::None, 0);
    AddShop(4, UnLockType::None, 0);
    ShopMgr::Instance().InitList();
    Shop()->RefreshList();
    ASSERT_EQ(Shop()->itemProxyList.size(), 5u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(View(i).itemGo.Get(), first[i]) << i;
    EXPECT_TRUE(Shown(View(4).itemGo.Get()));
    EXPECT_EQ(CloneCount(), 5);

    // Closing and opening again makes no new clone.
    game::WindowMgr::Instance().CloseWindow<ShopWindow>();
    StepSeconds(0.4f);
    Open<ShopWindow>();
    EXPECT_EQ(CloneCount(), 5);
}

TEST_F(ShopWindowTest, TappingAUsableItemMakesItTheItemInUseAndTheStatesFollow) {
    StartShop();
    Open<ShopWindow>();
    int changes = 0;
    static int* counter;
    counter = &changes;
    game::Send::RegisterMsg(game::Subscribe<game::SendType::UseItemChange>([]() { ++*counter; }));

    // The item in use and a locked item ignore a tap on their tile.
    Tap(View(0).btnClick.Get());
    View(2).OnClick();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ShopMgr::Instance().UseItemId(), 0);

    Tap(View(1).btnClick.Get());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Store().GetInt("UseItemID", -1), 1);
    EXPECT_EQ(Shows(0), "canUse") << "the item used before is usable again at once";
    EXPECT_EQ(Shows(1), "inUse");
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(0)->itemState, ShopItemState::CanUse);
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(1)->itemState, ShopItemState::InUse);

    // The first item was in use without ever being unlocked; it stays the player's.
    EXPECT_EQ(Store().GetInt("UnLockItemId0", 0), 1);
    Tap(View(0).btnClick.Get());
    EXPECT_EQ(ShopMgr::Instance().UseItemId(), 0);
    EXPECT_EQ(Shows(0), "inUse");
    EXPECT_EQ(Shows(1), "canUse");
    EXPECT_EQ(Shows(2), "lock");
}

TEST_F(ShopWindowTest, TheItemPanelUnlocksAGoldItemOnlyOnceTheGoldSuffices) {
    StartShop();
    game::CurrencyMgr::Instance().SetGold(499);
    ShopWindow* w = Open<ShopWindow>();
    game::ItemInfoView& panel = *w->infoView;

    Tap(View(2).btnLock.Get());
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.itemInfo, View(2).shopItemInfo);
    EXPECT_EQ(panel.txtTitle->text, "Candy Stripes");
    EXPECT_EQ(panel.txtDesc->text, "Pink, mint and lemon balloons with white stripes.") << "in English";
    EXPECT_EQ(panel.txtCondition->text, "Unlocks when you have 500 gold. You keep your gold!");
    EXPECT_EQ(panel.txtProgress->text, "<color=#FF0000>499</color>/500");
    EXPECT_TRUE(Shown(panel.btnUnLock.Get()));

    // Not enough gold: the button is disabled and says what is missing; a press does nothing.
    EXPECT_FALSE(panel.btnUnLock->IsInteractable());
    EXPECT_EQ(panel.txtUnLock->text, "1 gold to go");
    static int requests;
    requests = 0;
    game::Send::RegisterMsg(game::Subscribe<game::SendType::TryUnLockItem>([]() { ++requests; }));
    log.Clear();
    Tap(panel.btnUnLock.Get());
    EXPECT_EQ(requests, 0) << "no unlock is asked for";
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(Shows(2), "lock");
    EXPECT_EQ(Store().GetInt("UnLockItemId2", 0), 0);

    // Gold reaches the price while the window is open: the header follows; the unlock works,
    // closes the panel, spends nothing, and the tile turns usable.
    game::CurrencyMgr::Instance().SetGold(500);
    EXPECT_EQ(w->txtGold->text, "500");
    Tap(View(2).btnLock.Get());
    EXPECT_EQ(panel.txtProgress->text, "<color=#FF0000>499</color>/500") << "the open panel covers the list";
    Tap(panel.btnClose.Get());
    EXPECT_FALSE(panel.IsOpen());
    Tap(View(2).btnLock.Get());
    EXPECT_EQ(panel.txtProgress->text, "<color=#00FF00>500</color>/500");
    EXPECT_TRUE(panel.btnUnLock->IsInteractable());
    EXPECT_EQ(panel.txtUnLock->text, "UNLOCK");
    Tap(panel.btnUnLock.Get());
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(Store().GetInt("UnLockItemId2", 0), 1);
    EXPECT_EQ(game::CurrencyMgr::Instance().Gold(), 500);
    EXPECT_EQ(Shows(2), "canUse");

    // An unlocked item's details show no unlock button; OK closes the panel.
    panel.OpenInfo(View(1).shopItemInfo);
    EXPECT_FALSE(Shown(panel.btnUnLock.Get()));
    Tap(panel.btnClose.Get());
    EXPECT_FALSE(panel.IsOpen());
}

TEST_F(ShopWindowTest, ATaskItemShowsItsProgressAndUnlocksWhenItsTaskCompletes) {
    StartShop();
    game::TaskMgr::Instance().TaskValueChange(game::TaskType::GameTimes, 4);
    ShopWindow* w = Open<ShopWindow>();
    Tap(View(3).btnLock.Get());
    EXPECT_EQ(w->infoView->txtCondition->text, "Unlocks with the task: Play 10 levels");
    EXPECT_EQ(w->infoView->txtProgress->text, "<color=#FF0000>4</color>/10");
    EXPECT_EQ(w->infoView->txtUnLock->text, "TASK NOT DONE");
    Tap(w->infoView->btnUnLock.Get());
    EXPECT_TRUE(w->infoView->IsOpen());
    // The task completes while the shop is open: the item unlocks without a tap and the list shows it.
    game::TaskMgr::Instance().TaskValueChange(game::TaskType::GameTimes, 10);
    EXPECT_EQ(Shows(3), "canUse");
}

TEST_F(ShopWindowTest, TheCloseButtonClosesOncePerTapAndTheListenersLiveOnlyWhileOpen) {
    StartShop();
    for (int round = 0; round < 3; ++round) {
        Open<ShopWindow>();
        ASSERT_TRUE(Shop()->hasOpen) << round;
        Tap(Shop()->btnClose.Get());
        EXPECT_FALSE(Shop()->hasOpen) << round;
        EXPECT_EQ(Shop()->btnClose->onClick.GetListenerCount(), 0u) << round;
        StepSeconds(0.4f);
        EXPECT_FALSE(Shop()->gameObject()->activeSelf()) << round;
    }
    // While closed, a change of the item in use reaches no view.
    Shop()->infoView->OnCloseClick();
    ShopMgr::Instance().SetUseItemId(1);
    EXPECT_EQ(Shows(0), "inUse");
    EXPECT_EQ(Shows(1), "canUse");
    Open<ShopWindow>();
    EXPECT_EQ(Shows(1), "inUse") << "an opening shows the states as stored now";
}
