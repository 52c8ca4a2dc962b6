/*
 * Paints an item's look onto a fixed set of images found once in the constructor. Show takes the
 * look from ItemLookTable, loads one body and one pattern sprite shared by the three balloons,
 * then colours each balloon and the gun. What a look leaves open is filled from the template
 * materials, so a call overwrites what the previous item left on the visible images.
 */
#include "game/screens/LookPreview.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Material.h"
#include "game/core/Util.h"
#include "game/tables/ItemLookTable.h"

#include <array>

namespace game {
namespace {

// Indexed by the numeric value of BalloonShape, so the names must keep the enum's order and a new
// shape needs an entry here.
constexpr std::array<const char*, 3> kShapeNames = {"Round", "Long", "Box"};

// The colour a template material gives, for what a look leaves as it is.
engine::Color TemplateColour(const std::string& material) {
    auto m = engine::Resources::Load<engine::Material>("Materials/" + material);
    return m ? m->color : engine::Color::White();
}

// An empty path, as PatternSprite gives for Plain, means no sprite and skips the load.
std::shared_ptr<engine::Sprite> SpriteAt(const std::string& path) {
    return path.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(path);
}

void SetShown(engine::Image* image, bool shown) {
    if (image && image->gameObject()->activeSelf() != shown) image->gameObject()->SetActive(shown);
}

} // namespace

LookPreview::LookPreview(engine::GameObject* preview) {
    if (!preview) return;
    for (size_t i = 0; i < balloons.size(); ++i) {
        // Index 0 binds "b0" and its child "b0/pattern".
        const std::string name = std::string("b").append(std::to_string(i));
        balloons[i] = Util::GetChildControl<engine::Image>(preview, name);
        patterns[i] = Util::GetChildControl<engine::Image>(preview, name + "/pattern");
    }
    gun = Util::GetChildControl<engine::Image>(preview, "gun");
    gunAccent = Util::GetChildControl<engine::Image>(preview, "gun/accent");
}

std::string LookPreview::BalloonSprite(BalloonShape shape) {
    return std::string("Atlas/Progress/Balloon") + kShapeNames[static_cast<size_t>(shape)];
}

// Anything neither Plain nor Striped is named as dots; Long with Striped gives
// "Atlas/Progress/StripesLong".
std::string LookPreview::PatternSprite(BalloonShape shape, BalloonPattern pattern) {
    if (pattern == BalloonPattern::Plain) return "";
    return std::string("Atlas/Progress/") + (pattern == BalloonPattern::Striped ? "Stripes" : "Dots") +
           kShapeNames[static_cast<size_t>(shape)];
}

void LookPreview::Show(int32_t itemId) {
    const ItemLook* found = ItemLookTable::Instance().Get(itemId);
    // An item without a look gets a default ItemLook, so the code below needs no separate case.
    const ItemLook look = found ? *found : ItemLook{};
    const auto body = SpriteAt(BalloonSprite(look.shape));
    const auto pattern = SpriteAt(PatternSprite(look.shape, look.pattern));
    for (size_t i = 0; i < balloons.size(); ++i) {
        const std::string code(ItemLook::kCodes[i]);
        if (engine::Image* b = balloons[i].Get()) {
            b->sprite = body;
            // The template material is looked up only when the look has no colour for this
            // balloon.
            b->color = look.shots[i] ? look.shots[i]->balloon : TemplateColour("Balloon_" + code);
        }
        if (engine::Image* p = patterns[i].Get()) {
            p->sprite = pattern;
            p->color = look.patternColor;
            // Hidden when there is no sprite, whether the pattern is plain or its sprite did not
            // load; otherwise the image would stay visible without one.
            SetShown(p, pattern != nullptr);
        }
    }
    // One coloured part is enough to show the gun; the other part then takes its template colour.
    const bool skin = look.gunBody || look.gunAccent;
    SetShown(gun.Get(), skin);
    // The accent is a child of the gun, so hiding the gun is enough and its colours can stay as
    // they are.
    if (!skin) return;
    if (engine::Image* g = gun.Get()) g->color = look.gunBody.value_or(TemplateColour("GunBody"));
    if (engine::Image* a = gunAccent.Get()) a->color = look.gunAccent.value_or(TemplateColour("GunAccent"));
}

} // namespace game
