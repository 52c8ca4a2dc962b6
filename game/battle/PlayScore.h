// The score of the level being played, as it is earned: 10 points for each balloon a shot
// hangs on an enemy, a trap switch or scenery, times the combo (hits in quick succession:
// each hit within kComboSeconds of game time of the one before adds one to it, up to
// kMostCombo), and 25 points with 5 coins for each enemy knocked off its move point, by a
// trap or lifted away. The shots fired are counted for the stars. The screens take the
// floating figures and flying coins from here; the level's reward pays the coins.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/core/MsgSubscription.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <vector>

namespace game {

class PlayScore : public Singleton<PlayScore> {
public:
    static constexpr int32_t kHitPoints = 10;
    /// Game seconds within which a hit goes on the combo of the hit before it.
    static constexpr float kComboSeconds = 1.0f;
    /// The highest combo: the most a hit can be multiplied by.
    static constexpr int kMostCombo = 4;
    static constexpr int32_t kKnockoutPoints = 25;
    static constexpr int32_t kKnockoutGold = 5;
    /// Figures and coins kept for the screens at most (a run with nothing showing them
    /// keeps only the latest).
    static constexpr size_t kMostWaiting = 32;

    /// A hit's figure, to float up from where the balloon was hung.
    struct Popup {
        engine::Vector3 at{0, 0, 0};
        int32_t points = 0;
        int combo = 1;
    };
    /// Coins to fly from a knocked-out enemy to the gold counter.
    struct CoinFlight {
        engine::Vector3 at{0, 0, 0};
        int32_t gold = 0;
    };

    /// A level has been set up: nothing earned yet. Listens to the shots and knock-outs
    /// from the first call on.
    void OnLevelStart();
    /// A balloon has been hung at `at` (the battle calls it once per balloon counted).
    void OnBalloon(const engine::Vector3& at);
    /// Bus listener of OnBulltEnable: one shot fired.
    void OnShot();
    /// Bus listener of RemoveEnemy (the enemy root): an enemy is off
    /// its move point; counted once per enemy.
    void OnRemoveEnemy(const MsgOf<SendType::RemoveEnemy>& msg);

    /// Points of a hit on a combo of `combo` hits.
    static int32_t HitPoints(int combo);

    int32_t Points() const { return points; }
    int32_t Shots() const { return shots; }
    int32_t Balloons() const { return balloons; }
    int32_t Knockouts() const { return static_cast<int32_t>(knockedOut.size()); }
    /// Coins earned by knock-outs this level.
    int32_t Gold() const;
    /// The combo of the last hit (0 before the first).
    int Combo() const { return combo; }
    /// The longest combo of the level.
    int BestCombo() const { return bestCombo; }

    /// The figures and coin flights earned since the last call, oldest first.
    std::vector<Popup> TakePopups();
    std::vector<CoinFlight> TakeCoinFlights();

private:
    /// What this listens to on the bus, registered and removed as one list.
    MsgSubscriptions Subscriptions();
    void Add(int32_t more);

    bool listening = false;
    int32_t points = 0;
    int32_t shots = 0;
    int32_t balloons = 0;
    int combo = 0;
    int bestCombo = 0;
    float lastHitTime = 0;
    std::vector<engine::ObjectId> knockedOut; // few per level: a list will do
    std::vector<Popup> popups;
    std::vector<CoinFlight> coins;
};

} // namespace game
