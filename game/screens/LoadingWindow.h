// The loading screen, shown while the tables and a level scene load. While it is open it
// listens for LoadingProgress and shows the value as a bar and a percentage.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MsgSubscription.h"
#include "game/windowkit/BaseWindowWrapper.h"

namespace game {

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
    GAME_WINDOW(LoadingWindow)
public:
    LoadingWindow() = default;
    /// A copy is a fresh window: its own creation step finds its controls.
    LoadingWindow(const LoadingWindow& other) : BaseWindowWrapper(other) {}

    /// Bus listener: element 0 is the load progress, a float from 0 to 1.
    void OnLoadingProgress(const MsgOf<SendType::LoadingProgress>& msg);
    /// The last progress received while open (0 before the first).
    float progress = 0;

    /// The bar's fill, stretched to the progress ("BG/Bar/Fill"), and the percentage ("BG/Percent").
    engine::Ref<engine::RectTransform> barFill;
    engine::Ref<engine::Text> txtPercent;

    /// A level loads behind it; the next level's start holds the game.
    bool PausesPlay() const override { return false; }

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    /// The bus subscriptions InitMsg registers and ClearMsg removes.
    MsgSubscriptions Subscriptions();

private:
    void ShowProgress(float value);
};

} // namespace game
