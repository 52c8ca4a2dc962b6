/*
 * Turns the chosen item's look into materials and puts them on the gun, its balls and the
 * balloons. Use builds the materials; the dressing methods then apply whatever it built last, so a
 * change shows only after they run again. Material names tie it together: a prefix tells the part
 * and a three-character code the colour, for template materials and made ones alike. DressGun also
 * remembers the template materials it meets, so a look that lacks a part can fall back to them.
 */
#include "game/battle/ShotLookMgr.h"

#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <string>
#include <vector>

namespace game {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

namespace {

// Both prefixes are eight characters long, which CodeOf relies on.
constexpr std::string_view kBallPrefix = "BallMat_";
constexpr std::string_view kBalloonPrefix = "Balloon_";
// Name of the pieces a pattern adds, so a balloon dressed twice is not patterned twice.
constexpr const char* kPatternPiece = "Pattern";

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// A missing renderer or material gives an empty name, which matches no prefix, so callers skip it
// without a test of their own.
std::string MaterialName(const MeshRenderer* r) {
    const auto m = r ? r->sharedMaterial() : nullptr;
    return m ? m->name : "";
}

// One piece of a pattern: a mesh placed in the skin's own units (its mesh spans -0.5..0.5),
// under the skin's parent so that it does not inherit the skin's squash twice.
void AddPiece(Transform* skin, PrimitiveType mesh, const Vector3& at, const Vector3& size,
              const std::shared_ptr<Material>& material) {
    GameObject* piece = GameObject::Create(kPatternPiece);
    piece->SetLayer(skin->gameObject()->layer());
    Transform* t = piece->transform();
    t->SetParent(skin->parent(), false);
    const Vector3 s = skin->localScale();
    // Offset and size are both scaled by the skin: at scale 2, a height of 0.25 lands 0.5 above
    // its centre and a thickness of 0.1 becomes 0.2.
    t->SetLocalPosition(skin->localPosition() + s * at);
    t->SetLocalScale(s * size);
    auto* renderer = piece->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(material);
}

} // namespace

// Reads the three characters after the prefix: "BallMat_abc_3" gives "abc", and a name shorter
// than 11 gives an empty view. The result points into the argument, which must outlive it.
std::string_view ShotLookMgr::CodeOf(std::string_view materialName) {
    return materialName.size() >= 11 ? materialName.substr(8, 3) : std::string_view();
}

// Null selects a default ItemLook. Objects already dressed keep their old materials until they are
// dressed again.
void ShotLookMgr::Use(const ItemLook* chosen) {
    look = chosen ? *chosen : ItemLook{};
    const std::string id = std::to_string(look.itemId);
    for (size_t i = 0; i < ItemLook::kCodes.size(); ++i) {
        // Cleared first, so a colour this look does not define falls back instead of keeping the
        // previous look's material.
        balls[i] = balloons[i] = nullptr;
        if (!look.shots[i]) continue;
        // The colour code stays where the balloon step reads it (characters 9 to 11).
        const std::string code(ItemLook::kCodes[i]);
        balls[i] = std::make_shared<Material>(std::string(kBallPrefix) + code + "_" + id, look.shots[i]->ball);
        balloons[i] =
            std::make_shared<Material>(std::string(kBalloonPrefix) + code + "_" + id, look.shots[i]->balloon);
    }
    patternMaterial = std::make_shared<Material>("Pattern_" + id, look.patternColor);
    gunBody = look.gunBody ? std::make_shared<Material>("GunBody_" + id, *look.gunBody) : nullptr;
    gunAccent = look.gunAccent ? std::make_shared<Material>("GunAccent_" + id, *look.gunAccent) : nullptr;
}

namespace {

// Whether `name` is the part's template material ("GunBody") or one a look made for it
// ("GunBody_3").
bool IsPart(std::string_view name, std::string_view part) {
    // The underscore test lets "GunBody_3" through but not a longer word such as "GunBodyRim".
    return name == part || (StartsWith(name, part) && name.size() > part.size() && name[part.size()] == '_');
}

// Keeps the first template material seen for a part, then dresses the part in the look's
// (or back in the template's).
void Dress(MeshRenderer* r, std::string_view name, std::string_view templateName,
           const std::shared_ptr<Material>& looks, std::shared_ptr<Material>& seen) {
    // Only the exact template name is recorded. A part already wearing "GunBody_3" would otherwise
    // pass that off as the template.
    if (name == templateName && !seen) seen = r->sharedMaterial();
    const std::shared_ptr<Material>& wear = looks ? looks : seen;
    if (wear && wear != r->sharedMaterial()) r->SetSharedMaterial(wear);
}

} // namespace

void ShotLookMgr::DressGun(GameObject* root) {
    if (!root) return;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        const std::string name = MaterialName(r);
        if (StartsWith(name, kBallPrefix)) {
            const int slot = ItemLook::SlotOf(CodeOf(name));
            if (slot < 0) continue;
            const size_t i = static_cast<size_t>(slot);
            Dress(r, name, std::string(kBallPrefix) + std::string(ItemLook::kCodes[i]), balls[i], templateBalls[i]);
        } else if (IsPart(name, "GunBody")) {
            Dress(r, name, "GunBody", gunBody, templateBody);
        } else if (IsPart(name, "GunAccent")) {
            Dress(r, name, "GunAccent", gunAccent, templateAccent);
        }
    }
}

