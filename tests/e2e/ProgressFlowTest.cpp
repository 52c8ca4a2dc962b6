// The progression end to end on the real engine, headless, over the app package with
// fixture level scenes and a calendar the test turns: from a fresh save, day 1 is signed
// through the sign-in window's button (pressed through the engine's input path), its gold
// is paid and stored and the day shows signed; the next calendar day signs day 2; over
// the following days the gold reaches the price of a gold item, which is then unlocked
// through the shop's item panel and chosen as the item in use. The level keeps running
// below the windows throughout, and no press on a window fires the gun.
#include "AppPackageFlowFixture.h"

#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/ShopMgr.h"
#include "game/screens/MainWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/SignWindow.h"


using namespace engine;
using namespace testsupport;
using game::GameState;
using game::MainWindow;
using game::ShopWindow;
using game::SignWindow;

namespace {

class ProgressFlowTest : public e2e::AppPackageFlowFixture {
protected:
    void SetUp() override {
        AppPackageFlowFixture::SetUp();
        e2e::CopyAppPackageWithBareLevels(assets);
    }
    /// Signs today's day through the main window's menu and the sign-in window.
    void SignToday(size_t dayIndex) {
        TapAndSettle(MainWindow::Instance()->btnSign.Get());
        SignWindow* sign = SignWindow::Instance();
        ASSERT_TRUE(sign->hasOpen);
        game::SignItemView& day = *sign->signProxyList.at(dayIndex);
        ASSERT_TRUE(Shown(day.btnCanGet.Get())) << "day " << dayIndex + 1;
        Tap(day.btnCanGet.Get());
        EXPECT_TRUE(Shown(day.imgGet.Get()));
        EXPECT_FALSE(Shown(day.btnCanGet.Get()));
        TapAndSettle(sign->btnClose.Get());
        EXPECT_FALSE(sign->hasOpen);
    }
    game::ShopItemView& Item(size_t i) { return *ShopWindow::Instance()->itemProxyList.at(i); }
};

} // namespace

