// One level of the level list, bound to a clone of the list's tile template: the level's
// number and its best stars, the level being played marked. Tapping it asks the list to
// play that level.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>

namespace game {

class LevelTileView {
public:
    /// Called with the tile's level when it is tapped.
    using Pick = std::function<void(int level)>;
    /// Binds the view to `clone` and listens to its button for the view's whole life.
    LevelTileView(engine::GameObject* clone, Pick onPick);
    ~LevelTileView();
    LevelTileView(const LevelTileView&) = delete;
    LevelTileView& operator=(const LevelTileView&) = delete;

    /// Shows the clone for `level` with `stars` (0 to 3); `current` marks the level played.
    void SetData(int level, int stars, bool current);
    /// Hides the clone (kept for a later page).
    void ClearData();
    void OnClick();

    int level = 0;
    engine::Ref<engine::GameObject> itemGo;
    engine::Ref<engine::Button> btnClick;
    engine::Ref<engine::Image> imgBack;        ///< the tile's own image: tinted for the level played
    engine::Ref<engine::Text> txtLevel;        ///< "txtLevel": the level's number
    engine::Ref<engine::GameObject> starFill[3]; ///< "stars/s1/fill" to "stars/s3/fill"

private:
    Pick onPick;
};

} // namespace game
