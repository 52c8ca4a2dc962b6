// The validate build checks the object store's invariants after every frame: a store broken
// on purpose stops the frame with the assertion's message. (Every other test runs with the
// same checks on, so a frame that breaks an invariant fails wherever it happens.)
#include "../physics/PhysicsTestSupport.h"

#include "engine/core/ObjectStore.h"
#include "engine/log/Assert.h"

#include <gtest/gtest.h>

struct engine::ObjectStore::TestAccess {
    static void SetSlotIndex(Component& c, size_t index) { c.storeIndex = index; }
    static void SetStarted(Component& c) { c.started = true; c.startQueued = true; }
};

namespace {

using namespace physicstest;
using Access = engine::ObjectStore::TestAccess;

class ObjectStoreValidateDeathTest : public PhysicsFixture {
protected:
    void SetUp() override {
        if (!kValidateInvariants) GTEST_SKIP() << "this build does not validate (ENGINE_VALIDATE is off)";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        PhysicsFixture::SetUp();
    }
};

TEST_F(ObjectStoreValidateDeathTest, AFrameStopsOnABrokenObjectStore) {
    struct Case {
        const char* what;
        void (*breakIt)(Component&);
        const char* message;
    };
    const Case cases[] = {
        {"a component whose slot index is wrong", [](Component& c) { Access::SetSlotIndex(c, 99); },
         "ObjectStore: component Rigidbody on \"Crate\" sits at [0-9]+ but its slot index says 99"},
        {"a component queued for a Start it already had", [](Component& c) { Access::SetStarted(c); },
         "ObjectStore: component Rigidbody on \"Crate\" is queued for a Start it already had"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rigidbody* body = AddBody(At("Crate", Vector3(0, 3, 0)));
        StepFrames(1); // a sound store passes
        EXPECT_DEATH(
            {
                c.breakIt(*body);
                StepFrames(1);
            },
            c.message);
        Object::DestroyImmediate(body->gameObject());
    }
}

} // namespace
