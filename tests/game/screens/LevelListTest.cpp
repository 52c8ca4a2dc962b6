// The level list over a waiting level, pressed through the input path: every level reached
// with its best stars and the stars of all levels; tapping an earlier level plays it again
// while the stored level stays, and a win there goes on to the level after it, still
// without lowering the stored level.
#include "game/screens/ProgressScreenFixture.h"

#include "game/core/LevelMgr.h"
#include "game/progress/LevelStars.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/LevelListWindow.h"
#include "game/screens/MainWindow.h"
#include "game/startup/GameFlow.h"

using namespace engine;
using namespace testsupport;
using game::GameState;
using game::LevelListWindow;

namespace {

class LevelListTest : public ProgressScreenFixture {
protected:
    void SetUp() override {
        ProgressScreenFixture::SetUp();
        Store().SetInt("level", 3);
        Store().SetInt("LogLevel", 7);
        Store().SetInt("LevelStars1", 3);
        Store().SetInt("LevelStars2", 1);
        StartProgress();
        StartUpLevels();
        game::LevelStars::Instance().Init(7);
        ASSERT_TRUE(StepUntilState(GameState::Main));
        StepSeconds(0.5f);
    }
    LevelListWindow* List() { return LevelListWindow::Instance(); }
    void TapAndSettle(const Component* c) {
        Tap(c);
        StepSeconds(0.4f);
    }
    static int StarsShown(const game::LevelTileView& tile) {
        int n = 0;
        for (const auto& fill : tile.starFill) n += fill && fill->activeSelf() ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(LevelListTest, TheListShowsTheLevelsReachedAndAReplayKeepsTheStoredLevel) {
    game::MainWindow* main = game::MainWindow::Instance();
    EXPECT_EQ(main->txtStars->text, "4") << "the menu shows the stars of all levels";
    TapAndSettle(main->btnLevels.Get());
    ASSERT_TRUE(List()->hasOpen);
    EXPECT_EQ(List()->txtStars->text, "4 / 9");
    ASSERT_GE(List()->tiles.size(), 4u);
    std::vector<int> shown;
    for (const auto& tile : List()->tiles)
        if (tile->itemGo->activeSelf()) shown.push_back(StarsShown(*tile));
    EXPECT_EQ(shown, (std::vector<int>{3, 1, 0})) << "levels 1 to 3 with their best stars";
    EXPECT_FALSE(List()->btnNext->gameObject()->activeSelf()) << "one page";

    // Level 1 again: its scene loads and waits; the stored level stays 3.
    TapAndSettle(List()->tiles[0]->btnClick.Get());
    ASSERT_TRUE(StepUntilState(GameState::Main));
    StepSeconds(0.4f);
    EXPECT_EQ(ActiveScene(), "Level1");
    EXPECT_EQ(game::LevelMgr::Instance().Level(), 1);
    EXPECT_EQ(Store().GetInt("level", 0), 3);

    // A loss restarts the level played again, not the stored one.
    game::GameFlow::ShowResult(false);
    game::GameStateMgr::Instance().SwitchState(GameState::GameOver);
    StepSeconds(0.5f);
    TapAndSettle(game::GameOverWindow::Instance()->btnGameOver.Get());
    ASSERT_TRUE(StepUntilState(GameState::Main));
    EXPECT_EQ(ActiveScene(), "Level1");

    // Its win goes on to level 2, played again too: the stored level never goes down.
    game::GameFlow::ShowResult(true);
    game::GameStateMgr::Instance().SwitchState(GameState::GameOver);
    StepSeconds(0.5f);
    EXPECT_EQ(Store().GetInt("LevelStars1", 0), 3) << "a replay never lowers the best stars";
    TapAndSettle(game::GameOverWindow::Instance()->btnGameOver.Get());
    ASSERT_TRUE(StepUntilState(GameState::Main));
    EXPECT_EQ(ActiveScene(), "Level2");
    EXPECT_EQ(game::LevelMgr::Instance().Level(), 2);
    EXPECT_EQ(Store().GetInt("level", 0), 3);
    EXPECT_EQ(Store().GetInt("LogLevel", 0), 8) << "the counter counts every win";

    // Picking the stored level from the list goes back to it.
    StepSeconds(0.4f);
    TapAndSettle(main->btnLevels.Get());
    ASSERT_TRUE(List()->hasOpen);
    TapAndSettle(List()->tiles[2]->btnClick.Get());
    ASSERT_TRUE(StepUntilState(GameState::Main));
    EXPECT_EQ(ActiveScene(), "Level3");
    EXPECT_FALSE(game::LevelMgr::Instance().Replaying());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

TEST(LevelListPages, SixteenLevelsAPage) {
    EXPECT_EQ(LevelListWindow::PageCount(1), 1);
    EXPECT_EQ(LevelListWindow::PageCount(16), 1);
    EXPECT_EQ(LevelListWindow::PageCount(17), 2);
    EXPECT_EQ(LevelListWindow::PageCount(0), 1);
    EXPECT_EQ(LevelListWindow::StarsText(7, 4), "7 / 12");
}
