// The game's one message bus, keyed by SendType. Managers and windows report events
// here instead of calling each other. Each message carries its own payload struct
// (MsgOf.h); listeners subscribe through a Subscriptions() list (MsgSubscription.h).
//
//   Send::RegisterAll(Subscriptions());
//   Send::SendMsg<SendType::GoldChange>({delta, gold});
//   Send::SendMsg<SendType::MoveCheck>();
#pragma once

#include "game/core/BaseSend.h"
#include "game/core/MsgOf.h"
#include "game/core/MsgSubscription.h"
#include "game/core/SendType.h"

namespace game {

class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(const MsgSubscription& subscription);
    static void UnregisterMsg(const MsgSubscription& subscription);
    /// Registers (removes) each subscription of the list, in its order.
    static void RegisterAll(const MsgSubscriptions& subscriptions);
    static void UnregisterAll(const MsgSubscriptions& subscriptions);
    /// Delivers `msg` to every listener of `T` before returning; a message without
    /// payload fields is sent with no argument.
    template <SendType T>
    requires SendableMsg<T>
    static void SendMsg(const MsgOf<T>& msg = {}) {
        Instance().BaseSendMsg(T, &msg);
    }

private:
    friend class Singleton<Send>;
    Send() = default;
};

} // namespace game
