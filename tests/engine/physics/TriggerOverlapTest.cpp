// The closed-form overlap test of trigger pairs against Bullet's own distance between
// convex shapes (the one its pair tests use), over random pairs of boxes, spheres and capsules: apart means no
// overlap, penetrating means overlap (pairs within a centimetre of touching are skipped).
#include "engine/physics/detail/TriggerOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace engine;
using namespace engine::detail;

namespace {

float Uniform(std::mt19937& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

// Picks one of five shapes with equal chance. Capsules take three of the five, one for each of the
// Y, X and Z axes, since Bullet has a separate class for each axis and the overlap test has to
// handle all three.
std::unique_ptr<btConvexShape> RandomLeaf(std::mt19937& rng) {
    switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
    case 0:
        // Bullet takes half extents here, so a box is between 0.2 and 3 across on each side.
        return std::make_unique<btBoxShape>(btVector3(Uniform(rng, 0.1f, 1.5f), Uniform(rng, 0.1f, 1.5f), Uniform(rng, 0.1f, 1.5f)));
    case 1:
        return std::make_unique<btSphereShape>(Uniform(rng, 0.1f, 1.2f));
    case 2:
        return std::make_unique<btCapsuleShape>(Uniform(rng, 0.1f, 0.8f), Uniform(rng, 0.1f, 2));
    case 3:
        return std::make_unique<btCapsuleShapeX>(Uniform(rng, 0.1f, 0.8f), Uniform(rng, 0.1f, 2));
    default:
        return std::make_unique<btCapsuleShapeZ>(Uniform(rng, 0.1f, 0.8f), Uniform(rng, 0.1f, 2));
    }
}

btTransform RandomPose(std::mt19937& rng, float spread) {
    btVector3 axis(Uniform(rng, -1, 1), Uniform(rng, -1, 1), Uniform(rng, -1, 1));
    // A nearly zero axis can't be normalised without blowing up rounding errors or dividing by
    // zero, so such a draw turns about Y instead.
    if (axis.length2() < 1e-4f) axis = btVector3(0, 1, 0);
    return btTransform(btQuaternion(axis.normalized(), Uniform(rng, 0, 6.28f)),
                       btVector3(Uniform(rng, -spread, spread), Uniform(rng, -spread, spread), Uniform(rng, -spread, spread)));
}

// Distance between the shapes (negative: depth of penetration), margins included, as
// Bullet's convex pair test computes it.
float SignedDistance(const btConvexShape& a, const btTransform& pa, const btConvexShape& b, const btTransform& pb) {
    struct Result : btDiscreteCollisionDetectorInterface::Result {
        // Stays this large if the detector reports no contact, so such a pair counts as far apart.
        float depth = 1e30f;
        void setShapeIdentifiersA(int, int) override {}
        void setShapeIdentifiersB(int, int) override {}
        void addContactPoint(const btVector3&, const btVector3&, btScalar d) override { depth = std::min(depth, d); }
    } result;
    btVoronoiSimplexSolver simplex;
    // GJK alone measures shapes that are apart; the EPA solver supplies the depth once they
    // penetrate deeply.
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&a, &b, &simplex, &epa);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = pa;
    input.m_transformB = pb;
    // A limit this large makes the detector report widely separated pairs too, instead of dropping
    // them.
    input.m_maximumDistanceSquared = 1e30f;
    gjk.getClosestPoints(input, result, nullptr);
    return result.depth;
}

} // namespace

TEST(TriggerOverlap, AgreesWithTheSignedDistanceOfRandomShapePairs) {
    // A fixed seed makes a failing pair number come up again on the next run with the same build.
    std::mt19937 rng(11);
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 3000; ++i) {
        std::unique_ptr<btConvexShape> a = RandomLeaf(rng), b = RandomLeaf(rng);
        // Both centres fall in the same cube 3 across, close to the size of the shapes, so
        // overlapping and separate pairs both turn up often.
        const btTransform pa = RandomPose(rng, 1.5f), pb = RandomPose(rng, 1.5f);
        const float signedDistance = SignedDistance(*a, pa, *b, pb);
        if (std::abs(signedDistance) < 0.01f) continue;
        const bool expected = signedDistance < 0;
        EXPECT_EQ(ShapesOverlap(*a, pa, *b, pb), expected)
            << "pair " << i << ": shape types " << a->getShapeType() << " and " << b->getShapeType()
            << ", signed distance " << signedDistance;
        (expected ? overlapping : apart) += 1;
    }
    // Guards the test itself: if nearly every pair fell on one side, an overlap function with a
    // constant answer could almost pass.
    EXPECT_GT(overlapping, 300);
    EXPECT_GT(apart, 300);
}
