// Tasks: counters re-read on TaskValueChange, completion stored and announced once,
// and a completed task that never reopens.
#include "game/progress/TaskMgr.h"

#include "game/progress/ProgressFixture.h"
#include "game/progress/ScoreMgr.h"
#include "game/progress/SignMgr.h"

#include <functional>
#include <gtest/gtest.h>

namespace game {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

// Follows a task from its counter to its completion. A write through TaskValueChange, or through
// the sign-in and score managers, stores the counter and sends a message; the task manager then
// re-reads the counter for tasks of that type and completes those that reach their condition.
// Completion is stored under a key of its own and sent once. Rows go into the table before Init,
// which builds the list and may already complete tasks.
class TaskMgrTest : public ProgressFixture {};

TEST_F(TaskMgrTest, SignInTaskCompletesOnTheThirdDayAndIsAnnouncedOnce) {
    AddTask(5, TaskType::SignInDay, 3);
    TaskMgr& tasks = TaskMgr::Instance();
    tasks.Init();
    RecordMessages();
    // Held for the whole test, so the states below are read from the same object that the manager
    // updates.
    std::shared_ptr<TaskInfo> task = tasks.GetTaskInfo(5);
    SignMgr& sign = SignMgr::Instance();
    for (int day = 1; day <= 2; ++day) {
        // Writes the counter without the sign-in rules, so no clock or stored date is involved. It
        // sends TaskValueChange first and SignDayChange after it.
        sign.SetSignDay(day);
        EXPECT_EQ(task->taskState, TaskState::Doing);
        EXPECT_EQ(task->CurValue(), day);
    }
    EXPECT_FALSE(Store().HasKey("TaskComplete5"));
    sign.SetSignDay(3);
    EXPECT_EQ(task->taskState, TaskState::Complete);
    EXPECT_EQ(Store().GetInt("TaskComplete5", 0), 1);
    // A write past the condition still sends its two messages, but no second TaskComplete.
    sign.SetSignDay(4);
    // The recorder listens after the task manager: the completion, sent inside the task
    // manager's listener, is delivered before the recorder sees TaskValueChange.
    EXPECT_EQ(Messages(),
              (Strings{"TaskValueChange SignInDay", "SignDayChange 1", "TaskValueChange SignInDay",
                       "SignDayChange 2", "TaskComplete 5", "TaskValueChange SignInDay", "SignDayChange 3",
                       "TaskValueChange SignInDay", "SignDayChange 4"}));
}

TEST_F(TaskMgrTest, ConditionZeroCompletesWhileTheListIsBuiltAndIsFoundByItsListeners) {
    AddTask(1, TaskType::GameTimes, 5);
    AddTask(2, TaskType::ReliveTimes, 0);
    // A static can be used in the lambda below without a capture. It outlives the test body, so it
    // is reset before use.
    static bool foundDuringSend;
    foundDuringSend = false;
    MessageLog log;
    // Both listeners are registered before Init, because the completion goes out while Init is
    // running.
    Send::RegisterMsg(Subscribe<SendType::TaskComplete>(
        []() { foundDuringSend = TaskMgr::Instance().TaskHasComplete(2); }));
    log.Listen<SendType::TaskComplete>("TaskComplete");
    // Task 2 needs 0 and its counter is 0, so it is complete from the start; task 1 is at 0 of 5
    // and stays Doing.
    TaskMgr::Instance().Init();
    EXPECT_EQ(log.lines, Strings{"TaskComplete 2"});
    EXPECT_TRUE(foundDuringSend) << "the task is in the list when its completion goes out";
    EXPECT_EQ(Store().GetInt("TaskComplete2", 0), 1);
    EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(1)->taskState, TaskState::Doing);
}

TEST_F(TaskMgrTest, CounterWriteStoresItAndRefreshesOnlyTasksOfItsType) {
    AddTask(1, TaskType::GameTimes, 10);
    AddTask(2, TaskType::SignInDay, 1);
    TaskMgr& tasks = TaskMgr::Instance();
    tasks.Init();
    RecordMessages();
    // A direct write sends no message. Task 2 would be complete at 7 of 1 if it were read again,
    // so its value of 0 below shows that a GameTimes message leaves it alone.
    Store().SetInt("SignInDay", 7); // changed behind the manager's back: not re-read yet
    tasks.TaskValueChange(TaskType::GameTimes, 10);
    EXPECT_EQ(Store().GetInt("GameTimes", 0), 10);
    EXPECT_EQ(Messages(), (Strings{"TaskComplete 1", "TaskValueChange GameTimes"}));
    EXPECT_EQ(tasks.GetTaskInfo(2)->CurValue(), 0);
    EXPECT_EQ(tasks.GetTaskInfo(2)->taskState, TaskState::Doing);
}

