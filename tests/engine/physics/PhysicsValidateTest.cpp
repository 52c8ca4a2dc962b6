// The validate build checks the physics world's records after every frame: a record broken
// on purpose stops the frame with the assertion's message.
#include "PhysicsTestSupport.h"

#include "engine/log/Assert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <gtest/gtest.h>

namespace {

using namespace physicstest;

class PhysicsValidateDeathTest : public PhysicsFixture {
protected:
    void SetUp() override {
        if (!kValidateInvariants) GTEST_SKIP() << "this build does not validate (ENGINE_VALIDATE is off)";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        PhysicsFixture::SetUp();
    }
};

TEST_F(PhysicsValidateDeathTest, AFrameStopsOnABodyMissingFromThePhysicsObjectMap) {
    AddBox(AddBody(At("Crate", Vector3(0, 3, 0)))->gameObject(), Vector3(1));
    StepFrames(1);
    EXPECT_DEATH(
        {
            PhysicsWorld::Current().Impl().bodyByObject.clear();
            StepFrames(1);
        },
        "Engine assertion failed: PhysicsWorld: the body of \"Crate\" is missing from the object map");
}

// A kinematic body: a dynamic one would have its pose written back by the step.
TEST_F(PhysicsValidateDeathTest, AFrameStopsOnABodyMovedWithoutItsChangeListed) {
    Rigidbody* crate = AddBody(At("Crate", Vector3(0, 3, 0)));
    crate->SetIsKinematic(true);
    AddBox(crate->gameObject(), Vector3(1));
    StepFrames(1);
    EXPECT_DEATH(
        {
            GameObject::Find("Crate")->transform()->SetPosition(Vector3(5, 3, 0));
            std::vector<Transform*> dropped;
            Transform::TakeChanged(dropped);
            StepFrames(1);
        },
        "Engine assertion failed: PhysicsWorld: \"Crate\" moved but is not on the change list");
}

TEST_F(PhysicsValidateDeathTest, AFrameStopsOnRecordsTheirTransformsDoNotCarry) {
    AddBox(At("Wall", Vector3(0, 3, 0)), Vector3(1));
    StepFrames(1);
    EXPECT_DEATH(
        {
            auto& followers = PhysicsWorld::Current().Impl().followers;
            for (auto& entry : followers)
                (void)entry.second.release(); // still carried by the transform
            followers.clear();
            StepFrames(1);
        },
        "Engine assertion failed: PhysicsWorld: the transforms carry 0 records, the world holds 1");
}

} // namespace
