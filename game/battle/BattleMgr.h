// Holds the battle state. Nothing reads it yet; the state machine sets Game when a
// battle starts.
#pragma once

#include "game/battle/BattleState.h"
#include "game/core/Singleton.h"

namespace game {

class BattleMgr : public Singleton<BattleMgr> {
public:
    BattleState state = BattleState::Wait;

    void Init() {}
    void Clear() {}
    void StartBattle() { state = BattleState::Game; }
};

} // namespace game
