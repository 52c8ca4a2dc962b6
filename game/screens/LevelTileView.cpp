/*
 * Binds one tile clone to whichever level the list assigns. SetData and ClearData switch the tile
 * between shown and empty, and OnClick reports the current level through onPick. The level field
 * is the shared state: 0 means the tile stands for no level.
 */
#include "game/screens/LevelTileView.h"

#include "game/core/Util.h"

#include <string>

namespace game {
namespace {
const engine::Color kOther = engine::Color::White();
const engine::Color kCurrent(1.0f, 0.86f, 0.55f, 1);

// Calls SetActive only on a real change and accepts a null object.
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
} // namespace

// `clone` must not be null: it is used here without a test.
LevelTileView::LevelTileView(engine::GameObject* clone, Pick pick) : onPick(std::move(pick)) {
    itemGo = clone;
    btnClick = clone->GetComponent<engine::Button>();
    imgBack = clone->GetComponent<engine::Image>();
    txtLevel = Util::GetChildControl<engine::Text>(clone, "txtLevel");
    // The star objects count from 1, so index 0 binds "stars/s1/fill".
    for (int i = 0; i < 3; ++i)
        if (auto* t = Util::GetChildControl<engine::Transform>(clone, "stars/s" + std::to_string(i + 1) + "/fill"))
            starFill[i] = t->gameObject();
    if (engine::Button* b = btnClick.Get()) b->onClick.AddListener(this, &LevelTileView::OnClick);
}

LevelTileView::~LevelTileView() {
    if (engine::Button* b = btnClick.Get()) b->onClick.RemoveListener(this, &LevelTileView::OnClick);
}

void LevelTileView::SetData(int shownLevel, int stars, bool current) {
    level = shownLevel;
    SetShown(itemGo.Get(), true);
    if (engine::Text* t = txtLevel.Get()) t->text = std::to_string(level);
    if (engine::Image* back = imgBack.Get()) back->color = current ? kCurrent : kOther;
    // With 2 stars, fills 0 and 1 are shown and fill 2 is hidden.
    for (int i = 0; i < 3; ++i) SetShown(starFill[i].Get(), i < stars);
}

void LevelTileView::ClearData() {
    level = 0;
    SetShown(itemGo.Get(), false);
}

void LevelTileView::OnClick() {
    if (level > 0 && onPick) onPick(level);
}

} // namespace game
