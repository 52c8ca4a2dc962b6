// Singleton components and the routine host: one live instance, duplicates taken away
// with their whole object, routines whose first step runs at once and that outlive
// the level scene when the host is on the start-up object.
#include "support/GameFixture.h"
#include "support/Probe.h"

#include "engine/core/Scene.h"
#include "game/core/CoDelegator.h"
#include "game/startup/Launch.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/core/SoundMgr.h"

using namespace engine;
using testsupport::Journal;
using testsupport::Probe;

namespace game {
namespace {

// Checks who owns a singleton component and how long it lives, and how that bears on the routines
// it hosts. Tests place components by hand or let Instance make them, then load small scenes or
// step frames to see what survives. References that turn false when their object dies stand in for
// raw pointers wherever something may be destroyed. Routines report through counters in the test
// body, which must outlive them.
class SingletonComponentTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Journal().clear();
        // Two minimal scenes: a level without any game component, and a start scene whose single
        // object carries Launch. Tests that load scenes depend on both files being written first.
        assets.Write("Scenes/Level1.json", R"({"roots": [{"name": "Ground"}]})");
        assets.Write("Scenes/Start.json",
                     R"({"roots": [{"name": "Launch", "components": [{"type": "Launch"}]}]})");
    }
};

TEST_F(SingletonComponentTest, ASecondRoutineHostTakesItsWholeObjectAndTheFirstStays) {
    CoDelegator& first = CoDelegator::Instance();
    Ref<CoDelegator> firstRef(&first);

    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Probe>("other");
    Ref<GameObject> otherRef(other);
    Ref<CoDelegator> dupRef(other->AddComponent<CoDelegator>());

    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"has instance destory CoDelegator"});
    // The warning comes during AddComponent, but the duplicate and its object are only required to
    // be gone after a frame has passed.
    StepFrames(1);
    EXPECT_FALSE(dupRef) << "the duplicate host survived";
    EXPECT_FALSE(otherRef) << "the duplicate's object survived";
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(&CoDelegator::Instance(), firstRef.Get());
    // The other component went with its object.
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "OnDestroy:other"), Journal().end());
}

TEST_F(SingletonComponentTest, TheSoundPlayerWarningNamesItsOwnClass) {
    SoundMgr::Instance();
    GameObject::Create("Extra")->AddComponent<SoundMgr>();
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"has instance destory SoundMgr"});
}

TEST_F(SingletonComponentTest, InstanceMakesAnObjectNamedAfterTheClassThatASceneLoadRemoves) {
    CoDelegator& host = CoDelegator::Instance();
    Ref<GameObject> hostObject(host.gameObject());
    EXPECT_EQ(host.gameObject()->name, "CoDelegator");
    EXPECT_EQ(&CoDelegator::Instance(), &host) << "the same instance every time";
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());

    // The load destroys the object behind host, so that reference must not be used afterwards; the
    // check goes through hostObject instead.
    ASSERT_TRUE(SceneManager::LoadScene("Level1"));
    EXPECT_FALSE(hostObject) << "a host made by Instance is not kept across scene loads";
    EXPECT_NE(CoDelegator::Instance().gameObject(), nullptr) << "a new one is made on demand";
}

TEST_F(SingletonComponentTest, InstanceFindsTheComponentOfTheLoadedScene) {
    GameObject* go = GameObject::Create("Host");
    // Placed before the first call of Instance, which has to adopt it. A count of one below shows
    // that no second host was added beside it.
    CoDelegator* placed = go->AddComponent<CoDelegator>();
    EXPECT_EQ(&CoDelegator::Instance(), placed);
    EXPECT_EQ(go->GetComponents<CoDelegator>().size(), 1u);
}

struct PlainMgr : Singleton<PlainMgr> {
    // Tells whether Init has run: -1 means it has not, 42 that it has. A plain singleton that
    // needs Init must have it called by its user.
    int loaded = -1;
    void Init() { loaded = 42; }
};

TEST_F(SingletonComponentTest, PlainInstanceNeverRunsInit) {
    EXPECT_EQ(PlainMgr::Instance().loaded, -1);
    EXPECT_EQ(&PlainMgr::Instance(), &PlainMgr::Instance());
}

// Only the pointer is kept across the wait, so the counter it points to must live until the
// routine has ended.
Routine SendThenWait(int* steps) {
    Send::SendMsg<SendType::OnEnemyCreate>();
    ++*steps;
    co_await NextFrame{};
    ++*steps;
}

struct Counter {
    int calls = 0;
    void On() { ++calls; }
};

TEST_F(SingletonComponentTest, StartRoutineRunsTheFirstStepBeforeReturning) {
    Counter counter;
    Send::RegisterMsg(Subscribe<SendType::OnEnemyCreate, &Counter::On>(&counter));
    int steps = 0;
    // Everything up to the first wait happens inside this call, so one message and one step are
    // already counted. The next frame runs the second step, reaches the end and leaves the handle
    // no longer running.
    RoutineHandle h = CoDelegator::StartRoutine(SendThenWait(&steps));
    EXPECT_EQ(counter.calls, 1) << "the message before the first wait was not sent yet";
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(rt().routines.IsRunning(h));
    StepFrames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(rt().routines.IsRunning(h));
}

// Never ends by itself. The count rises only after a wait, so it is still 0 right after the start
// and then equals the number of frames run.
Routine CountFrames(int* frames) {
    for (;;) {
        co_await NextFrame{};
        ++*frames;
    }
}

TEST_F(SingletonComponentTest, RoutineHandleStopsItsRoutineAndTheNamedStopStopsNone) {
    int frames = 0;
    RoutineHandle h = CoDelegator::StartRoutine(CountFrames(&frames));
    StepFrames(2);
    // Two frames have given 2. The stop by name changes nothing, so the next frame gives 3, and
    // only the stop by handle below holds it there.
    CoDelegator::StopRoutineEx("CountFrames");
    StepFrames(1);
    EXPECT_EQ(frames, 3) << "routines started with StartRoutine are not known by name";
    CoDelegator::StopRoutineEx(h);
    StepFrames(2);
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(rt().routines.IsRunning(h));
}

TEST_F(SingletonComponentTest, RoutinesOnTheStartUpObjectOutliveTheLevelScene) {
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    ASSERT_TRUE(SceneManager::LoadScene("Level1"));
    int frames = 0;
    RoutineHandle h = CoDelegator::StartRoutine(CountFrames(&frames));
    StepFrames(1);
    // Replaces the level while the routine runs. One frame before the load and two after it make
    // 3; a routine lost with the level would have stayed at 1.
    ASSERT_TRUE(SceneManager::LoadScene("Level1"));
    StepFrames(2);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(rt().routines.IsRunning(h));
}

} // namespace
} // namespace game
