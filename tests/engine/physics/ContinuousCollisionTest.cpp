#include "PhysicsTestSupport.h"

#include <cmath>

using namespace physicstest;

namespace {

class ContinuousCollisionTest : public PhysicsFixture {
public:
    // A bullet of radius 0.1 at 20 units per second toward a 0.05-thick wall in the plane
    // z = 0, from 1.5 units away along the flight direction. Returns the largest z its
    // centre reached in half a second.
    float Fly(const Vector3& direction, CollisionDetectionMode mode) {
        GameObject* wall = At("Wall", {0, 0, 0});
        AddBox(wall, {20, 20, 0.05f});
        GameObject* bullet = At("Bullet", -direction * 1.5f);
        AddSphere(bullet, 0.1f);
        Rigidbody* rb = AddBody(bullet, 0.1f);
        rb->SetCollisionDetectionMode(mode);
        rb->SetVelocity(direction * 20.0f);
        float deepest = bullet->transform()->position().z;
        for (int i = 0; i < 30; ++i) {
            StepFrames(1);
            deepest = std::max(deepest, bullet->transform()->position().z);
        }
        Object::DestroyImmediate(bullet);
        Object::DestroyImmediate(wall);
        return deepest;
    }
};

Vector3 Direction(int i) {
    float polar = glm::radians(70.0f * i / 63.0f);
    float azimuth = glm::radians(137.5f * i);
    return Vector3(std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar));
}

} // namespace

TEST_F(ContinuousCollisionTest, AFastSmallBodyNeverPassesAThinWallAtAnyOf64Angles) {
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Fly(Direction(i), CollisionDetectionMode::Continuous), 0.025f);
    }
}

TEST_F(ContinuousCollisionTest, WithoutSweepingTheSameShotHeadOnPassesThrough) {
    // Shows that the case above is a real one: discrete steps of 1/3 unit skip the wall.
    EXPECT_GT(Fly(Vector3(0, 0, 1), CollisionDetectionMode::Discrete), 0.1f);
}