// Finds the same colour in the current look, then among the templates, and otherwise returns the
// ball unchanged. Templates are known only once DressGun has seen them, so OnLookChange calls that
// first.
std::shared_ptr<Material> ShotLookMgr::BallFor(const std::shared_ptr<Material>& ball) const {
    if (!ball || !StartsWith(ball->name, kBallPrefix)) return ball;
    const int slot = ItemLook::SlotOf(CodeOf(ball->name));
    if (slot < 0) return ball;
    const size_t i = static_cast<size_t>(slot);
    if (balls[i]) return balls[i];
    return templateBalls[i] ? templateBalls[i] : ball;
}

// Recolours the parts whose material has the balloon prefix, then shapes and patterns the skin. An
// unknown code leaves the colours alone but still gives shape and pattern.
void ShotLookMgr::DressBalloon(GameObject* balloon, std::string_view code) const {
    if (!balloon) return;
    const int slot = ItemLook::SlotOf(code);
    const std::shared_ptr<Material> colour = slot >= 0 ? balloons[static_cast<size_t>(slot)] : nullptr;
    Transform* skin = nullptr;
    for (MeshRenderer* r : balloon->GetComponentsInChildren<MeshRenderer>(true)) {
        if (!StartsWith(MaterialName(r), kBalloonPrefix)) continue;
        if (colour) r->SetSharedMaterial(colour);
        // The skin is the first coloured child; a balloon drawn by its root keeps its shape,
        // since the root's scale is its collider's too.
        if (!skin && r->gameObject() != balloon && r->gameObject()->name != "Knot") skin = r->transform();
    }
    if (!skin || skin->Find(kPatternPiece) || balloon->transform()->Find(kPatternPiece)) return;
    // Shape goes first, since the pattern pieces take their place and size from the skin's final
    // transform.
    Shape(skin);
    Pattern(skin);
}

