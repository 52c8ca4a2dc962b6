// The task list and the tasks a level completes: the list, opened from the main window's
// menu, shows each task of the table with its condition as a sentence, the counter it
// watches against its target, what it unlocks, and completed tasks marked; it follows the
// counters while open. A task completed during a level is announced on the game-over window.
#include "game/screens/ProgressScreenFixture.h"

#include "game/battle/BulltMgr.h"
#include "game/core/LocalSave.h"
#include "game/progress/ScoreMgr.h"
#include "game/progress/TaskMgr.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/MainWindow.h"
#include "game/screens/TaskWindow.h"
#include "game/startup/GameFlow.h"

using namespace engine;
using namespace testsupport;
using game::GameState;
using game::TaskType;
using game::TaskWindow;

namespace {

class TaskListTest : public ProgressScreenFixture {
protected:
    void SetUp() override {
        ProgressScreenFixture::SetUp();
        AddTask(1, TaskType::SignInDay, 3);
        AddTask(2, TaskType::BestScore, 500);
        AddTask(3, TaskType::GameTimes, 20);
        AddTask(4, TaskType::GradeNum, 5);
        AddShop(0, game::UnLockType::None, 0);
        AddShop(2, game::UnLockType::Task, 1); // "Candy Stripes" in the app package's looks
        AddShop(5, game::UnLockType::Task, 1); // "Golden Gun"
        AddShop(4, game::UnLockType::Task, 2); // "Polka Dots"
        // Each counter differs, so a row showing another task's counter shows a wrong figure.
        game::LocalSave::SetInt(TaskType::SignInDay, 2);
        game::LocalSave::SetInt(TaskType::BestScore, 300);
        game::LocalSave::SetInt(TaskType::GameTimes, 7);
        game::LocalSave::SetInt(TaskType::GradeNum, 5); // due: completes as the list is built
        StartProgress();
        StartUpLevels();
        ASSERT_TRUE(StepUntilState(GameState::Main));
        StepSeconds(0.5f);
    }
    game::TaskItemView& Row(size_t i) { return *TaskWindow::Instance()->taskProxyList.at(i); }
    void EndLevel(bool won) {
        game::GameFlow::ShowResult(won);
        game::GameStateMgr::Instance().SwitchState(GameState::GameOver);
        StepSeconds(0.4f);
    }
};

} // namespace

TEST_F(TaskListTest, EachTaskShowsItsSentenceItsOwnCounterWhatItUnlocksAndWhetherItIsDone) {
    Tap(game::MainWindow::Instance()->btnTask.Get());
    StepSeconds(0.4f);
    ASSERT_TRUE(TaskWindow::Instance()->hasOpen) << "the menu opens the task list";
    ASSERT_EQ(TaskWindow::Instance()->taskProxyList.size(), 4u);
    struct Case {
        const char* condition;
        const char* progress; // "" once done
        const char* unlocks;
        float bar;
    } cases[] = {
        {"Claim the daily reward on 3 days", "2/3", "Unlocks: Candy Stripes, Golden Gun", 2.0f / 3},
        {"Reach a best score of 500", "300/500", "Unlocks: Polka Dots", 0.6f},
        {"Play 20 levels", "7/20", "Unlocks nothing", 0.35f},
        {"Reach grade 5", "", "Unlocks nothing", 1},
    };
    for (size_t i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        game::TaskItemView& row = Row(i);
        EXPECT_EQ(row.txtCondition->text, c.condition);
        EXPECT_EQ(row.txtUnlocks->text, c.unlocks) << c.condition;
        const bool done = *c.progress == 0;
        EXPECT_EQ(Shown(row.goDone.Get()), done) << c.condition;
        EXPECT_EQ(Shown(row.txtProgress.Get()), !done) << c.condition;
        if (!done) {
            EXPECT_EQ(row.txtProgress->text, c.progress);
            EXPECT_NEAR(row.barFill->anchorMax.x, c.bar, 1e-5f) << c.condition;
        }
    }
    // While open, the list follows a counter and a completion.
    game::TaskMgr::Instance().TaskValueChange(TaskType::GameTimes, 12);
    EXPECT_EQ(Row(2).txtProgress->text, "12/20");
    game::ScoreMgr::Instance().SetBestScore(500);
    EXPECT_TRUE(Shown(Row(1).goDone.Get()));
    EXPECT_EQ(Row(0).txtProgress->text, "2/3") << "other tasks keep their own counters";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

TEST_F(TaskListTest, ATaskCompletedDuringALevelIsAnnouncedOnTheGameOverWindow) {
    // Nothing completes in this level: no announcement.
    EndLevel(false);
    EXPECT_EQ(game::GameOverWindow::Instance()->txtTaskDone->text, "");

    // The next level: a best score of 500 during play, and the level end itself counts the
    // twentieth game played.
    game::GameStateMgr::Instance().SwitchState(GameState::Main);
    StepSeconds(0.4f);
    game::LocalSave::SetInt(TaskType::GameTimes, 19);
    game::ScoreMgr::Instance().SetBestScore(500);
    EndLevel(true);
    EXPECT_EQ(game::GameOverWindow::Instance()->txtTaskDone->text,
              "Task done: Reach a best score of 500\nTask done: Play 20 levels");

    // Tasks done in an earlier level are not announced again.
    game::GameStateMgr::Instance().SwitchState(GameState::Main);
    StepSeconds(0.4f);
    EndLevel(true);
    EXPECT_EQ(game::GameOverWindow::Instance()->txtTaskDone->text, "");
}
