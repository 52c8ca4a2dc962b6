/*
 * Static front of the message bus: each call goes to the single instance's base methods, and the
 * list forms repeat the single form in list order.
 */
#include "game/core/Send.h"

namespace game {

void Send::RegisterMsg(SendType type, const BroadcastCallBack& listener) {
    Instance().BaseRegisterMsg(type, listener);
}

void Send::UnregisterMsg(SendType type, const BroadcastCallBack& listener) {
    Instance().BaseUnregisterMsg(type, listener);
}

void Send::RegisterAll(const MsgSubscriptions& subscriptions) {
    for (const MsgSubscription& s : subscriptions) RegisterMsg(s.type, s.listener);
}

void Send::UnregisterAll(const MsgSubscriptions& subscriptions) {
    for (const MsgSubscription& s : subscriptions) UnregisterMsg(s.type, s.listener);
}

// The span only views the braced list, whose elements die with the caller's expression, so
// listeners must not keep it.
void Send::SendMsg(SendType type, std::initializer_list<MsgValue> payload) {
    Instance().BaseSendMsg(type, MsgPayload(std::span<const MsgValue>(payload.begin(), payload.size())));
}

void Send::SendMsg(SendType type, const MsgPayload& payload) {
    Instance().BaseSendMsg(type, payload);
}

} // namespace game
