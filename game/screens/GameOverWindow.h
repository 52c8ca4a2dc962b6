// The result of a level and one button: "Next" after a win (the level goes up and the
// next level's scene loads) or "Restart" after a loss (the same level loads again).
// The player fills it with OnGameOver before the state machine opens it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/windows/BaseWindowWrapper.h"

namespace game {

class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
    GAME_WINDOW(GameOverWindow)
public:
    GameOverWindow() = default;
    /// A copy is a fresh window: its own creation step finds its controls.
    GameOverWindow(const GameOverWindow& other) : BaseWindowWrapper(other) {}

    engine::Ref<engine::Button> btnGameOver; ///< "BG/BtnGO"
    engine::Ref<engine::Text> txtGameOver;   ///< "BG/BtnGO/Text": the caption, which also picks the action
    engine::Ref<engine::Text> txtTitle;      ///< "BG/Title"
    engine::Ref<engine::Image> imgSmile;     ///< "BG/ImgSmile", shown after a win
    engine::Ref<engine::Image> imgCry;       ///< "BG/ImgCry", shown after a loss

    /// Fills caption, title and face for a win or a loss.
    void OnGameOver(bool isSuccess);
    /// The button's click listener: closes the window, then goes on ("Next") or retries ("Restart").
    void OnButtonClick();

protected:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
};

} // namespace game
