#include "game/battle/TriggerProxy.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/battle/EnemyRoot.h"
#include "game/battle/GroundMgr.h"

namespace game {

void TriggerProxy::OnTriggerEnter(engine::Collider* other) {
    if (triggerEnter.HasListeners()) triggerEnter(other);
    RegisterBlocker(other);
}

void TriggerProxy::OnTriggerExit(engine::Collider* other) {
    if (triggerExit.HasListeners()) triggerExit(other);
}

void TriggerProxy::FindEnemy(engine::Transform* t) {
    enemy = EnemyRoot::Find(t);
}

// An enemy gone limp (a trap knocked it out, or a bullet stopped it) is out of the fight for
// good. Knocked or dragged into a later move point's volume it would otherwise block that point,
// lying where nobody can aim at it (behind the player, on the ground), and the level could
// never go on.
bool TriggerProxy::OutOfTheFight(const engine::Transform& root) {
    const engine::Animator* animator = root.gameObject()->GetComponent<engine::Animator>();
    return animator && !animator->enabled();
}

// Only a relay standing at a recorded move-point position changes anything here: the
// move points themselves, while a level's track is set up.
void TriggerProxy::RegisterBlocker(engine::Collider* other) {
    if (!other || !EnemyRoot::OnEnemyLayer(other->gameObject())) return;
    FindEnemy(other->transform());
    engine::Transform* root = enemy.Get();
    if (!root || OutOfTheFight(*root)) return;
    MovePosDic::Blockers* blockers = GroundMgr::Instance().movePosDic.Find(transform()->position());
    if (blockers && !MovePosDic::Contains(*blockers, root->gameObject()))
        blockers->emplace_back(root->gameObject());
}

} // namespace game
