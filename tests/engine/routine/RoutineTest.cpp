/*
 * Drives engine coroutines frame by frame to pin down when a step runs, how one routine waits for
 * another, which clock a wait follows and what ends a routine. The routines leave marks in a
 * shared trace or through pointers to locals of the test, and the tests advance frames and compare
 * the marks. Routines are started on a host component that is created anew for each test, after
 * the base fixture is up.
 */
#include "support/EngineFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Host : public Behaviour {
    ENGINE_COMPONENT(Host)
};

// Lives at namespace scope so that free coroutines and captureless lambdas can reach it. It
// outlasts a single test, hence the clear in SetUp.
std::vector<std::string> trace;

// Needs n + 1 resumptions to finish: Steps(2) records step0, step1 and then "end", because the
// last await must return before the loop is left.
Routine Steps(int n) {
    for (int i = 0; i < n; ++i) {
        trace.push_back("step" + std::to_string(i));
        co_await NextFrame{};
    }
    trace.push_back("end");
}

Routine Child() {
    trace.push_back("child-first");
    co_await NextFrame{};
    trace.push_back("child-second");
}

Routine Parent() {
    trace.push_back("parent-first");
    co_await Child();
    trace.push_back("parent-after-child");
}

class RoutineTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        trace.clear();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

} // namespace

TEST_F(RoutineTest, FirstStepRunsBeforeStartReturnsThenOneStepPerFrame) {
    RoutineHandle h = host->StartCoroutine(Steps(2));
    EXPECT_EQ(trace, std::vector<std::string>{"step0"});
    EXPECT_TRUE(rt().routines.IsRunning(h));
    StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"step0", "step1"}));
    // The routine still sits in its second NextFrame here, so leaving the loop and finishing costs
    // this extra frame.
    StepFrames(1);
    EXPECT_EQ(trace.back(), "end");
    EXPECT_FALSE(rt().routines.IsRunning(h));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItsFirstStepAtOnceAndResumesAfterIt) {
    host->StartCoroutine(Parent());
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-first", "child-first"}));
    // The child's end and the parent's continuation fall in the same frame; waiting for a child
    // adds no frame of its own.
    StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-first", "child-first", "child-second", "parent-after-child"}));
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
    RoutineHandle inner = host->StartCoroutine(Steps(3));
    // The handle is passed as a parameter because a coroutine keeps copies of its parameters,
    // while captures stay in the lambda object and would dangle if that died first.
    auto outer = [](RoutineHandle h) -> Routine {
        co_await h;
        trace.push_back("outer");
    };
    host->StartCoroutine(outer(inner));
    StepFrames(2);
    EXPECT_EQ(trace.back(), "step2");
    StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"step0", "step1", "step2", "end", "outer"}));
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroUnscaledWaitsGoOn) {
    bool game = false, real = false;
    auto waitGame = [](bool* flag) -> Routine {
        co_await WaitForSeconds{1.0f};
        *flag = true;
    };
    auto waitReal = [](bool* flag) -> Routine {
        co_await WaitForSecondsRealtime{1.0f};
        *flag = true;
    };
    Time::SetTimeScale(0);
    host->StartCoroutine(waitGame(&game));
    host->StartCoroutine(waitReal(&real));
    StepSeconds(3);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    Time::SetTimeScale(1);
    // The three seconds spent at scale zero count for nothing: 0.9 is still short of 1, and the
    // next 0.15 brings the wait to 1.05.
    StepSeconds(0.9f);
    EXPECT_FALSE(game);
    StepSeconds(0.15f);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFrameItIsDue) {
    int resumedAt = -1;
    auto r = [](int* at) -> Routine {
        co_await WaitForSeconds{0.5f};
        *at = Time::frameCount();
    };
    StepFrames(1); // frame 1, t = 0
    host->StartCoroutine(r(&resumedAt));
    StepFrames(40);
    EXPECT_EQ(resumedAt, 31); // t = 0.5 at the start of frame 31
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    int counter = 0;
    bool done = false;
    auto r = [](int* c, bool* d) -> Routine {
        co_await WaitUntil{[c] { return *c >= 3; }};
        *d = true;
    };
    host->StartCoroutine(r(&counter, &done));
    for (int i = 0; i < 3; ++i) {
        StepFrames(1);
        EXPECT_FALSE(done);
        // Raised after the frame, so the third check still sees 2 and the fourth is the first to
        // see 3.
        ++counter;
    }
    StepFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopsWithItsHostAndSurvivesSceneLoadsWithIt) {
    assets.Write("Scenes/Empty.json", R"({"kind": "scene", "roots": []})");
    Host* keeper = GameObject::Create("keeper")->AddComponent<Host>();
    SceneManager::DontDestroyOnLoad(keeper->gameObject());
    // A hundred steps cannot run out in two frames, so a routine found stopped below was ended
    // from outside.
    RoutineHandle onScene = host->StartCoroutine(Steps(100));
    RoutineHandle onKeeper = keeper->StartCoroutine(Steps(100));
    ASSERT_TRUE(SceneManager::LoadScene("Empty"));
    StepFrames(2);
    EXPECT_FALSE(rt().routines.IsRunning(onScene));
    EXPECT_TRUE(rt().routines.IsRunning(onKeeper));
    keeper->StopCoroutine(onKeeper);
    EXPECT_FALSE(rt().routines.IsRunning(onKeeper));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineWithAnErrorLine) {
    auto bad = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    };
    host->StartCoroutine(bad());
    RoutineHandle good = host->StartCoroutine(Steps(5));
    StepFrames(2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in a routine step: bad step"));
    EXPECT_TRUE(rt().routines.IsRunning(good));
}

TEST_F(RoutineTest, ARoutineCanStopItselfDuringAStep) {
    RoutineHandle self;
    auto r = [](RoutineHandle* me, Host* h) -> Routine {
        // The first step runs inside StartCoroutine, before its result is assigned to self.
        // Waiting a frame makes sure *me holds the real handle.
        co_await NextFrame{};
        // Stopping does not cut the current step short: the code up to the next await still runs,
        // and after that the routine is not resumed.
        h->StopCoroutine(*me);
        trace.push_back("after-stop-same-step");
        co_await NextFrame{};
        trace.push_back("never");
    };
    self = host->StartCoroutine(r(&self, host));
    StepFrames(3);
    EXPECT_EQ(trace, std::vector<std::string>{"after-stop-same-step"});
    EXPECT_FALSE(rt().routines.IsRunning(self));
}
