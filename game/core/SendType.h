// The message types of the game's bus. Values are fixed (1 to 33, no 0); the comment of
// each value says what its payload holds, element by element.
#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class SendType : int32_t {
    TimeUpdate = 1,      ///< at least one element, ignored
    LoadingProgress = 2, ///< 0: float, scene load progress in [0, 1)
    SignChane = 3,       ///< unused
    GradeChange = 4,     ///< 0: int, new minus old grade; 1: int, new grade
    ExpChange = 5,  ///< 0: int, set minus old experience; 1: int, experience after carry; 2: int, needed next
    GoldChange = 6, ///< 0: int, new minus old gold; 1: int, new gold
    ScoreChange = 7,        ///< 0: int, new minus old score; 1: int, new score
    RoleChange = 8,         ///< unused
    SignDayChange = 9,      ///< 0: int, stored sign-in day count
    TryUnLockItem = 10,     ///< 0: int, shop item id
    UnLockItemSuccess = 11, ///< 0: ShopItemState after unlocking
    UseItemChange = 12,     ///< 0: int, id of the item now in use
    TaskComplete = 13,      ///< 0: int, task id
    TaskValueChange = 14,   ///< 0: TaskType whose stored value changed
    OnGameStart = 15,       ///< empty
    GetMovePos = 16,        ///< 0: Vector3, world position of the next move point
    MovePos = 17,           ///< ignored (one transform reference, or empty)
    FindEnemy = 18,         ///< 0: game object, a blocker of the current move point
    MoveCheck = 19,         ///< empty
    OnGameOver = 20,        ///< unused
    GetBullt = 21,          ///< unused
    OnBulltEnable = 22,     ///< 0: game object, the bullet just taken from the pool
    GetEnemy = 23,          ///< unused
    EnemyDead = 24,         ///< unused
    OnEnemyCreate = 25,     ///< empty
    ClearEnemyList = 26,    ///< empty
    GetTrapRotation = 27,   ///< 0: transform, the trap object a bullet hit
    FindPlayer = 28,        ///< 0: game object, a blocker of the current move point
    PlayerCollider = 29,    ///< unused
    RemoveEnemyList = 30,   ///< 0: transform, the enemy a bullet hit
    RemoveEnemy = 31,       ///< 0: transform, the enemy taken off the current move point
    RemoveTrap = 32,        ///< 0: transform, the fallen bridge piece
    PlayLevelUpFX = 33,     ///< empty
};

/// The value's name ("OnGameStart"), or its decimal number when it names no value.
std::string SendTypeName(SendType type);

} // namespace game
