/*
 * Keeps the gold in memory and in the save together: SetGold updates both before sending, so
 * listeners read the new amount.
 */
#include "game/progress/CurrencyMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/Send.h"
#include "game/progress/ClampedInt.h"

namespace game {

void CurrencyMgr::Init() {
    m_gold = LocalSave::GetInt(GOLD, 0);
}

void CurrencyMgr::SetGold(int32_t v) {
    int32_t old = m_gold;
    m_gold = v;
    LocalSave::SetInt(GOLD, v);
    Send::SendMsg(SendType::GoldChange, {ClampedSub(v, old), m_gold});
}

} // namespace game
