/*
 * Turns the counters of a finished level into one LevelResult and writes it out a single time.
 * OnLevelStart resets the state, TaskComplete messages add to tasksDone, and Apply runs Pay and
 * keeps its result in last for repeated calls. Pay depends on its order: best values are read back
 * after they are recorded, and the task list is copied at the end.
 */
#include "game/screens/LevelReward.h"

#include "game/battle/PlayScore.h"
#include "game/core/LevelMgr.h"
#include "game/core/LocalSave.h"
#include "game/core/Send.h"
#include "game/progress/ClampedInt.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/GradeMgr.h"
#include "game/progress/LevelPar.h"
#include "game/progress/LevelStars.h"
#include "game/progress/ScoreMgr.h"
#include "game/progress/TaskMgr.h"

#include <algorithm>
#include <limits>

namespace game {

MsgSubscriptions LevelReward::Subscriptions() {
    return {
        Subscribe<SendType::TaskComplete, &LevelReward::OnTaskComplete>(this),
    };
}

void LevelReward::OnLevelStart() {
    // Registered at the first level start only; a second registration would be made at each later
    // level without this flag.
    if (!listening) {
        listening = true;
        Send::RegisterAll(Subscriptions());
    }
    tasksDone.clear();
    applied = false;
    PlayScore::Instance().OnLevelStart();
    ScoreMgr::Instance().SetScore(0);
}

void LevelReward::OnTaskComplete(const MsgOf<SendType::TaskComplete>& msg) {
    const int32_t id = msg.taskId;
    // A task reported twice is listed once, at its first place.
    if (std::find(tasksDone.begin(), tasksDone.end(), id) != tasksDone.end()) return;
    tasksDone.push_back(id);
}

const LevelResult& LevelReward::Apply(bool won) {
    if (applied) return last;
    // Set before paying, so an Apply call made by a listener while Pay runs cannot pay a second
    // time.
    applied = true;
    // One group: a kill while the reward is written leaves all of it or none (never the gold
    // paid and the game not counted, nor the stars kept without the gold of their win).
    LocalSave::Transaction("pay the level reward", [&] { last = Pay(won); });
    return last;
}

LevelResult LevelReward::Pay(bool won) {
    const PlayScore& play = PlayScore::Instance();
    LevelResult r;
    r.won = won;
    r.level = LevelMgr::Instance().Level();
    r.balloons = play.Balloons();
    r.shots = play.Shots();
    r.par = LevelPar::Of(r.level);
    r.knockouts = play.Knockouts();
    r.coins = play.Gold();
    r.playPoints = play.Points();
    LevelStars& stars = LevelStars::Instance();
    if (won) {
        r.stars = LevelStars::StarsFor(r.shots, r.par);
        r.newBestStars = stars.Record(r.level, r.stars);
    }
    // Read after Record, so a new best is included; after a loss it is the best kept from earlier
    // plays.
    r.bestStars = stars.Best(r.level);
    // 250 play points and 3 stars give 250 + 3 * 100 = 550.
    r.score = ClampedAdd(r.playPoints, r.stars * STAR_POINTS);
    ScoreMgr& scores = ScoreMgr::Instance();
    scores.SetScore(r.score);
    // Compared before SetBestScore overwrites the old value; an equal score is not a new best.
    r.newBest = r.score > scores.BestScore();
    if (r.newBest) scores.SetBestScore(r.score);
    r.bestScore = scores.BestScore();
    // A win with 30 coins pays 130, a loss with the same coins 30.
    r.gold = ClampedAdd(won ? WIN_GOLD : 0, r.coins);
    if (r.gold > 0) {
        CurrencyMgr& currency = CurrencyMgr::Instance();
        currency.SetGold(ClampedAdd(currency.Gold(), r.gold));
    }
    if (won) {
        r.exp = WIN_EXP;
        GradeMgr& grade = GradeMgr::Instance();
        grade.SetCurExp(ClampedAdd(grade.CurExp(), WIN_EXP));
    }
    TaskMgr& tasks = TaskMgr::Instance();
    tasks.TaskValueChange(TaskType::GameTimes, ClampedAdd(LocalSave::GetInt(TaskType::GameTimes, 0), 1));
    // Read after the experience has been added, so a grade change made by that step is counted.
    tasks.TaskValueChange(TaskType::GradeNum, GradeMgr::Instance().CurGrade());
    r.tasksDone = tasksDone; // with those the reward has just completed
    return r;
}

} // namespace game
