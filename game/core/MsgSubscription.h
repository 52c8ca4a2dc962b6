// A listener's bus subscriptions, written once as a list (its Subscriptions()) and read both
// when it registers (InitMsg) and when it leaves (ClearMsg), so that the two can never drift
// apart. Subscribe binds a message type to an operation that takes that message's payload.
//
//   MsgSubscriptions GroundMgr::Subscriptions() {
//       return {Subscribe<SendType::OnGameStart, &GroundMgr::OnGameStart>(this), ...};
//   }
#pragma once

#include "game/core/BroadcastCallBack.h"
#include "game/core/MsgOf.h"
#include "game/core/SendType.h"

#include <type_traits>
#include <vector>

namespace game {

struct MsgSubscription {
    SendType type;
    BroadcastCallBack listener;
};

using MsgSubscriptions = std::vector<MsgSubscription>;

/// `receiver->*Method` listening to message T; Method takes `const MsgOf<T>&`, or nothing
/// when it ignores the payload. Another payload struct does not compile.
template <SendType T, auto Method, class R>
requires SendableMsg<T> && (std::is_invocable_v<decltype(Method), R*, const MsgOf<T>&> ||
                            std::is_invocable_v<decltype(Method), R*>)
MsgSubscription Subscribe(R* receiver) {
    return {T, BroadcastCallBack::Of<MsgOf<T>, Method>(receiver)};
}

/// A free function listening to message T, with its payload or without.
template <SendType T>
requires SendableMsg<T> MsgSubscription Subscribe(void (*function)(const MsgOf<T>&)) {
    return {T, BroadcastCallBack::Of<MsgOf<T>>(function)};
}
template <SendType T>
requires SendableMsg<T> MsgSubscription Subscribe(void (*function)()) {
    return {T, BroadcastCallBack::Of(function)};
}

} // namespace game