TEST_F(ProgressFlowTest, SignInDayByDayThenUnlockAGoldItemThroughTheItemPanel) {
    game::SignMgr::Instance().SetClock(clock);
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    ASSERT_TRUE(StepUntilState(GameState::Main, 240));
    ASSERT_NE(FindObjectOfType<game::Launch>(), nullptr) << "the start-up object ticks the battle";
    StepSeconds(0.5f);
    const int starts = GameStarts();
    static int shots;
    shots = 0;
    game::Send::RegisterMsg(game::Subscribe<game::SendType::OnBulltEnable>([]() { ++shots; }));
    ASSERT_EQ(ActiveScene(), "Level1");
    EXPECT_EQ(Store().GetInt("Gold", -1), -1) << "a fresh save";

    // Day 1 through the sign-in window: 50 gold, paid and stored; the day shows signed.
    TapAndSettle(MainWindow::Instance()->btnSign.Get());
    SignWindow* sign = SignWindow::Instance();
    ASSERT_TRUE(sign->hasOpen);
    ASSERT_EQ(sign->signProxyList.size(), 7u);
    EXPECT_EQ(sign->signProxyList[0]->txtDay->text, "Day 1");
    EXPECT_EQ(sign->signProxyList[0]->txtReward->text, "50");
    Tap(sign->signProxyList[0]->btnCanGet.Get());
    EXPECT_EQ(Store().GetInt("Gold", 0), 50);
    EXPECT_EQ(Store().GetInt("SignInDay", 0), 1);
    EXPECT_EQ(Store().GetString("LastSignedTime", ""), "2024-03-05");
    EXPECT_EQ(sign->txtGold->text, "50");
    EXPECT_TRUE(Shown(sign->signProxyList[0]->imgGet.Get()));
    EXPECT_TRUE(Shown(sign->signProxyList[1]->btnLock.Get())) << "day 2 waits for tomorrow";
    Tap(sign->signProxyList[1]->btnLock.Get());
    EXPECT_EQ(Store().GetInt("Gold", 0), 50);
    TapAndSettle(sign->btnClose.Get());

    // The next calendar day: day 2.
    clock->NextDay();
    SignToday(1);
    EXPECT_EQ(Store().GetInt("Gold", 0), 130);

    // The shop: item 1 costs 500 gold; with 130 its unlock fails and it stays locked.
    TapAndSettle(MainWindow::Instance()->btnShop.Get());
    ShopWindow* shop = ShopWindow::Instance();
    ASSERT_TRUE(shop->hasOpen);
    ASSERT_EQ(shop->itemProxyList.size(), 8u);
    ASSERT_TRUE(Shown(Item(1).btnLock.Get()));
    Tap(Item(1).btnLock.Get());
    ASSERT_TRUE(shop->infoView->IsOpen());
    EXPECT_EQ(shop->infoView->txtTitle->text, "Ocean");
    EXPECT_EQ(shop->infoView->txtDesc->text, "Sea-green, deep blue and aqua balls and balloons.");
    EXPECT_EQ(shop->infoView->txtCondition->text, "Unlocks when you have 500 gold. You keep your gold!");
    EXPECT_EQ(shop->infoView->txtUnLock->text, "370 gold to go");
    EXPECT_EQ(shop->infoView->txtProgress->text, "<color=#FF0000>130</color>/500");
    Tap(shop->infoView->btnUnLock.Get());
    EXPECT_TRUE(shop->infoView->IsOpen());
    EXPECT_EQ(Store().GetInt("UnLockItemId1", 0), 0);
    Tap(shop->infoView->btnClose.Get());
    TapAndSettle(shop->btnClose.Get());

    // Days 3 to 5: 580 gold; day 3 completes the three-day task, whose item unlocks by itself.
    for (size_t day = 2; day < 5; ++day) {
        clock->NextDay();
        SignToday(day);
    }
    EXPECT_EQ(Store().GetInt("Gold", 0), 580);
    EXPECT_EQ(Store().GetInt("UnLockItemId2", 0), 1);

    // Now the gold suffices: the item panel unlocks item 1 without spending, and a tap uses it.
    TapAndSettle(MainWindow::Instance()->btnShop.Get());
    EXPECT_TRUE(Shown(Item(2).goCanUse.Get())) << "the task item";
    Tap(Item(1).btnLock.Get());
    EXPECT_EQ(shop->infoView->txtProgress->text, "<color=#00FF00>580</color>/500");
    Tap(shop->infoView->btnUnLock.Get());
    EXPECT_FALSE(shop->infoView->IsOpen());
    EXPECT_EQ(Store().GetInt("UnLockItemId1", 0), 1);
    EXPECT_EQ(Store().GetInt("Gold", 0), 580);
    ASSERT_TRUE(Shown(Item(1).goCanUse.Get()));
    Tap(Item(1).btnClick.Get());
    EXPECT_EQ(Store().GetInt("UseItemID", -1), 1);
    EXPECT_TRUE(Shown(Item(1).goInUse.Get()));
    EXPECT_TRUE(Shown(Item(0).goCanUse.Get()));
    TapAndSettle(shop->btnClose.Get());

    // The level went on below the windows all along.
    EXPECT_EQ(State(), GameState::Main);
    EXPECT_EQ(GameStarts(), starts);
    EXPECT_EQ(ActiveScene(), "Level1");
    EXPECT_TRUE(MainWindow::Instance()->hasOpen);
    EXPECT_EQ(shots, 0) << "presses on the windows fire no bullet";
    auto* pointer = dynamic_cast<ScriptedInputSource*>(rt().inputSource.get());
    pointer->Set({Vector2(100, 300), true}); // the bare level
    StepSeconds(0.5f);
    pointer->SetHeld(false);
    StepFrames(1);
    EXPECT_GT(shots, 0) << "a press on the level still shoots";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}
