// The social relay: events held back until the SDK layer's initialisation completes on
// a later frame, their replay order, a failed initialisation, and the hide callback.
#include "game/analytics/SocialEventMgr.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/analytics/AnalyticsFixture.h"

#include <gtest/gtest.h>
#include <ostream>

namespace game {
namespace {

using engine::LogLevel;

// Follows social events from the relay through its two queues to the SDK layer. Until
// initialisation completes, events without parameters wait in storedEvent and those with
// parameters in storedComplexEvent; completion activates the app, replays the first queue, then
// the second, and empties both. Init only starts this, so tests must step a frame before they
// expect calls. The remaining tests cover a failed start, a repeated Init, which values count as
// parameters, and game time stopping while the game is hidden.
class SocialEventMgrTest : public AnalyticsFixture {};

const std::string kFailedInit = "Failed to initialise the social SDK (SocialSdk); its events stay queued";

TEST_F(SocialEventMgrTest, EventsBeforeInitialisationReplayParameterlessFirstExactlyOnce) {
    StepFrames(1);
    SocialEventMgr& mgr = SocialEventMgr::Instance();
    mgr.Init();
    // The two kinds alternate on purpose: the call order is 开始, a, 失败, c, while the replay must be
    // a, c, 开始, 失败. Order is kept within each queue but not across them.
    mgr.Log_Social_Event("开始", 1, "开始");
    mgr.Log_Social_Event("a", std::nullopt, std::nullopt);
    mgr.Log_Social_Event("失败", 2, "失败");
    mgr.TrackEvent("c", std::nullopt);
    EXPECT_EQ(mgr.storedEvent, (std::vector<std::string>{"a", "c"}));
    ASSERT_EQ(mgr.storedComplexEvent.size(), 2u);
    EXPECT_TRUE(Calls().empty()) << "nothing reaches the SDK before it is initialised";

    StepFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "social ActivateApp -",
                           "social LogAppEvent a null",
                           "social LogAppEvent c null",
                           R"(social LogAppEvent 开始 {"开始":1})",
                           R"(social LogAppEvent 失败 {"失败":2})",
                       }));
    EXPECT_TRUE(mgr.storedEvent.empty());
    EXPECT_TRUE(mgr.storedComplexEvent.empty());

    // Extra frames in which a second replay would show up. The count below is the five earlier
    // calls plus the new event.
    StepFrames(5);
    mgr.Log_Social_Event("过关", 3, "过关");
    std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 6u) << "replayed once; a later event goes straight to the SDK";
    EXPECT_EQ(calls.back(), R"(social LogAppEvent 过关 {"过关":3})");
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// Starts the relay from inside a frame, as the start-up routine does.
class InitOnFirstUpdate : public engine::Behaviour {
    ENGINE_COMPONENT(InitOnFirstUpdate)
public:
    void Update() override {
        // Update runs every frame, so without this guard Init would be called again on the next
        // one.
        if (done) return;
        done = true;
        SocialEventMgr::Instance().Init();
    }
    bool done = false;
};

TEST_F(SocialEventMgrTest, InitialisationCompletesOnALaterFrameOnly) {
    StepFrames(3);
    // Added between frames, so its Update, and with it Init, runs inside the next step. Calling
    // Init from the test body would not show whether completion can happen within the asking
    // frame.
    engine::GameObject::Create("starter")->AddComponent<InitOnFirstUpdate>();
    StepFrames(1);
    EXPECT_FALSE(SocialSdk::Instance().IsInitialized()) << "not within the frame that asked";
    StepFrames(1);
    EXPECT_TRUE(SocialSdk::Instance().IsInitialized());
}

TEST_F(SocialEventMgrTest, InitOnAnInitialisedSdkOnlyActivatesTheApp) {
    SocialEventMgr::Instance().Init();
    StepFrames(1);
    SocialEventMgr::Instance().Init();
    // One activation comes from each Init. The extra frame would reveal a further activation from
    // a second, delayed completion.
    StepFrames(2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"social ActivateApp -", "social ActivateApp -"}));
}

