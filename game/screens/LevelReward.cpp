#include "game/screens/LevelReward.h"

#include "game/battle/BulltMgr.h"
#include "game/core/LocalSave.h"
#include "game/core/Send.h"
#include "game/progress/ClampedInt.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/GradeMgr.h"
#include "game/progress/ScoreMgr.h"
#include "game/progress/TaskMgr.h"

#include <algorithm>
#include <limits>

namespace game {

void LevelReward::OnLevelStart() {
    if (!listening) {
        listening = true;
        Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack::Of<&LevelReward::OnTaskComplete>(this));
    }
    tasksDone.clear();
    applied = false;
    balloonsAtStart = BalloonsSoFar();
    ScoreMgr::Instance().SetScore(0);
}

// The balloons of this level are the growth of the battle's running total since it started.
int32_t LevelReward::BalloonsSoFar() {
    return static_cast<int32_t>(
        std::min<int64_t>(BulltMgr::Instance().balloonsAttached, std::numeric_limits<int32_t>::max()));
}

void LevelReward::OnTaskComplete(const MsgPayload& objs) {
    const int32_t id = objs.Get<int32_t>(0);
    if (std::find(tasksDone.begin(), tasksDone.end(), id) != tasksDone.end()) return;
    tasksDone.push_back(id);
}

const LevelResult& LevelReward::Apply(bool won) {
    if (applied) return last;
    applied = true;
    // One group: a kill while the reward is written leaves all of it or none (never the gold
    // paid and the game not counted).
    LocalSave::Transaction("pay the level reward", [&] { last = Pay(won); });
    return last;
}

LevelResult LevelReward::Pay(bool won) {
    LevelResult r;
    r.won = won;
    r.balloons = std::max(0, ClampedSub(BalloonsSoFar(), balloonsAtStart));
    r.score = static_cast<int32_t>(std::min<int64_t>(int64_t{r.balloons} * SCORE_PER_BALLOON, std::numeric_limits<int32_t>::max()));
    ScoreMgr& scores = ScoreMgr::Instance();
    scores.SetScore(r.score);
    r.newBest = r.score > scores.BestScore();
    if (r.newBest) scores.SetBestScore(r.score);
    r.bestScore = scores.BestScore();
    if (won) {
        r.gold = WIN_GOLD;
        r.exp = WIN_EXP;
        CurrencyMgr& currency = CurrencyMgr::Instance();
        currency.SetGold(ClampedAdd(currency.Gold(), WIN_GOLD));
        GradeMgr& grade = GradeMgr::Instance();
        grade.SetCurExp(ClampedAdd(grade.CurExp(), WIN_EXP));
    }
    TaskMgr& tasks = TaskMgr::Instance();
    tasks.TaskValueChange(TaskType::GameTimes, ClampedAdd(LocalSave::GetInt(TaskType::GameTimes, 0), 1));
    tasks.TaskValueChange(TaskType::GradeNum, GradeMgr::Instance().CurGrade());
    r.tasksDone = tasksDone; // with those the reward has just completed
    return r;
}

} // namespace game
