/*
 * Derives one day's state from SignMgr's stored count and its dayInterval, which must be computed
 * before a SignInfo is built because the constructor already reads it.
 */
#include "game/progress/SignInfo.h"

#include "game/progress/SignMgr.h"

namespace game {

SignInfo::SignInfo(std::shared_ptr<const RefSign> record) : refSign(std::move(record)) {
    Refresh();
}

void SignInfo::Refresh() {
    const SignMgr& mgr = SignMgr::Instance();
    int64_t day = refSign->Day;
    int64_t signedDays = mgr.SignDay();
    if (day <= signedDays)
        signState = SignState::Signed;
    else if (day == signedDays + 1 && mgr.dayInterval >= 1)
        signState = SignState::CanSign;
    else
        signState = SignState::SignLock;
}

} // namespace game
