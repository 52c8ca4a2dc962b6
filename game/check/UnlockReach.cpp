/*
 * Works out upper bounds for what a level can give and holds the unlock conditions of the loaded
 * tables against them. MostOf turns a level's length and enemy count into a LevelMost; a list of
 * these goes to Unreachable, which tests the tasks first and then the shop items. Both passes use
 * TaskProblem, where an empty string means the task can be met. The task, shop and sign-in tables
 * must be loaded beforehand, as they are read from static caches.
 */
#include "game/check/UnlockReach.h"

#include "game/battle/PlayScore.h"
#include "game/progress/ClampedInt.h"
#include "game/progress/LevelStars.h"
#include "game/screens/LevelReward.h"
#include "game/tables/RefShop.h"
#include "game/tables/RefSign.h"
#include "game/tables/RefTask.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
// The member pointer picks the field to compare; an empty list gives 0.
int32_t Best(const std::vector<LevelMost>& levels, int32_t LevelMost::*field) {
    int32_t best = 0;
    for (const LevelMost& m : levels) best = std::max(best, m.*field);
    return best;
}
} // namespace

LevelMost UnlockReach::MostOf(int level, float seconds, float shotSeconds, int enemies) {
    // The extra one is the shot at time zero: 10 seconds at 3 seconds a shot gives 3 + 1 = 4. The
    // lower bound on the interval prevents a division by zero.
    const int32_t shots = static_cast<int32_t>(std::floor(seconds / std::max(shotSeconds, 1e-3f))) + 1;
    LevelMost most;
    most.level = level;
    // Summed in 64 bits and then capped, so a very long level cannot wrap to a negative score.
    int64_t score = int64_t{shots} * PlayScore::HitPoints(PlayScore::kMostCombo) +
                    int64_t{enemies} * PlayScore::kKnockoutPoints + int64_t{LevelStars::kMaxStars} * LevelReward::STAR_POINTS;
    most.score = static_cast<int32_t>(std::min<int64_t>(score, INT32_MAX));
    most.gold = ClampedAdd(LevelReward::WIN_GOLD, enemies * PlayScore::kKnockoutGold);
    most.exp = LevelReward::WIN_EXP;
    return most;
}

// Days are signed one a day, each day of the table once.
std::string UnlockReach::TaskProblem(int32_t taskId, const std::vector<LevelMost>& levels) {
    const std::shared_ptr<const RefTask> task = RefTask::cacheMap.Find(taskId);
    const std::string name = "task " + std::to_string(taskId);
    if (!task) return name + ": not in the task table";
    const int32_t need = task->Condition;
    // A condition of zero or less is met from the start, whatever its type.
    if (need <= 0) return "";
    switch (task->TaskType) {
    case TaskType::BestScore: {
        const int32_t most = Best(levels, &LevelMost::score);
        if (need <= most) return "";
        return name + ": a best score of " + std::to_string(need) + ", but a level gives at most " + std::to_string(most);
    }
    case TaskType::SignInDay: {
        const int32_t days = static_cast<int32_t>(RefSign::cacheMap.Count());
        if (need <= days) return "";
        return name + ": " + std::to_string(need) + " days signed, but the sign-in has " + std::to_string(days);
    }
    case TaskType::GradeNum:
        // Experience adds up over repeated wins, so one level that gives some is enough for any
        // grade.
        if (Best(levels, &LevelMost::exp) > 0 || need <= 1) return "";
        return name + ": grade " + std::to_string(need) + ", but no level gives experience";
    case TaskType::GameTimes:
        if (!levels.empty()) return "";
        return name + ": " + std::to_string(need) + " games, but there is no level";
    case TaskType::Nothing:
    case TaskType::ReliveTimes:
    default: return name + ": nothing in play counts its value";
    }
}

std::vector<std::string> UnlockReach::Unreachable(const std::vector<LevelMost>& levels) {
    std::vector<std::string> lines;
    for (const auto& [id, task] : RefTask::cacheMap)
        if (std::string why = TaskProblem(id, levels); !why.empty()) lines.push_back(why);
    int64_t signGold = 0;
    for (const auto& [day, sign] : RefSign::cacheMap) signGold += sign->RewardNum;
    const bool goldPilesUp = Best(levels, &LevelMost::gold) > 0;
    for (const auto& [id, item] : RefShop::cacheMap) {
        const std::string name = "item " + std::to_string(id);
        // Without gold from levels, the sign-in rewards are the ceiling: if they sum to 300, a
        // price of 300 passes and 301 is reported.
        if (item->UnLockType == UnLockType::Gold && !goldPilesUp && item->Param > signGold)
            lines.push_back(name + ": " + std::to_string(item->Param) + " gold, but no level pays gold");
        if (item->UnLockType == UnLockType::Task && !TaskProblem(item->Param, levels).empty())
            lines.push_back(name + ": its task cannot be done (" + TaskProblem(item->Param, levels) + ")");
    }
    return lines;
}

} // namespace game
