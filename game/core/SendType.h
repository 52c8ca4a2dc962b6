// The message types of the game's bus. Values are fixed (1 to 33, no 0); what each one
// carries is its payload struct in MsgOf.h. Those marked unused are never sent.
#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class SendType : int32_t {
    TimeUpdate = 1,
    LoadingProgress = 2,
    SignChane = 3,       ///< unused
    GradeChange = 4,
    ExpChange = 5,
    GoldChange = 6,
    ScoreChange = 7,
    RoleChange = 8,         ///< unused
    SignDayChange = 9,
    TryUnLockItem = 10,
    UnLockItemSuccess = 11,
    UseItemChange = 12,
    TaskComplete = 13,
    TaskValueChange = 14,
    OnGameStart = 15,
    GetMovePos = 16,
    MovePos = 17,
    FindEnemy = 18,
    MoveCheck = 19,
    OnGameOver = 20,        ///< unused
    GetBullt = 21,          ///< unused
    OnBulltEnable = 22,
    GetEnemy = 23,          ///< unused
    EnemyDead = 24,         ///< unused
    OnEnemyCreate = 25,
    ClearEnemyList = 26,
    GetTrapRotation = 27,
    FindPlayer = 28,
    PlayerCollider = 29,    ///< unused
    RemoveEnemyList = 30,
    RemoveEnemy = 31,
    RemoveTrap = 32,
    PlayLevelUpFX = 33,
};

/// The value's name ("OnGameStart"), or its decimal number when it names no value.
std::string SendTypeName(SendType type);

} // namespace game
