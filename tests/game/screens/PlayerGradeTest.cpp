// The player's grade as a player sees it: the menu shows the grade with a bar of the
// experience toward the next one; a win that raises the grade pops a "Level up!" ribbon on
// the result window, a win that does not shows none; the menu then shows the new grade.
#include "game/screens/ProgressScreenFixture.h"

#include "game/core/GameStateMgr.h"
#include "game/progress/GradeMgr.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/MainWindow.h"
#include "game/startup/GameFlow.h"

using namespace engine;
using namespace testsupport;
using game::GameState;

namespace {

class PlayerGradeTest : public ProgressScreenFixture {
protected:
    void SetUp() override {
        ProgressScreenFixture::SetUp();
        StartProgress();
        StartUpLevels();
        ASSERT_TRUE(StepUntilState(GameState::Main));
        StepSeconds(0.5f);
    }
    game::GameOverWindow* EndLevelWon() {
        game::GameFlow::ShowResult(true);
        game::GameStateMgr::Instance().SwitchState(GameState::GameOver);
        StepSeconds(1);
        return game::GameOverWindow::Instance();
    }
    void BackToMain() {
        game::GameStateMgr::Instance().SwitchState(GameState::Main);
        StepSeconds(0.5f);
    }
    static std::string Menu(const game::MainWindow& w) {
        return w.grade.txtGrade->text + " " + w.grade.txtExp->text;
    }
};

} // namespace

TEST_F(PlayerGradeTest, TheMenuShowsTheGradeAndAWinThatRaisesItPopsLevelUp) {
    game::MainWindow* main = game::MainWindow::Instance();
    ASSERT_TRUE(main->grade.txtGrade && main->grade.txtExp && main->grade.fill);
    game::GradeMgr::Instance().SetCurExp(150); // 150 of 200 toward grade 2
    StepFrames(1);
    EXPECT_EQ(Menu(*main), "Lv 1 150/200 XP");
    EXPECT_FLOAT_EQ(main->grade.fill->anchorMax.x, 0.75f);
    EXPECT_TRUE(Shown(main->grade.txtGrade.Get())) << "on the menu while the level waits";

    // A win gives 50: grade 2, the ribbon pops in and ends at its full size.
    game::GameOverWindow* over = EndLevelWon();
    ASSERT_TRUE(over->txtLevelUp);
    EXPECT_TRUE(Shown(over->txtLevelUp.Get()));
    EXPECT_EQ(over->txtLevelUp->text, "Level up! Lv 2");
    EXPECT_FLOAT_EQ(over->txtLevelUp->transform()->parent()->localScale().x, 1.0f);

    BackToMain();
    EXPECT_EQ(Menu(*main), "Lv 2 0/300 XP");
    EXPECT_FLOAT_EQ(main->grade.fill->anchorMax.x, 0.0f);

    // The next win stays in grade 2: no ribbon.
    over = EndLevelWon();
    EXPECT_FALSE(Shown(over->txtLevelUp.Get()));
    BackToMain();
    EXPECT_EQ(Menu(*main), "Lv 2 50/300 XP");
}
