// The look of the level being played, taken from the item in use when the level starts:
// it dresses the gun (its balls, body and accent) before the gun's balls are collected, so
// every bullet, which takes the colour of the first ball, carries the look; and it dresses
// each balloon a bullet leaves (colour, shape, pattern). The bullet effects read a bullet's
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
    /// and a colour code), the body ("GunBody") and the accent ("GunAccent").
    void DressGun(engine::GameObject* root) const;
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
};

} // namespace game
