/*
 * Keeps the overlay in step with the level by polling: each Refresh reads the managers and writes
 * what they say into the controls. Find has to run first, and OnLevelStart once for each level
 * before its frames. The one figure kept here between frames is the part walked, which only grows
 * during a level. A control that was not found is skipped.
 */
#include "game/screens/PlayHud.h"

#include "game/battle/GroundMgr.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/PlayScore.h"
#include "game/core/LevelMgr.h"
#include "game/core/PauseMgr.h"
#include "game/core/Util.h"
#include "game/progress/ClampedInt.h"
#include "game/progress/CurrencyMgr.h"
#include "game/screens/LevelReward.h"
#include "game/tables/GameText.h"

#include <algorithm>

namespace game {

void PlayHud::Find(engine::GameObject* window) {
    hint = Util::GetChildControl<engine::CanvasGroup>(window, "Hint");
    if (auto* t = Util::GetChildControl<engine::Transform>(window, "Menu")) menu = t->gameObject();
    txtLevel = Util::GetChildControl<engine::Text>(window, "Hud/Level");
    progress = Util::GetChildControl<engine::RectTransform>(window, "Hud/Progress/Fill");
    txtGold = Util::GetChildControl<engine::Text>(window, "Hud/Gold/Text");
    btnPause = Util::GetChildControl<engine::Button>(window, "Hud/BtnPause");
    txtScore = Util::GetChildControl<engine::Text>(window, "Hud/Score");
    popups.Find(window);
}

void PlayHud::OnLevelStart() {
    // Must be cleared before the Refresh below: ShowProgress keeps the larger of the old and new
    // value, so the last level's bar would stay.
    walked = 0;
    if (engine::CanvasGroup* h = hint.Get()) h->alpha = 1;
    popups.OnLevelStart();
    // Zero elapsed time draws the new level at once without taking anything off the hint.
    Refresh(0);
}

void PlayHud::Refresh(float unscaledDeltaTime) {
    const PlayerMgr& player = PlayerMgr::Instance();
    const bool waiting = PauseMgr::Instance().Holds(PauseReason::WaitingForStart);
    if (engine::GameObject* m = menu.Get(); m && m->activeSelf() != waiting) m->SetActive(waiting);
    // A frame of 0.15 s takes 0.15 / 0.6 = 0.25 off the alpha; the lower bound stops a long frame
    // from pushing it below 0.
    if (engine::CanvasGroup* h = hint.Get(); h && !waiting)
        h->alpha = std::max(0.0f, h->alpha - unscaledDeltaTime / kHintFadeSeconds);
    if (engine::Button* b = btnPause.Get()) {
        const bool playing = !waiting && player.player && !player.isGameOver;
        if (b->gameObject()->activeSelf() != playing) b->gameObject()->SetActive(playing);
    }
    if (engine::Text* t = txtLevel.Get()) t->text = LevelCaption(LevelMgr::Instance().Level());
    if (engine::Text* t = txtGold.Get()) t->text = std::to_string(GoldShown());
    if (engine::Text* t = txtScore.Get()) {
        // Under the menu while the level waits: shown from the first press on.
        if (t->gameObject()->activeSelf() == waiting) t->gameObject()->SetActive(!waiting);
        t->text = std::to_string(PlayScore::Instance().Points());
    }
    popups.Refresh(unscaledDeltaTime);
    ShowProgress();
}

void PlayHud::ShowProgress() {
    const PlayerMgr& player = PlayerMgr::Instance();
    const GroundMgr& ground = GroundMgr::Instance();
    // Taking the maximum keeps the bar from running backwards, also when TrackProgress answers 0.
    // Without a player the last value stays.
    if (player.player)
        walked = std::max(walked, TrackProgress(ground.movePosList, ground.currentPos, player.player->transform()->position()));
    if (engine::RectTransform* fill = progress.Get()) fill->anchorMax.x = walked;
}

// The knock-outs' coins are paid with the level's reward; until then the counter shows them
// on top of the stored gold from the knock-out on.
int32_t PlayHud::GoldShown() {
    // With 100 stored and 15 from knock-outs the counter shows 115; once the reward is paid the 15
    // must not be added a second time.
    const bool paid = LevelReward::Instance().Applied();
    return ClampedAdd(CurrencyMgr::Instance().Gold(), paid ? 0 : PlayScore::Instance().Gold());
}

std::string PlayHud::LevelCaption(int level) {
    return GameText::Format("hud.level", std::to_string(level));
}

// On a track with two segments of 10, a player 4 short of the last point gives (20 - 4) / 20 =
// 0.8. At 30 away, the way left is cut to the segment's 10, giving 0.5. The target must equal a
// track point exactly; if the point occurs twice, the first match from index 1 on counts.
float PlayHud::TrackProgress(const std::vector<engine::Vector3>& track, engine::Vector3 target, engine::Vector3 player) {
    if (track.size() < 2) return 0;
    float total = 0, upToTarget = 0;
    bool found = false;
    for (size_t i = 1; i < track.size(); ++i) {
        total += glm::distance(track[i - 1], track[i]);
        if (!found && track[i] == target) {
            upToTarget = total;
            found = true;
        }
    }
    // Past this check the target is known to stand at index 1 or later, so the search for k needs
    // no bound, and the division by total is never by zero.
    if (total <= 0 || !found) return 0; // still at the first move point (or off this track)
    // The way left is measured straight to the target, never more than its own segment.
    size_t k = 1;
    while (track[k] != target) ++k;
    const float segment = glm::distance(track[k - 1], track[k]);
    const float left = std::min(glm::distance(player, target), segment);
    return std::clamp((upToTarget - left) / total, 0.0f, 1.0f);
}

} // namespace game
