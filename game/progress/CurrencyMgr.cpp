#include "game/progress/CurrencyMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/Send.h"
#include "game/core/StoreMirror.h"
#include "game/progress/ClampedInt.h"

namespace game {

CurrencyMgr::CurrencyMgr() { StoreMirror::Add(&CurrencyMgr::Snapshot); }

void CurrencyMgr::Init() {
    m_gold = LocalSave::GetInt(GOLD, 0);
}

StoreMirror::Restore CurrencyMgr::Snapshot() {
    if (!HasInstance()) return {};
    return [gold = Instance().m_gold] {
        if (HasInstance()) Instance().m_gold = gold;
    };
}

void CurrencyMgr::SetGold(int32_t v) {
    int32_t old = m_gold;
    // A refused write puts m_gold back (see StoreMirror); the message tells what is held.
    LocalSave::Transaction("change the gold", [&] {
        m_gold = v;
        LocalSave::SetInt(GOLD, v);
    });
    Send::SendMsg<SendType::GoldChange>({ClampedSub(m_gold, old), m_gold});
}

} // namespace game
