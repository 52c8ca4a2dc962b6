// The level list: every level reached so far with its best stars, a page of kPerPage at a
// time (opened on the page of the level played), and the stars won over all of them.
// Tapping a level plays it: an earlier level is played again while the stored level stays;
// the level played already waiting is simply gone back to. Opened from the main window's
// menu.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/LevelTileView.h"
#include "game/windowkit/BaseWindowWrapper.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class LevelListWindow : public BaseWindowWrapper<LevelListWindow> {
    GAME_WINDOW(LevelListWindow)
public:
    static constexpr int kPerPage = 16;

    LevelListWindow() = default;
    /// A copy is a fresh window: its own creation step finds its controls.
    LevelListWindow(const LevelListWindow& other) : BaseWindowWrapper(other) {}
    ~LevelListWindow() override;

    /// One view per tile clone, in page order; reused, never removed.
    std::vector<std::unique_ptr<LevelTileView>> tiles;
    engine::Ref<engine::GameObject> tilePrefab;    ///< "BG/levels/level": the hidden tile template
    engine::Ref<engine::Transform> transListParent; ///< "BG/levels"
    engine::Ref<engine::Text> txtStars;            ///< "BG/stars/Text": "7 / 9"
    engine::Ref<engine::Text> txtPage;             ///< "BG/txtPage": "1 / 3"
    engine::Ref<engine::Button> btnPrev;           ///< "BG/btnPrev"
    engine::Ref<engine::Button> btnNext;           ///< "BG/btnNext"
    engine::Ref<engine::Button> btnClose;          ///< "btnClose"

    /// Levels the list shows: 1 to the stored level, and any level won past it.
    static int LevelsReached();
    /// Pages of kPerPage for `levels` levels (at least 1).
    static int PageCount(int levels);
    /// "7 / 9": stars won of the most the levels reached can give.
    static std::string StarsText(int stars, int levels);

    int page = 0; ///< zero-based page shown
    void ShowPage(int p);
    /// A tile was tapped: closes the list and plays `level`.
    void OnPick(int level);
    void OnPrevClick();
    void OnNextClick();
    void OnCloseClick();

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
};

} // namespace game
