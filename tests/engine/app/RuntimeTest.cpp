// The runtime composes the core context with assets, input and routines and makes each
// of them current while it lives; the static APIs of every module act on those.
#include "engine/app/Runtime.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void ExpectCurrent(Runtime* rt) {
    EXPECT_EQ(Runtime::TryCurrent(), rt);
    EXPECT_EQ(CoreContext::TryCurrent(), rt);
    EXPECT_EQ(AssetDatabase::TryCurrent(), rt ? &rt->assets : nullptr);
    EXPECT_EQ(InputState::TryCurrent(), rt ? &rt->input : nullptr);
    EXPECT_EQ(RoutineScheduler::TryCurrent(), rt ? &rt->routines : nullptr);
}
} // namespace

TEST(RuntimeTest, MakesItsPartsCurrentWhileItLivesAndHandsBackThoseBefore) {
    ExpectCurrent(nullptr);
    {
        Runtime outer(RuntimeOptions{});
        ExpectCurrent(&outer);
        outer.time.frameCount = 7;
        {
            Runtime inner(RuntimeOptions{});
            ExpectCurrent(&inner);
            EXPECT_EQ(Time::frameCount(), 0);
        }
        ExpectCurrent(&outer);
        EXPECT_EQ(Time::frameCount(), 7);
    }
    ExpectCurrent(nullptr);
}
