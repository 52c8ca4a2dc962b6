// The payload of each message of the bus, one struct per SendType: MsgOf<SendType::GoldChange>
// is what a GoldChange carries. A message without a payload struct here (SignChane,
// RoleChange, OnGameOver, GetBullt, GetEnemy, EnemyDead, PlayerCollider: none is ever
// sent) cannot be sent or listened to, and a sender or listener of the wrong struct does
// not compile. Fields keep the order in which the message has always carried them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/SendType.h"

#include <cstdint>

namespace game {

// The two enums that travel on the bus belong to higher subsystems (the shop, the task
// table); their underlying type is fixed, so declaring them here is enough.
enum class ShopItemState : int32_t;
enum class TaskType : int32_t;

/// The payload struct of message `T`; left undefined for a message that carries none.
template <SendType T> struct MsgOf;

/// Whether message `T` has a payload struct, and so can be sent and listened to.
template <SendType T>
concept SendableMsg = requires { sizeof(MsgOf<T>); };

template <> struct MsgOf<SendType::TimeUpdate> {
    int32_t value; ///< the receiver does nothing with it
};
template <> struct MsgOf<SendType::LoadingProgress> {
    float progress; ///< scene load progress, in [0, 1)
};
template <> struct MsgOf<SendType::GradeChange> {
    int32_t delta; ///< new minus old grade
    int32_t grade; ///< the new grade
};
template <> struct MsgOf<SendType::ExpChange> {
    int32_t delta;  ///< the value set minus the old experience
    int32_t exp;    ///< experience after a level-up carry
    int32_t maxExp; ///< experience needed for the next grade after that carry
};
template <> struct MsgOf<SendType::GoldChange> {
    int32_t delta; ///< new minus old gold
    int32_t gold;  ///< the new gold
};
template <> struct MsgOf<SendType::ScoreChange> {
    int32_t delta; ///< new minus old score
    int32_t score; ///< the new score
};
template <> struct MsgOf<SendType::SignDayChange> {
    int32_t signDay; ///< the stored sign-in day count, read back after the change
};
template <> struct MsgOf<SendType::TryUnLockItem> {
    int32_t itemId; ///< shop item id
};
template <> struct MsgOf<SendType::UnLockItemSuccess> {
    ShopItemState state; ///< the item's state after unlocking
};
template <> struct MsgOf<SendType::UseItemChange> {
    int32_t itemId; ///< id of the item now in use
};
template <> struct MsgOf<SendType::TaskComplete> {
    int32_t taskId;
};
template <> struct MsgOf<SendType::TaskValueChange> {
    TaskType taskType; ///< the task type whose stored value changed
};
template <> struct MsgOf<SendType::OnGameStart> {};
template <> struct MsgOf<SendType::GetMovePos> {
    engine::Vector3 position; ///< world position of the next move point
};
template <> struct MsgOf<SendType::MovePos> {
    /// The move point the delay routine waited on, none from MoveCheck; the receiver ignores it.
    engine::Ref<engine::Transform> movePoint;
};
template <> struct MsgOf<SendType::FindEnemy> {
    engine::Ref<engine::GameObject> blocker; ///< an enemy root or a trap part of the current move point
};
template <> struct MsgOf<SendType::MoveCheck> {};
template <> struct MsgOf<SendType::OnBulltEnable> {
    engine::Ref<engine::GameObject> bullt; ///< the bullet just taken from the pool
};
template <> struct MsgOf<SendType::OnEnemyCreate> {};
template <> struct MsgOf<SendType::ClearEnemyList> {};
template <> struct MsgOf<SendType::GetTrapRotation> {
    engine::Ref<engine::Transform> trap; ///< the trap object a bullet hit
};
template <> struct MsgOf<SendType::FindPlayer> {
    engine::Ref<engine::GameObject> blocker; ///< an enemy root or a trap part of the current move point
};
template <> struct MsgOf<SendType::RemoveEnemyList> {
    engine::Ref<engine::Transform> enemy; ///< the enemy a bullet hit
};
template <> struct MsgOf<SendType::RemoveEnemy> {
    engine::Ref<engine::Transform> enemy; ///< the enemy taken off the current move point
};
template <> struct MsgOf<SendType::RemoveTrap> {
    engine::Ref<engine::Transform> part; ///< the fallen bridge piece
};
template <> struct MsgOf<SendType::PlayLevelUpFX> {};

} // namespace game
