/*
 * Unpacks a subscription into the type and listener that the bus instance takes; the list forms
 * call the single ones in list order, for removal too, not in reverse.
 */
#include "game/core/Send.h"

namespace game {

void Send::RegisterMsg(const MsgSubscription& subscription) {
    Instance().BaseRegisterMsg(subscription.type, subscription.listener);
}

void Send::UnregisterMsg(const MsgSubscription& subscription) {
    Instance().BaseUnregisterMsg(subscription.type, subscription.listener);
}

void Send::RegisterAll(const MsgSubscriptions& subscriptions) {
    for (const MsgSubscription& s : subscriptions) RegisterMsg(s);
}

void Send::UnregisterAll(const MsgSubscriptions& subscriptions) {
    for (const MsgSubscription& s : subscriptions) UnregisterMsg(s);
}

} // namespace game