TEST_F(TaskMgrTest, BestScoreWriteReachesItsTasks) {
    AddTask(3, TaskType::BestScore, 500);
    TaskMgr::Instance().Init();
    // The score manager's write is announced as a task counter like the others; a best score of
    // 500 meets the condition of 500 exactly.
    ScoreMgr::Instance().SetBestScore(500);
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(3));
}

TEST_F(TaskMgrTest, CompletedTaskNeverReopens) {
    AddTask(4, TaskType::GameTimes, 3);
    TaskMgr& tasks = TaskMgr::Instance();
    tasks.Init();
    tasks.TaskValueChange(TaskType::GameTimes, 3);
    RecordMessages();
    tasks.TaskValueChange(TaskType::GameTimes, 1);
    EXPECT_EQ(tasks.GetTaskInfo(4)->taskState, TaskState::Complete);
    // The state stays, but the shown value still follows the counter: 1 of 3 on a completed task.
    EXPECT_EQ(tasks.GetTaskInfo(4)->CurValue(), 1);

    // Even when the stored flag is lost, the task neither reopens nor is announced again.
    Store().DeleteKey("TaskComplete4");
    tasks.TaskValueChange(TaskType::GameTimes, 5);
    EXPECT_EQ(tasks.GetTaskInfo(4)->taskState, TaskState::Complete);
    EXPECT_EQ(Messages(), (Strings{"TaskValueChange GameTimes", "TaskValueChange GameTimes"}));

    // A new run reads the flag back.
    Store().SetInt("TaskComplete4", 1);
    // At 0 of 3 the counter cannot complete the task, so the Complete state after InitList can
    // only come from the flag.
    tasks.TaskValueChange(TaskType::GameTimes, 0);
    tasks.InitList();
    EXPECT_EQ(tasks.GetTaskInfo(4)->taskState, TaskState::Complete);
}

// Only the integer 1 marks a task's reward taken; any other value or kind reads as not
// complete, and the task goes on counting.
TEST_F(TaskMgrTest, ATaskFlagStoredAsAnythingButOneReadsAsNotComplete) {
    AddTask(4, TaskType::GameTimes, 3);
    // Each case writes the same key with its own value and kind, replacing what the case before it
    // left.
    struct Case {
        const char* name;
        std::function<void(engine::KeyValueStore&)> store;
        TaskState state;
    };
    const Case cases[] = {
        {"int 1", [](engine::KeyValueStore& s) { s.SetInt("TaskComplete4", 1); }, TaskState::Complete},
        {"int 0", [](engine::KeyValueStore& s) { s.SetInt("TaskComplete4", 0); }, TaskState::Doing},
        {"int 2", [](engine::KeyValueStore& s) { s.SetInt("TaskComplete4", 2); }, TaskState::Doing},
        {"int -1", [](engine::KeyValueStore& s) { s.SetInt("TaskComplete4", -1); }, TaskState::Doing},
        {"float 1", [](engine::KeyValueStore& s) { s.SetFloat("TaskComplete4", 1.0f); }, TaskState::Doing},
        {"text 1", [](engine::KeyValueStore& s) { s.SetString("TaskComplete4", "1"); }, TaskState::Doing},
    };
    TaskMgr& tasks = TaskMgr::Instance();
    for (const Case& c : cases) {
        // Names the case in a failure message, since the checks are the same lines for each case.
        SCOPED_TRACE(c.name);
        c.store(Store());
        // Starting again rebuilds the list, which is when the flag is read. The counter stays at 0
        // of 3, so the flag alone decides the state.
        tasks.Init();
        EXPECT_EQ(tasks.GetTaskInfo(4)->taskState, c.state);
        EXPECT_EQ(tasks.TaskHasComplete(4), c.state == TaskState::Complete);
    }
}

TEST_F(TaskMgrTest, UnknownTaskIsAnErrorAndNotComplete) {
    // No rows were added, so the list is empty and the lookup of 99 answers false and logs one
    // line.
    TaskMgr::Instance().Init();
    EXPECT_FALSE(TaskMgr::Instance().TaskHasComplete(99));
    EXPECT_EQ(log.Texts(LogLevel::Error), Strings{"taskinfo is null:99"});
}

} // namespace
} // namespace game
