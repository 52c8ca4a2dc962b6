// A picture of an item's look in the shop: three balloons in the look's balloon colours,
// shape and pattern, and the gun in its skin when the look has one. Bound to a "preview"
// object with children "b0", "b1", "b2" (each an image with a "pattern" image on it) and
// "gun" (an image with an "accent" image on it); a missing child is skipped.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/tables/ItemLook.h"

#include <array>
#include <cstdint>

namespace game {

class LookPreview {
public:
    /// Finds the images below `preview` (none: the preview shows nothing).
    explicit LookPreview(engine::GameObject* preview);

    /// Shows the look of an item (the templates' look when it has none).
    void Show(int32_t itemId);

    std::array<engine::Ref<engine::Image>, 3> balloons;
    std::array<engine::Ref<engine::Image>, 3> patterns;
    engine::Ref<engine::Image> gun;
    engine::Ref<engine::Image> gunAccent;

    /// Sprite names of a shape and a pattern ("Atlas/Progress/BalloonLong", "…/DotsLong";
    /// "" for a plain pattern).
    static std::string BalloonSprite(BalloonShape shape);
    static std::string PatternSprite(BalloonShape shape, BalloonPattern pattern);
};

} // namespace game
