// The shop and sign-in windows of the app package as drawn in a window (under Xvfb),
// over the app package's tables: the item in use wears its green badge, a usable item
// its blue one, a locked item is covered; the day to sign shows its green button, later
// days their grey lock, a signed day its green tick; the main window's menu buttons and
// the game-over window's reward line. Skipped where there is no display.
// With LIFTSHOT_SHOT_DIR set, the frames are also written there as PNGs to look at.
#include "game/screens/ProgressScreenFixture.h"
#include "support/FakeRumble.h"
#include "support/Windowed.h"

#include "engine/render/Renderer.h"
#include "game/core/LocalSave.h"
#include "game/progress/CurrencyMgr.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/MainWindow.h"
#include "game/screens/SettingWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/SignWindow.h"
#include "game/screens/TaskWindow.h"
#include "game/progress/TaskMgr.h"
#include "game/tables/D2TableMgr.h"
#include "game/startup/GameFlow.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace engine;
using namespace testsupport;

namespace {

template <class R> void LoadAppTable(game::RefMap<int32_t, R>& map, const std::string& name) {
    std::ifstream in(std::string(LIFTSHOT_ASSET_DIR) + "/refdata/" + name + ".txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    game::D2TableMgr::LoadByTable(map, game::D2TableMgr::LoadTableByText(name, text.str(), 2, 3));
}

class ProgressLookTest : public Windowed<ProgressScreenFixture, 540, 960> {
protected:
    void SetUp() override {
        Windowed::SetUp();
        if (IsSkipped()) return;
        LoadAppTable(game::RefSign::cacheMap, "sign");
        LoadAppTable(game::RefShop::cacheMap, "shop");
        LoadAppTable(game::RefTask::cacheMap, "task");
        game::LocalSave::SetInt("UnLockItemId1", 1);
        StartProgress();
        game::CurrencyMgr::Instance().SetGold(650);
    }
    /// The pixel at a control's centre, moved by (dx, dy) screen pixels.
    Pixel AtControl(const Component* c, int dx = 0, int dy = 0) const {
        Vector3 corners[4];
        c->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return At(static_cast<int>((corners[0].x + corners[2].x) / 2) + dx,
                  static_cast<int>((corners[0].y + corners[2].y) / 2) + dy);
    }
    static bool Green(Pixel p) { return p.g > p.r + 40 && p.g > p.b + 30; }
};

} // namespace

TEST_F(ProgressLookTest, TheShopShowsEachItemsState) {
    game::ShopWindow* shop = Open<game::ShopWindow>();
    Capture("shop.png");
    auto& views = shop->itemProxyList;
    ASSERT_EQ(views.size(), 8u);
    EXPECT_TRUE(Green(AtControl(views[0]->goInUse->transform(), -40))) << "item 0 in use";
    Pixel usable = AtControl(views[1]->goCanUse->transform(), -40);
    EXPECT_GT(usable.b, usable.r + 60) << "item 1 usable: blue";
    Pixel open = AtControl(views[1]->btnClick.Get(), 55, -20);
    Pixel covered = AtControl(views[2]->btnClick.Get(), 55, -20);
    EXPECT_GT(open.r + open.g + open.b, 700) << "a usable tile is white";
    EXPECT_LT(covered.r + covered.g + covered.b, 400) << "a locked tile is covered";
    Pixel coin = AtControl(shop->txtGold.Get(), -96);
    EXPECT_GT(coin.r, 200);
    EXPECT_LT(coin.b, 120) << "the gold coin";

    // Item 3 costs 1500 gold: with 650 its unlock button is dark grey; with 1500 orange.
    views[3]->btnLock->Press();
    StepFrames(1);
    Capture("shop-item-panel.png");
    Pixel disabled = AtControl(shop->infoView->btnUnLock.Get(), -80, 30); // above the caption
    EXPECT_NEAR(disabled.r, disabled.b, 12);
    EXPECT_LT(disabled.r, 130) << "the disabled unlock button";
    shop->infoView->OnCloseClick();
    game::CurrencyMgr::Instance().SetGold(1500);
    views[3]->btnLock->Press();
    StepFrames(1);
    Capture("shop-item-panel-ready.png");
    Pixel unlock = AtControl(shop->infoView->btnUnLock.Get(), -80, 30);
    EXPECT_GT(unlock.r, 200);
    EXPECT_LT(unlock.b, 100) << "the orange unlock button";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

TEST_F(ProgressLookTest, TheTaskListMarksTheDoneTasks) {
    game::TaskMgr::Instance().TaskValueChange(game::TaskType::SignInDay, 3); // task 1 done
    game::TaskMgr::Instance().TaskValueChange(game::TaskType::GameTimes, 7);
    game::TaskWindow* tasks = Open<game::TaskWindow>();
    Capture("tasks.png");
    auto& rows = tasks->taskProxyList;
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_TRUE(Green(AtControl(rows[0]->goDone->transform(), -40))) << "task 1: the DONE badge";
    Pixel doing = AtControl(rows[1]->itemGo->transform(), 210, 30);
    EXPECT_GT(doing.r + doing.g + doing.b, 700) << "a task under way: a white row";
    Pixel bar = AtControl(rows[4]->barFill.Get(), 0, 0);
    EXPECT_GT(bar.r, 200);
    EXPECT_LT(bar.b, 120) << "7 of 20 games: an orange bar";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

TEST_F(ProgressLookTest, TheSignInShowsTheDayToSignAndTheLockedDays) {
    game::SignWindow* sign = Open<game::SignWindow>();
    Capture("sign.png");
    auto& days = sign->signProxyList;
    ASSERT_EQ(days.size(), 7u);
    // A day's buttons cover the whole tile (a finger's size); their pill is what shows.
    EXPECT_TRUE(Green(AtControl(days[0]->btnCanGet->transform()->Find("Pill"), -30))) << "day 1: GET";
    Pixel lock = AtControl(days[1]->btnLock->transform()->Find("Pill"), -34);
    EXPECT_NEAR(lock.r, lock.g, 12);
    EXPECT_GT(lock.r, 150) << "day 2: grey lock";

    days[0]->btnCanGet->Press();
    StepFrames(1);
    Capture("sign-after.png");
    EXPECT_TRUE(Green(AtControl(days[0]->imgGet.Get(), -30))) << "day 1: the tick";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

// The main window's menu: the orange shop, green sign-in and blue settings buttons.
TEST_F(ProgressLookTest, TheMainWindowShowsItsMenu) {
    StartUpLevels();
    ASSERT_TRUE(StepUntilState(game::GameState::Main));
    StepSeconds(0.5f);
    Capture("main-menu.png");
    game::MainWindow* main = game::MainWindow::Instance();
    Pixel shop = AtControl(main->btnShop.Get(), 0, 24);
    Pixel sign = AtControl(main->btnSign.Get(), 0, 24);
    Pixel settings = AtControl(main->btnSetting.Get(), 0, 24);
    EXPECT_GT(shop.r, shop.b + 100) << "orange";
    EXPECT_TRUE(Green(sign));
    EXPECT_GT(settings.b, settings.r + 80) << "blue";
}

// The game-over window after a win shows its reward line in the reward's colours.
TEST_F(ProgressLookTest, TheGameOverWindowShowsTheReward) {
    StartUpLevels();
    ASSERT_TRUE(StepUntilState(game::GameState::Main));
    game::GameOverWindow* over = game::GameOverWindow::Instance();
    game::GameFlow::ShowResult(true);
    game::GameStateMgr::Instance().SwitchState(game::GameState::GameOver);
    StepSeconds(0.5f);
    Capture("gameover-reward.png");
    EXPECT_EQ(over->txtReward->text.rfind("<color=#E69A00>+100 gold</color>", 0), 0u);
    int amber = 0;
    Vector3 c[4];
    over->txtReward->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
    for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x) {
        Pixel p = At(x, static_cast<int>((c[0].y + c[2].y) / 2) + 14);
        amber += p.r > 180 && p.g > 110 && p.g < 190 && p.b < 80;
    }
    EXPECT_GT(amber, 5) << "the gold text is drawn in amber";
}

// The settings window: a green ON switch turns grey and reads OFF once flipped; without a
// device to rumble, the vibration switch is grey and a note says why.
TEST_F(ProgressLookTest, TheSettingsSwitchesShowTheirState) {
    testsupport::FakeRumble::Install();
    game::SettingWindow* settings = Open<game::SettingWindow>();
    Capture("settings.png");
    EXPECT_TRUE(Green(AtControl(settings->btnMusic.Get(), -45)));
    settings->btnMusic->Press();
    StepFrames(1);
    Capture("settings-off.png");
    Pixel off = AtControl(settings->btnMusic.Get(), -45);
    EXPECT_NEAR(off.r, off.g, 12) << "grey";
    EXPECT_TRUE(Green(AtControl(settings->btnVirate.Get(), -45)));

    engine::Runtime::Current().GetOrAdd<engine::Rumble>().SetDevice(nullptr);
    game::WindowMgr::Instance().CloseWindow<game::SettingWindow>();
    StepSeconds(0.4f);
    settings = Open<game::SettingWindow>();
    Capture("settings-no-rumble.png");
    Pixel none = AtControl(settings->btnVirate.Get(), -45);
    EXPECT_NEAR(none.r, none.g, 12) << "grey without a device";
    EXPECT_TRUE(Shown(settings->txtNoRumble.Get()));
}