// Scales from the current size, so it must run once per skin: a second pass would take a long
// skin's width from 0.64 to about 0.41.
void ShotLookMgr::Shape(Transform* skin) const {
    auto* renderer = skin->gameObject()->GetComponent<MeshRenderer>();
    Transform* shine = skin->parent() ? skin->parent()->Find("Shine") : nullptr;
    const Vector3 s = skin->localScale();
    switch (look.shape) {
    case BalloonShape::Round:
        return;
    case BalloonShape::Long:
        renderer->mesh = PrimitiveType::Capsule;
        skin->SetLocalPosition(skin->localPosition() + Vector3(0, s.y * 0.18f, 0));
        skin->SetLocalScale(s * Vector3(0.64f, 0.7f, 0.64f));
        break;
    case BalloonShape::Box:
        renderer->mesh = PrimitiveType::Cube;
        skin->SetLocalScale(s * Vector3(0.9f, 0.75f, 0.9f));
        break;
    }
    if (shine) {
        const Vector3 at = look.shape == BalloonShape::Long ? Vector3(-0.2f, 0.55f, -0.44f) : Vector3(-0.25f, 0.3f, -0.52f);
        // Reads the transform again, after the change above. For a long skin of scale 1 the shine
        // sits 0.18 + 0.7 * 0.55 = 0.565 above the old centre.
        shine->SetLocalPosition(skin->localPosition() + skin->localScale() * at);
    }
}

void ShotLookMgr::Pattern(Transform* skin) const {
    const bool box = look.shape == BalloonShape::Box;
    const bool along = look.shape == BalloonShape::Long;
    if (look.pattern == BalloonPattern::Striped) {
        // Bands round the skin, just wider than it at their height.
        const std::array<float, 3> heights = along ? std::array<float, 3>{-0.45f, 0, 0.45f}
                                                   : std::array<float, 3>{-0.25f, 0, 0.25f};
        for (float y : heights) {
            if (box) {
                AddPiece(skin, PrimitiveType::Cube, Vector3(0, y, 0), Vector3(1.04f, 0.1f, 1.04f), patternMaterial);
                continue;
            }
            // The half-width of a ball of radius 0.5 at height y, plus a 0.02 margin: 0.52 at the
            // middle and about 0.453 at 0.25. A long skin uses one width throughout.
            const float r = along ? 0.52f : std::sqrt(0.25f - y * y) + 0.02f;
            AddPiece(skin, PrimitiveType::Cylinder, Vector3(0, y, 0), Vector3(2 * r, 0.05f, 2 * r), patternMaterial);
        }
    } else if (look.pattern == BalloonPattern::Dotted) {
        // Dots on the faces toward and away from the player.
        std::vector<std::pair<float, float>> spots = {{0, 0}, {-0.22f, 0.2f}, {0.22f, 0.2f}, {-0.22f, -0.2f}, {0.22f, -0.2f}};
        if (along) spots = {{-0.2f, -0.5f}, {0.2f, -0.5f}, {0, 0}, {-0.2f, 0.5f}, {0.2f, 0.5f}};
        for (const auto& [x, y] : spots) {
            float z = 0.5f;
            // Depth of the round surface at the spot: x 0.22 and y 0.2 give about 0.40. A long
            // skin ignores y, a box keeps its flat face at 0.5, and the max keeps the root's
            // argument from going negative.
            if (!box) z = std::sqrt(std::max(0.0f, 0.25f - x * x - (along ? 0 : y * y)));
            for (float side : {-1.0f, 1.0f})
                AddPiece(skin, PrimitiveType::Sphere, Vector3(x, y, side * z), Vector3(0.16f, 0.16f, 0.1f),
                         patternMaterial);
        }
    }
}

ShotLook ShotLookMgr::LookOfBullet(const GameObject* bullet) const {
    const auto* renderer = bullet ? bullet->GetComponent<MeshRenderer>() : nullptr;
    const auto material = renderer ? renderer->sharedMaterial() : nullptr;
    ShotLook out;
    // The material's own colour serves for both ball and balloon unless the look has a shot for
    // its code. With no bullet, renderer or material the result is a default ShotLook.
    if (material) out.ball = out.balloon = material->color;
    if (!material) return out;
    if (const ShotLook* shot = look.ShotFor(CodeOf(material->name))) out = *shot;
    return out;
}

} // namespace game