TEST_F(SocialEventMgrTest, FailedInitialisationLogsItsErrorAndKeepsTheQueue) {
    // Written before Init so that the failure setting is in place when the SDK layer starts.
    saves.Write("settings.json", R"({"socialSdkInitFails": true})");
    SocialEventMgr& mgr = SocialEventMgr::Instance();
    mgr.Init();
    mgr.Log_Social_Event("开始", 1, "开始");
    mgr.Log_Social_Event("a", std::nullopt, std::nullopt);
    StepFrames(3);
    // Sent after the failure was reported, this event must still join the queue behind 开始 and not
    // be dropped or passed to the SDK.
    mgr.Log_Social_Event("失败", 1, "失败");

    // Three frames have passed, so an error repeated each frame would make this list longer.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{kFailedInit});
    EXPECT_FALSE(SocialSdk::Instance().IsInitialized());
    EXPECT_EQ(mgr.storedEvent, std::vector<std::string>{"a"});
    ASSERT_EQ(mgr.storedComplexEvent.size(), 2u);
    EXPECT_EQ(mgr.storedComplexEvent[0].first, "开始");
    EXPECT_EQ(mgr.storedComplexEvent[1].first, "失败");
    EXPECT_TRUE(Calls().empty());
}

struct ParamCase {
    const char* name;
    std::optional<nlohmann::json> obj;
    std::optional<std::string> param;
    std::string journalParams; // as the SDK received them
    // Which queue takes the event before initialisation: storedComplexEvent if true, storedEvent
    // if false.
    bool queuedWithParams;
    friend void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.name; }
};

class SocialParamTest : public AnalyticsFixture, public ::testing::WithParamInterface<ParamCase> {};

TEST_P(SocialParamTest, ParametersOnlyWhenBothValueAndNameArePresent) {
    const ParamCase& c = GetParam();
    SocialEventMgr& mgr = SocialEventMgr::Instance();
    // The same event is sent once before initialisation and once after, so the queued path and the
    // direct path must both produce the same line.
    mgr.Log_Social_Event("e", c.obj, c.param);
    EXPECT_EQ(mgr.storedComplexEvent.size(), c.queuedWithParams ? 1u : 0u);
    EXPECT_EQ(mgr.storedEvent.size(), c.queuedWithParams ? 0u : 1u);

    mgr.Init();
    StepFrames(1);
    mgr.Log_Social_Event("e", c.obj, c.param);
    std::string line = "social LogAppEvent e " + c.journalParams;
    EXPECT_EQ(Calls(), (std::vector<std::string>{"social ActivateApp -", line, line}));
}

// Both and TextValue differ only in type: 2 stays a number and "2" stays text, unlike in the
// attribution relay, which turns numbers into text. A JSON null counts as no value, just like an
// empty optional.
INSTANTIATE_TEST_SUITE_P(Cases, SocialParamTest,
                         ::testing::Values(ParamCase{"Both", 2, "p", R"({"p":2})", true},
                                           ParamCase{"TextValue", "2", "p", R"({"p":"2"})", true},
                                           ParamCase{"NoValue", std::nullopt, "p", "null", false},
                                           ParamCase{"NullValue", nullptr, "p", "null", false},
                                           ParamCase{"NoName", 2, std::nullopt, "null", false},
                                           ParamCase{"Neither", std::nullopt, std::nullopt, "null", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SocialEventMgrTest, HideCallbackStopsAndRestartsGameTime) {
    SocialEventMgr::Instance().Init();
    StepFrames(1);
    SocialSdk::Instance().NotifyGameShown(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    double before = engine::Time::timeAsDouble();
    // Frames go on while the time scale is 0, so the unchanged clock is due to the scale and not
    // to a halted loop.
    StepFrames(10);
    EXPECT_EQ(engine::Time::timeAsDouble(), before) << "game time stands still while hidden";
    SocialSdk::Instance().NotifyGameShown(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

} // namespace
} // namespace game
