// State of one day of the daily sign-in: its record and whether it is signed, can be
// signed now, or waits.
#pragma once

#include "game/progress/SignState.h"
#include "game/tables/RefSign.h"

#include <memory>

namespace game {

class SignInfo {
public:
    /// Stores the record and computes the state.
    explicit SignInfo(std::shared_ptr<const RefSign> record);

    /// Day d with s days signed and i days since the last sign-in: Signed when d <= s;
    /// CanSign when d = s + 1 and i >= 1; SignLock otherwise.
    void Refresh();

    std::shared_ptr<const RefSign> refSign;
    SignState signState = SignState::SignLock;
};

} // namespace game
