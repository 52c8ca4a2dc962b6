/*
 * Turns a message type into readable text by using its numeric value as an index into a fixed
 * table, with the number itself as the fallback.
 */
#include "game/core/SendType.h"

#include <array>
#include <string_view>

namespace game {
namespace {
// The position is the enum value, so the order must follow SendType exactly. Slot 0 is a filler
// because the values start at 1, which makes 34 entries for 33 types. A new type needs both its
// name here and a larger size: too many names fail to compile, but too few leave empty strings at
// the end without an error.
constexpr std::array<std::string_view, 34> kNames = {"",
                                                     "TimeUpdate",
                                                     "LoadingProgress",
                                                     "SignChane",
                                                     "GradeChange",
                                                     "ExpChange",
                                                     "GoldChange",
                                                     "ScoreChange",
                                                     "RoleChange",
                                                     "SignDayChange",
                                                     "TryUnLockItem",
                                                     "UnLockItemSuccess",
                                                     "UseItemChange",
                                                     "TaskComplete",
                                                     "TaskValueChange",
                                                     "OnGameStart",
                                                     "GetMovePos",
                                                     "MovePos",
                                                     "FindEnemy",
                                                     "MoveCheck",
                                                     "OnGameOver",
                                                     "GetBullt",
                                                     "OnBulltEnable",
                                                     "GetEnemy",
                                                     "EnemyDead",
                                                     "OnEnemyCreate",
                                                     "ClearEnemyList",
                                                     "GetTrapRotation",
                                                     "FindPlayer",
                                                     "PlayerCollider",
                                                     "RemoveEnemyList",
                                                     "RemoveEnemy",
                                                     "RemoveTrap",
                                                     "PlayLevelUpFX"};
} // namespace

std::string SendTypeName(SendType type) {
    auto v = static_cast<int32_t>(type);
    // The size is cast to signed so that a negative value compares as negative and fails the first
    // test. 15 gives "OnGameStart" and 33 gives "PlayLevelUpFX", while 0, 34 and -1 give "0", "34"
    // and "-1".
    if (v >= 1 && v < static_cast<int32_t>(kNames.size())) return std::string(kNames[static_cast<size_t>(v)]);
    return std::to_string(v);
}

} // namespace game
