/*
 * Checks how tweens advance over simulated frames, where 60 frames make one second. The tests
 * start tweens on a Transform or a CanvasGroup, step a counted number of frames, then read back
 * the animated value, the handle's state or a callback counter. The window object is shared by the
 * cases inside one test, so a tween left running would still be writing to it while the next case
 * is measured.
 */
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

class TweenTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StepFrames(1); // the first frame has no delta
        go = GameObject::Create("Window");
    }
    GameObject* go = nullptr;
};

} // namespace

TEST_F(TweenTest, UnscaledTweensPlayAtTimeScaleZeroAndScaledOnesWait) {
    struct Case {
        bool unscaled;
        float timeScale;
        float expectedX; // after 0.5 s of a 1 s move from 0 to 100
    } cases[] = {{true, 0, 50}, {false, 0, 0}, {false, 1, 50}, {true, 1, 50}, {false, 0.5f, 25}};
    // For a scaled tween at time scale 0.5, the 30 frames advance it by 0.25 s instead of 0.5 s,
    // so x reaches 25 rather than 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unscaled " << c.unscaled << " timeScale " << c.timeScale);
        go->transform()->SetLocalPosition({0, 0, 0});
        Time::SetTimeScale(c.timeScale);
        StepFrames(1); // the new scale takes effect from the next frame's delta
        Tween::LocalMove(go->transform(), {100, 0, 0}, 1.0f).SetUpdate(c.unscaled);
        StepFrames(30);
        EXPECT_NEAR(go->transform()->localPosition().x, c.expectedX, 0.01f);
        // The move is unfinished in every case, so without this kill it would go on writing x
        // during the next one.
        Tween::Kill(go->transform());
    }
}

TEST_F(TweenTest, CompletionRunsOnceAtTheEndAndNeverAfterAKill) {
    CanvasGroup* group = go->AddComponent<CanvasGroup>();
    int completed = 0;
    TweenHandle fade = Tween::Fade(group, 0.0f, 0.5f);
    fade.OnComplete([&] { ++completed; });
    // 29 frames are about 0.483 s, just short of the 0.5 s duration; the single frame after them
    // reaches it.
    StepFrames(29);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(fade.IsActive());
    StepFrames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(fade.IsActive());
    StepFrames(10);
    EXPECT_EQ(completed, 1);

    int killed = 0;
    TweenHandle scale = Tween::Scale(go->transform(), 0.0f, 0.5f);
    scale.OnComplete([&] { ++killed; });
    // 15 frames are 0.25 s, so the kill lands halfway, while the scale is still changing.
    StepFrames(15);
    float midway = go->transform()->localScale().x;
    scale.Kill();
    StepFrames(60);
    EXPECT_EQ(killed, 0) << "a killed tween never completes";
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, midway) << "a killed tween writes nothing more";
    scale.Kill(); // killing again is harmless
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCallback) {
    int completed = 0;
    TweenHandle move = Tween::LocalMove(go->transform(), {0, -1000, 0}, 0.3f);
    move.OnComplete([&] { ++completed; });
    // No frame has run yet, so the end value and the callback must both come from the kill itself.
    move.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, -1000, 0));
    StepFrames(30);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    GameObject* child = GameObject::Create("Child");
    CanvasGroup* group = child->AddComponent<CanvasGroup>();
    int completed = 0;
    Tween::Fade(group, 0.0f, 0.2f).SetUpdate(true).OnComplete([&] { ++completed; });
    Tween::Scale(child->transform(), 0.0f, 0.2f).OnComplete([&] { ++completed; });
    // 3 frames are 0.05 s of 0.2 s, so both the unscaled and the scaled tween are still running
    // when their target goes.
    StepFrames(3);
    Object::Destroy(child);
    StepFrames(30);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(TweenTest, EaseShapesTheProgressAndDefaultsToLinear) {
    struct Case {
        Ease ease;
        bool set;
        float expected; // progress at half time
    } cases[] = {{Ease::Linear, false, 0.5f}, {Ease::OutQuad, true, 0.75f}, {Ease::InQuad, true, 0.25f}};
    // At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad gives 0.5 * 0.5 = 0.25.
    for (const Case& c : cases) {
        go->transform()->SetLocalPosition({0, 0, 0});
        TweenHandle t = Tween::LocalMove(go->transform(), {1, 0, 0}, 1.0f);
        // The linear case skips this call, which is what makes it a check of the default.
        if (c.set) t.SetEase(c.ease);
        StepFrames(30);
        EXPECT_NEAR(go->transform()->localPosition().x, c.expected, 1e-3f) << static_cast<int>(c.ease);
        t.Kill();
    }
}

TEST_F(TweenTest, ACallbackMayStartTheNextTween) {
    // Window code chains: the completion of one animation starts another on the same target.
    int stage = 0;
    Tween::Scale(go->transform(), 2.0f, 0.1f).OnComplete([&] {
        stage = 1;
        Tween::Scale(go->transform(), 1.0f, 0.1f).OnComplete([&] { stage = 2; });
    });
    StepFrames(6);
    EXPECT_EQ(stage, 1);
    // One frame more than the 0.1 s needs, so the result does not depend on whether the second
    // tween already advances in the frame that starts it.
    StepFrames(7);
    EXPECT_EQ(stage, 2);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
}
