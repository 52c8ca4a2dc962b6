/*
 * Keeps the running score of a level and queues pop-ups and coin flights until they are taken.
 * Hits arrive as direct OnBalloon calls, while shots and knock-outs come over the bus after the
 * first OnLevelStart has subscribed. Taking a queue empties it, so an entry goes to a single
 * taker.
 */
#include "game/battle/PlayScore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Send.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace game {
namespace {
template <class T> void Keep(std::vector<T>& list, T item) {
    // At 32 waiting items, the oldest makes room for the new one.
    if (list.size() >= PlayScore::kMostWaiting) list.erase(list.begin());
    list.push_back(item);
}
} // namespace

MsgSubscriptions PlayScore::Subscriptions() {
    return {
        Subscribe<SendType::OnBulltEnable, &PlayScore::OnShot>(this),
        Subscribe<SendType::RemoveEnemy, &PlayScore::OnRemoveEnemy>(this),
    };
}

void PlayScore::OnLevelStart() {
    if (!listening) {
        listening = true;
        Send::RegisterAll(Subscriptions());
    }
    points = shots = balloons = 0;
    combo = bestCombo = 0;
    lastHitTime = 0;
    knockedOut.clear();
    popups.clear();
    coins.clear();
}

int32_t PlayScore::HitPoints(int onCombo) {
    return kHitPoints * std::clamp(onCombo, 1, kMostCombo);
}

int32_t PlayScore::Gold() const {
    return Knockouts() * kKnockoutGold;
}

void PlayScore::Add(int32_t more) {
    // Compares before adding, so the sum cannot overflow; the score stops at the int32_t maximum.
    points = points > std::numeric_limits<int32_t>::max() - more ? std::numeric_limits<int32_t>::max() : points + more;
}

void PlayScore::OnBalloon(const engine::Vector3& at) {
    const float now = engine::Time::time();
    // Hits at 0, 0.8 and 1.5 seconds earn 10, 20 and 30 points; one at 3.0 comes too late and
    // starts again at 1.
    combo = combo > 0 && now - lastHitTime <= kComboSeconds ? std::min(combo + 1, kMostCombo) : 1;
    lastHitTime = now;
    bestCombo = std::max(bestCombo, combo);
    ++balloons;
    const int32_t earned = HitPoints(combo);
    Add(earned);
    Keep(popups, Popup{at, earned, combo});
}

void PlayScore::OnShot() {
    ++shots;
}

void PlayScore::OnRemoveEnemy(const MsgOf<SendType::RemoveEnemy>& msg) {
    const engine::Transform* root = msg.enemy.Get();
    if (!root) return;
    const engine::ObjectId id = root->gameObject()->Id();
    // A repeated message for the same root earns nothing. The list's size is also the knock-out
    // count from which Gold is worked out.
    if (std::find(knockedOut.begin(), knockedOut.end(), id) != knockedOut.end()) return;
    knockedOut.push_back(id);
    Add(kKnockoutPoints);
    Keep(coins, CoinFlight{root->position(), kKnockoutGold});
}

std::vector<PlayScore::Popup> PlayScore::TakePopups() {
    return std::exchange(popups, {});
}

std::vector<PlayScore::CoinFlight> PlayScore::TakeCoinFlights() {
    return std::exchange(coins, {});
}

} // namespace game
