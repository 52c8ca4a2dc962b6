/*
 * Turns a collider's description and world scale into a Bullet shape, and places that shape in the
 * world or relative to a body. Scale is baked into the shape's dimensions, so the poses carry only
 * position and rotation. Extents and radii are held to a small positive minimum, so a zero size or
 * scale does not give a degenerate shape.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include "engine/physics/detail/BulletConvert.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Bullet rounds box edges by the margin; thin boxes (a 5 cm wall) need a smaller one.
constexpr float kDefaultMargin = 0.04f;
constexpr float kMinExtent = 1e-4f;

BuiltShape BuildBox(const ColliderShape& s, const Vector3& scale) {
    Vector3 he = glm::max(glm::abs(s.size) * scale * 0.5f, Vector3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(ToBt(he));
    float smallest = std::min({he.x, he.y, he.z});
    // A 5 cm wall has a half extent of 0.025 and gets a margin of 0.00625; from 0.16 up the
    // default applies.
    box->setMargin(std::min(kDefaultMargin, smallest * 0.25f));
    return {std::move(box), smallest};
}

BuiltShape BuildSphere(const ColliderShape& s, const Vector3& scale) {
    // A sphere cannot stretch unevenly, so the largest axis scale wins.
    float r = std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
    return {std::make_unique<btSphereShape>(r), r};
}

BuiltShape BuildCapsule(const ColliderShape& s, const Vector3& scale) {
    int axis = std::clamp(s.direction, 0, 2);
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
    float r = std::max(std::abs(s.radius) * across, kMinExtent);
    // The height runs tip to tip, but Bullet takes only the part between the caps: at scale 1,
    // height 2 and radius 0.5 leave 1, while height 1 leaves 0 and becomes a sphere.
    float cylinder = std::abs(s.height) * scale[axis] - 2 * r;
    BuiltShape out;
    out.inscribedRadius = r;
    if (cylinder <= 0)
        out.shape = std::make_unique<btSphereShape>(r);
    else if (axis == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (axis == 1)
        out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    else
        out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return out;
}

} // namespace

BuiltShape BuildShape(const ColliderShape& s, const Vector3& scale) {
    switch (s.kind) {
    case ColliderShape::Kind::Box:
        return BuildBox(s, scale);
    case ColliderShape::Kind::Sphere:
        return BuildSphere(s, scale);
    case ColliderShape::Kind::Capsule:
        return BuildCapsule(s, scale);
    }
    return {};
}

btTransform ShapeWorldPose(const Collider& c, const ColliderShape& s) {
    const Transform* t = c.transform();
    return Pose(t->TransformPoint(s.center), t->rotation());
}

btTransform PartPose(const Transform* body, const Collider& c) {
    Quaternion inv = glm::inverse(body->rotation());
    // Only the body's rotation and position are undone, not its scale, which the part's shape
    // already contains.
    Vector3 p = inv * (c.transform()->TransformPoint(c.Shape().center) - body->position());
    return Pose(p, inv * c.transform()->rotation());
}

float CombinedFactor(float v) {
    // Factors 0.4 and 0.9 multiply to a pair value of 0.6; negative input counts as 0 instead of
    // giving NaN.
    return std::sqrt(std::max(v, 0.0f));
}

} // namespace engine::detail
