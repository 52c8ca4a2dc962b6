// The look of the level being played, taken from the item in use when the level starts
// and again whenever another item is chosen during it: it dresses the gun (its balls, body
// and accent) before the gun's balls are collected, and again at once on a change, so every
// bullet, which takes the colour of the first ball, carries the look; and it dresses each
// balloon a bullet leaves (colour, shape, pattern). The bullet effects read a bullet's
// colours from here (LookOfBullet). With no look in use everything keeps the templates' look.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/core/Singleton.h"
#include "game/tables/ItemLook.h"

#include <array>
#include <memory>
#include <string_view>

namespace game {

class ShotLookMgr : public Singleton<ShotLookMgr> {
public:
    /// Uses `look` from the next dressing on (none: the templates' own look). The look is
    /// copied; the materials it needs are made once here and shared by the whole level.
    void Use(const ItemLook* look);
    /// The look in use (a plain look with ItemId 0 when none was given).
    const ItemLook& Current() const { return look; }

    /// Gives the gun's renderers under `root` the look's materials: the balls ("BallMat_"
    /// and a colour code), the body ("GunBody") and the accent ("GunAccent"). A gun dressed
    /// in an earlier look is dressed again; a look that keeps a part gives it back the
    /// template's material seen on it.
    void DressGun(engine::GameObject* root);
    /// The material a ball drawn in `ball` (of any look) wears in the look in use: the same
    /// colour code's; `ball` itself when neither the look nor a template has one for it.
    std::shared_ptr<engine::Material> BallFor(const std::shared_ptr<engine::Material>& ball) const;
    /// Dresses a balloon just made for a bullet of colour `code`: every "Balloon_" part takes
    /// the balloon colour; its skin (the child carrying the colour) the shape and pattern.
    void DressBalloon(engine::GameObject* balloon, std::string_view code) const;

    /// The colours of a bullet: its ball colour (the colour it is drawn in) and the colour of
    /// the balloon it leaves; the template's colour for both when the look keeps it.
    ShotLook LookOfBullet(const engine::GameObject* bullet) const;

    /// The colour code a material name holds (the three characters from index 8), or "".
    static std::string_view CodeOf(std::string_view materialName);

private:
    void Shape(engine::Transform* skin) const;
    void Pattern(engine::Transform* skin) const;

    ItemLook look;
    std::array<std::shared_ptr<engine::Material>, 3> balls;
    std::array<std::shared_ptr<engine::Material>, 3> balloons;
    std::shared_ptr<engine::Material> patternMaterial;
    std::shared_ptr<engine::Material> gunBody;
    std::shared_ptr<engine::Material> gunAccent;
    // The templates' own materials, as first seen on a gun: what a plain look gives back.
    std::array<std::shared_ptr<engine::Material>, 3> templateBalls;
    std::shared_ptr<engine::Material> templateBody;
    std::shared_ptr<engine::Material> templateAccent;
};

} // namespace game
