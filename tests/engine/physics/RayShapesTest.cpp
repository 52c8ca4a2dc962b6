// The closed-form ray tests over many random shapes, poses and rays, checked against the
// geometry itself: a hit lies on the surface with the outside just before it and the
// surface's normal; a miss has no point of the segment inside the shape.
#include "engine/physics/detail/RayShapes.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

using namespace engine;
using namespace engine::detail;

namespace {

float Uniform(std::mt19937& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

btVector3 InBall(std::mt19937& rng, float r) {
    for (;;) {
        btVector3 p(Uniform(rng, -r, r), Uniform(rng, -r, r), Uniform(rng, -r, r));
        if (p.length2() <= r * r && p.length2() > 1e-6f) return p;
    }
}

btTransform RandomPose(std::mt19937& rng) {
    const btVector3 axis = InBall(rng, 1).normalized();
    return btTransform(btQuaternion(axis, Uniform(rng, 0, 6.28f)),
                       btVector3(Uniform(rng, -5, 5), Uniform(rng, -5, 5), Uniform(rng, -5, 5)));
}

/// Signed distance from a point in the shape's frame to its surface (negative inside),
/// and the outward normal of the nearest surface point.
float Distance(const btCollisionShape& shape, const btVector3& p, btVector3& normal) {
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        const btVector3 q(std::abs(p[0]) - h[0], std::abs(p[1]) - h[1], std::abs(p[2]) - h[2]);
        const int axis = q.maxAxis();
        normal = btVector3(0, 0, 0);
        normal[axis] = p[axis] > 0 ? 1.0f : -1.0f;
        const btVector3 out(std::max(q[0], 0.0f), std::max(q[1], 0.0f), std::max(q[2], 0.0f));
        return out.length2() > 0 ? out.length() : q[axis];
    }
    case SPHERE_SHAPE_PROXYTYPE:
        normal = p.normalized();
        return p.length() - static_cast<const btSphereShape&>(shape).getRadius();
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        btVector3 core(0, 0, 0);
        core[c.getUpAxis()] = std::clamp(p[c.getUpAxis()], -c.getHalfHeight(), c.getHalfHeight());
        normal = (p - core).normalized();
        return (p - core).length() - c.getRadius();
    }
    default:
        ADD_FAILURE() << "no distance for shape type " << shape.getShapeType();
        return 0;
    }
}

// On an edge of a box either face's normal is right.
bool OnBoxEdge(const btCollisionShape& shape, const btVector3& p) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    int faces = 0;
    for (int i = 0; i < 3; ++i)
        if (std::abs(std::abs(p[i]) - h[i]) < 1e-3f) ++faces;
    return faces >= 2;
}

struct Nearest {
    bool hit = false;
    RayShapeHit at;
    int reports = 0;
};

Nearest Cast(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to) {
    Nearest n;
    const RayShapeResult r = RayShape(shape, pose, from, to, 1.0f, [&](const RayShapeHit& h) {
        ++n.reports;
        if (!n.hit || h.fraction < n.at.fraction) n.at = h;
        n.hit = true;
    });
    EXPECT_EQ(r, n.hit ? RayShapeResult::Hit : RayShapeResult::Miss);
    return n;
}

/// Checks one ray's answer against the geometry of a plain shape.
void ExpectTrue(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                const Nearest& n) {
    const btTransform inv = pose.inverse();
    btVector3 normal;
    if (!n.hit) {
        for (int k = 0; k <= 400; ++k) {
            const btVector3 p = inv * (from + (to - from) * (k / 400.0f));
            ASSERT_GT(Distance(shape, p, normal), -1e-3f) << "a miss passes through the shape at " << k / 400.0f;
        }
        return;
    }
    const btVector3 at = from + (to - from) * n.at.fraction;
    EXPECT_NEAR(Distance(shape, inv * at, normal), 0, 1e-3f) << "the hit lies on the surface";
    const btVector3 before = at + (from - at).normalized() * 1e-3f;
    btVector3 unused;
    EXPECT_GT(Distance(shape, inv * before, unused), 0) << "just before the hit the ray is outside";
    if (!OnBoxEdge(shape, inv * at)) {
        EXPECT_GT((pose.getBasis() * normal).dot(n.at.normal), 0.999f) << "the surface's normal";
    }
    EXPECT_LT(n.at.normal.dot(to - from), 0) << "the normal faces the ray";
}

