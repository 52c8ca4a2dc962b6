// The camera turn: toward the player's nearest target by the yaw measured at the world
// origin, a fraction of the remaining turn per second, and back to rest without one.
#include "BattleFixture.h"

#include "engine/time/Time.h"
#include "game/battle/CameraProxy.h"

#include <cmath>

namespace game {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class CameraProxyTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        cam = GameObject::Create("Cam");
        cam->transform()->SetPosition({0, 1.6f, 0});
        cam->AddComponent<CameraProxy>();
        target = GameObject::Create("Target");
        StepFrames(1); // a first frame: the proxy has started
    }
    static float AngleBetween(const Quaternion& a, const Quaternion& b) {
        return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }
    GameObject* cam = nullptr;
    GameObject* target = nullptr;
};

TEST_F(CameraProxyTest, TheYawIsZeroStraightAheadAndSignedBySide) {
    struct Case {
        Vector3 self, target;
        float yaw;
    } cases[] = {
        {{0, 1.6f, 0}, {0, 0, 8}, 0},
        {{0, 1.6f, 0}, {-4, 0, 8}, -68.198591f},
        {{0, 1.6f, 0}, {4, 0, 8}, 68.198591f},
        {{2, 0, 2}, {5, 1, 1}, 23.198591f}, // 45 degrees less atan(2/5)
        {{0, 0, 0}, {3, 0, 3}, 0},          // the object at the origin has no direction
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraProxy::YawToward(c.self, c.target), c.yaw, 1e-3f);

    // A target a hair off the object's x: the two unit vectors are almost the same, and
    // rounding can put their dot product above 1.
    int aboveOne = 0;
    for (int i = 1; i < 400; ++i) {
        const Vector3 p(0.37f * i, 1.6f + 0.013f * i, 0.71f * i - 3);
        const Vector3 e(std::nextafter(p.x, 1e9f), 0, 9);
        aboveOne += glm::dot(glm::normalize(p), glm::normalize(Vector3(e.x, p.y, p.z))) > 1.0f;
        const float yaw = CameraProxy::YawToward(p, e);
        ASSERT_FALSE(std::isnan(yaw)) << i;
        EXPECT_LT(std::abs(yaw), 0.05f) << i;
        EXPECT_EQ(CameraProxy::YawToward(p, Vector3(p.x, 5, -2)), 0) << "exactly 0 at the object's x";
    }
    EXPECT_GT(aboveOne, 0) << "the sweep reaches the rounding case";
}

TEST_F(CameraProxyTest, TurnsTowardATargetGraduallyAndBackToRestWithout) {
    target->transform()->SetPosition({-4, 0, 8});
    Player().enemy = target;
    const Quaternion goal = engine::EulerToQuaternion({0, -68.198591f, 0});
    StepFrames(1);
    const Quaternion first = cam->transform()->localRotation();
    const float turned = AngleBetween(first, Quaternion(1, 0, 0, 0));
    EXPECT_GT(turned, 68.198591f / 70) << "about a sixtieth of the turn";
    EXPECT_LT(turned, 68.198591f / 55) << "about a sixtieth of the turn";
    EXPECT_NEAR(cam->GetComponent<CameraProxy>()->Angle(), -68.198591f, 1e-3f);
    StepFrames(600);
    EXPECT_LT(AngleBetween(cam->transform()->localRotation(), goal), 0.01f);

    engine::Time::SetTimeScale(0);
    const Quaternion frozen = cam->transform()->localRotation();
    Player().enemy = nullptr;
    StepFrames(10);
    EXPECT_EQ(cam->transform()->localRotation(), frozen) << "no turn while game time stands still";
    engine::Time::SetTimeScale(1);

    cam->transform()->SetLocalEulerAngles({12, -30, 7});
    StepFrames(600);
    EXPECT_LT(AngleBetween(cam->transform()->localRotation(), Quaternion(1, 0, 0, 0)), 0.01f)
        << "back to rest, the x and z angles included";
}

} // namespace
} // namespace game
