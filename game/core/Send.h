// The game's one message bus, keyed by SendType. Managers and windows report events
// here instead of calling each other.
//
//   Send::RegisterMsg(SendType::OnGameStart, BroadcastCallBack::Of<&InstantiateMgr::OnGameStart>(this));
//   Send::SendMsg(SendType::GoldChange, {delta, gold});
#pragma once

#include "game/core/BaseSend.h"
#include "game/core/MsgSubscription.h"
#include "game/core/SendType.h"

#include <initializer_list>

namespace game {

class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(SendType type, const BroadcastCallBack& listener);
    static void UnregisterMsg(SendType type, const BroadcastCallBack& listener);
    /// Registers (removes) each subscription of the list, in its order.
    static void RegisterAll(const MsgSubscriptions& subscriptions);
    static void UnregisterAll(const MsgSubscriptions& subscriptions);
    /// Delivers the payload (possibly empty) to every listener of `type` before returning.
    static void SendMsg(SendType type, std::initializer_list<MsgValue> payload = {});
    static void SendMsg(SendType type, const MsgPayload& payload);

private:
    friend class Singleton<Send>;
    Send() = default;
};

} // namespace game
