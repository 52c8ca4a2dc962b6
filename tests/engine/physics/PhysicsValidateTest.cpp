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

} // namespace
