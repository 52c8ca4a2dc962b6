/*
 * Turns LoadingProgress messages into a bar length and a percentage. Both the reset on opening and
 * the messages end in ShowProgress, which limits the value before drawing it. InitMsg and ClearMsg
 * build their list from the same Subscriptions, so what is registered is also what is removed.
 */
#include "game/screens/LoadingWindow.h"

#include "game/core/Send.h"
#include "game/core/Util.h"
#include "game/tables/GameText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void LoadingWindow::InitCtrl() {
    barFill = Util::GetChildControl<engine::RectTransform>(gameObject(), "BG/Bar/Fill");
    txtPercent = Util::GetChildControl<engine::Text>(gameObject(), "BG/Percent");
}

// Each load starts from an empty bar; the first message of the load fills it in.
void LoadingWindow::OnPreOpen() {
    ShowProgress(0);
}

MsgSubscriptions LoadingWindow::Subscriptions() {
    return {
        Subscribe<SendType::LoadingProgress, &LoadingWindow::OnLoadingProgress>(this),
    };
}

void LoadingWindow::InitMsg() {
    Send::RegisterAll(Subscriptions());
}

void LoadingWindow::ClearMsg() {
    Send::UnregisterAll(Subscriptions());
}

void LoadingWindow::OnLoadingProgress(const MsgOf<SendType::LoadingProgress>& msg) {
    ShowProgress(msg.progress);
}

void LoadingWindow::ShowProgress(float value) {
    progress = value >= 0 ? std::min(value, 1.0f) : 0.0f; // NaN shows as 0
    // The right anchor is a fraction of the parent's width, so 0.5 ends the fill halfway.
    if (engine::RectTransform* fill = barFill.Get()) fill->anchorMax.x = progress;
    // Rounded down, so 0.999 shows 99 and 100 appears only at full progress.
    if (engine::Text* percent = txtPercent.Get())
        percent->text = GameText::Format("loading.progress", std::to_string(static_cast<int>(std::floor(progress * 100))));
}

} // namespace game