struct ShapeCase {
    const char* name;
    std::function<std::unique_ptr<btCollisionShape>(std::mt19937&)> make;
};

} // namespace

TEST(RayShapes, HitsLieOnTheSurfaceAndMissesPassOutside) {
    std::vector<ShapeCase> cases = {
        {"box",
         [](std::mt19937& g) {
             return std::make_unique<btBoxShape>(btVector3(Uniform(g, 0.05f, 2), Uniform(g, 0.05f, 2), Uniform(g, 0.05f, 2)));
         }},
        {"sphere", [](std::mt19937& g) { return std::make_unique<btSphereShape>(Uniform(g, 0.05f, 2)); }},
        {"capsule along Y", [](std::mt19937& g) { return std::make_unique<btCapsuleShape>(Uniform(g, 0.1f, 1), Uniform(g, 0.1f, 2)); }},
        {"capsule along X", [](std::mt19937& g) { return std::make_unique<btCapsuleShapeX>(Uniform(g, 0.1f, 1), Uniform(g, 0.1f, 2)); }},
        {"capsule along Z", [](std::mt19937& g) { return std::make_unique<btCapsuleShapeZ>(Uniform(g, 0.1f, 1), Uniform(g, 0.1f, 2)); }},
    };
    std::mt19937 rng(7);
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        int hits = 0, misses = 0;
        for (int i = 0; i < 300; ++i) {
            SCOPED_TRACE(i);
            std::unique_ptr<btCollisionShape> shape = c.make(rng);
            const btTransform pose = RandomPose(rng);
            btVector3 lo, hi;
            shape->getAabb(pose, lo, hi);
            const float reach = (hi - lo).length();
            // From outside toward a point near the shape: about half of them hit.
            const btVector3 from = pose.getOrigin() + InBall(rng, 1).normalized() * (reach + 3);
            const btVector3 aim = pose.getOrigin() + InBall(rng, reach * 0.5f);
            const btVector3 to = from + (aim - from) * 2;
            const Nearest n = Cast(*shape, pose, from, to);
            EXPECT_LE(n.reports, 1);
            ExpectTrue(*shape, pose, from, to, n);
            (n.hit ? hits : misses) += 1;
            // A segment that ends before the surface, or starts inside, hits nothing.
            if (n.hit) {
                EXPECT_FALSE(Cast(*shape, pose, from, from + (to - from) * (n.at.fraction * 0.99f)).hit);
                EXPECT_FALSE(Cast(*shape, pose, pose.getOrigin(), to).hit);
            }
        }
        EXPECT_GT(hits, 50);
        EXPECT_GT(misses, 50);
    }
}

TEST(RayShapes, ACompoundReportsEachChildItCrossesWithItsIndex) {
    btCompoundShape compound;
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    btSphereShape ball(0.4f);
    btTransform left, right;
    left.setIdentity();
    right.setIdentity();
    left.setOrigin(btVector3(-2, 0, 0));
    right.setOrigin(btVector3(2, 0, 0));
    compound.addChildShape(left, &box);
    compound.addChildShape(right, &ball);
    btTransform pose(btQuaternion(btVector3(0, 1, 0), 1.5707963f), btVector3(0, 1, 0));
    // Turned a quarter about y, the box child sits at z = +2 and the ball at z = -2.
    std::vector<RayShapeHit> seen;
    auto collect = [&](const RayShapeHit& h) { seen.push_back(h); };
    ASSERT_EQ(RayShape(compound, pose, btVector3(0, 1, 10), btVector3(0, 1, -10), 1.0f, collect), RayShapeResult::Hit);
    ASSERT_EQ(seen.size(), 2u);
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    EXPECT_EQ(seen[0].childIndex, 0);
    EXPECT_NEAR(seen[0].fraction * 20, 10 - 2.5f, 1e-4f);
    EXPECT_EQ(seen[1].childIndex, 1);
    EXPECT_NEAR(seen[1].fraction * 20, 10 + 2 - 0.4f, 1e-4f);
    // A limit before the second child leaves it out.
    seen.clear();
    RayShape(compound, pose, btVector3(0, 1, 10), btVector3(0, 1, -10), 0.5f, collect);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].childIndex, 0);
    // A shape without a closed form is left to Bullet.
    btConeShape cone(1, 2);
    EXPECT_EQ(RayShape(cone, pose, btVector3(0, 1, 10), btVector3(0, 1, -10), 1.0f, collect),
              RayShapeResult::Unsupported);
}
