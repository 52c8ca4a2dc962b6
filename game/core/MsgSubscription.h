// A listener's bus subscriptions, written once and read both when it registers (InitMsg)
// and when it leaves (ClearMsg), so that the two lists can never drift apart.
#pragma once

#include "game/core/BroadcastCallBack.h"
#include "game/core/SendType.h"

#include <vector>

namespace game {

struct MsgSubscription {
    SendType type;
    BroadcastCallBack listener;
};

using MsgSubscriptions = std::vector<MsgSubscription>;

} // namespace game
