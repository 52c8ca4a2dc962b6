/*
 * Pages through the levels with a fixed set of tiles: InitCtrl clones them once, and ShowPage
 * binds the same tiles to other levels when the page changes. Opening and both arrows go through
 * ShowPage, which works out the level count, stars and arrow visibility afresh. A tap runs from a
 * tile through the callback it got at creation to OnPick, which closes the window before it deals
 * with the level.
 */
#include "game/screens/LevelListWindow.h"

#include "engine/core/Object.h"
#include "game/core/LevelMgr.h"
#include "game/core/PauseMgr.h"
#include "game/core/Util.h"
#include "game/progress/LevelStars.h"

#include <algorithm>

namespace game {

LevelListWindow::~LevelListWindow() = default;

void LevelListWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "btnClose");
    btnPrev = Util::GetChildControl<engine::Button>(gameObject(), "BG/btnPrev");
    btnNext = Util::GetChildControl<engine::Button>(gameObject(), "BG/btnNext");
    txtPage = Util::GetChildControl<engine::Text>(gameObject(), "BG/txtPage");
    txtStars = Util::GetChildControl<engine::Text>(gameObject(), "BG/stars/Text");
    transListParent = Util::GetChildControl<engine::Transform>(gameObject(), "BG/levels");
    engine::Transform* prefab = Util::GetChildControl<engine::Transform>(gameObject(), "BG/levels/level");
    // Without a template or a parent, tiles stays empty; ShowPage loops over tiles.size(), so it
    // still fills in the texts and arrows.
    if (!prefab || !transListParent) return;
    tilePrefab = prefab->gameObject();
    tilePrefab->SetActive(false);
    for (int i = 0; i < kPerPage; ++i) {
        engine::GameObject* clone = engine::Object::Instantiate(tilePrefab.Get(), transListParent.Get());
        // The window owns the tiles, so the captured `this` is valid for as long as a tile can
        // call back.
        tiles.push_back(std::make_unique<LevelTileView>(clone, [this](int level) { OnPick(level); }));
    }
}

// With a stored level of 5 and stars on level 7 the list reaches 7; the 1 keeps the first level
// listed when nothing has been stored or won.
int LevelListWindow::LevelsReached() {
    return std::max({1, LevelMgr::Instance().StoredLevel(), LevelStars::Instance().HighestStarred()});
}

// Rounds up: 16 levels give 31 / 16 = 1 page, 17 give 32 / 16 = 2, and 0 levels are raised to 1
// page.
int LevelListWindow::PageCount(int levels) {
    return std::max(1, (levels + kPerPage - 1) / kPerPage);
}

std::string LevelListWindow::StarsText(int stars, int levels) {
    return std::to_string(stars) + " / " + std::to_string(levels * LevelStars::kMaxStars);
}

void LevelListWindow::OnPreOpen() {
    // Levels count from 1 and pages from 0, hence the - 1: level 16 opens page 0, level 17 page 1.
    ShowPage((LevelMgr::Instance().Level() - 1) / kPerPage);
}

void LevelListWindow::ShowPage(int p) {
    const int levels = LevelsReached();
    const int pages = PageCount(levels);
    // The clamped value is what is kept, so the arrow handlers can pass page - 1 or page + 1
    // unchecked.
    page = std::clamp(p, 0, pages - 1);
    const LevelStars& stars = LevelStars::Instance();
    const int played = LevelMgr::Instance().Level();
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        // On page 1 the first tile shows 1 * 16 + 0 + 1 = level 17.
        const int level = page * kPerPage + i + 1;
        // Tiles past the last level are cleared, or a short last page would keep levels of the
        // page shown before.
        if (level <= levels) tiles[static_cast<size_t>(i)]->SetData(level, stars.Best(level), level == played);
        else tiles[static_cast<size_t>(i)]->ClearData();
    }
    if (engine::Text* t = txtPage.Get()) t->text = std::to_string(page + 1) + " / " + std::to_string(pages);
    if (engine::Text* t = txtStars.Get()) t->text = StarsText(stars.Total(), levels);
    if (engine::Button* b = btnPrev.Get()) b->gameObject()->SetActive(page > 0);
    if (engine::Button* b = btnNext.Get()) b->gameObject()->SetActive(page + 1 < pages);
}

// The level waiting below the list is gone back to as it is; any other level is loaded and
// waits, like every level start, for the player's first press.
void LevelListWindow::OnPick(int level) {
    WindowMgr::Instance().CloseWindow<LevelListWindow>();
    LevelMgr& levels = LevelMgr::Instance();
    if (level == levels.Level()) return;
    // The hold is taken before Replay, so it is already in place when the level starts to load.
    PauseMgr::Instance().Hold(PauseReason::WaitingForStart);
    levels.Replay(level);
}

void LevelListWindow::OnPrevClick() {
    ShowPage(page - 1);
}

void LevelListWindow::OnNextClick() {
    ShowPage(page + 1);
}

void LevelListWindow::OnCloseClick() {
    WindowMgr::Instance().CloseWindow<LevelListWindow>();
}

void LevelListWindow::InitMsg() {
    if (engine::Button* b = btnClose.Get()) b->onClick.AddListener(this, &LevelListWindow::OnCloseClick);
    if (engine::Button* b = btnPrev.Get()) b->onClick.AddListener(this, &LevelListWindow::OnPrevClick);
    if (engine::Button* b = btnNext.Get()) b->onClick.AddListener(this, &LevelListWindow::OnNextClick);
}

// Mirrors InitMsg: a button added there needs its removal here.
void LevelListWindow::ClearMsg() {
    if (engine::Button* b = btnClose.Get()) b->onClick.RemoveListener(this, &LevelListWindow::OnCloseClick);
    if (engine::Button* b = btnPrev.Get()) b->onClick.RemoveListener(this, &LevelListWindow::OnPrevClick);
    if (engine::Button* b = btnNext.Get()) b->onClick.RemoveListener(this, &LevelListWindow::OnNextClick);
}

} // namespace game
