// Random choices, damping, blinking, delayed calls, duration and language texts, and
// the time stamps of a clock a test sets.
#include "support/GameFixture.h"
#include "support/Probe.h"

#include "game/core/RandomSource.h"
#include "game/core/Send.h"
#include "game/core/TimeMgr.h"
#include "game/core/ToolMgr.h"
#include "game/core/WallClock.h"

#include <map>
#include <set>

using namespace engine;
using testsupport::Journal;
using testsupport::Probe;

namespace game {
namespace {

// Checks the helper functions by their results at the edges: empty lists, zero weights, no elapsed
// time, unknown values. Random helpers are drawn many times and judged by the set or the counts of
// the results, so the tests do not depend on particular draws. Blinking and delayed calls run on
// stepped frames, and time stamps on a clock source that a test installs and TearDown clears. Many
// tests also compare the log, since a bad argument gives a fallback value together with an error.
class ToolMgrTest : public testsupport::GameFixture {
protected:
    void TearDown() override {
        // The source is set through a static function and not through the fixture, so a fixed
        // clock would otherwise carry over into the next test.
        WallClock::SetSourceForTests({});
        GameFixture::TearDown();
    }
    static ToolMgr& Tool() { return ToolMgr::Instance(); }
};

TEST_F(ToolMgrTest, GetTimeDescBoundaries) {
    // Fractions are cut, not rounded, so 59.99 gives 00:59. Minutes run on past an hour, so 6000
    // gives 100:00. The flag matters only for exactly 0: 0.4 already reads 00:00 without it, and a
    // negative time is shown as 00:00.
    struct Case {
        float seconds;
        bool containZero;
        const char* text;
    } cases[] = {
        {0, false, "--:--"},    {0, true, "00:00"},      {0.4f, false, "00:00"},  {9, false, "00:09"},
        {10, false, "00:10"},   {75, false, "01:15"},    {599, false, "09:59"},   {600, false, "10:00"},
        {3600, false, "60:00"}, {6000, false, "100:00"}, {59.99f, true, "00:59"}, {-5, false, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tool().GetTimeDesc(c.seconds, c.containZero), c.text) << c.seconds;
}

TEST_F(ToolMgrTest, RandomWithWeightNeverPicksWeightZeroAndChecksTheLengths) {
    const std::vector<std::string> two{"a", "b"};
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(Tool().RandomWithWeight(two, {0, 1}), "b");
    std::map<std::string, int> seen;
    // Equal weights should give about 1000 each. The spread of such a count is roughly 22, so a
    // bound of 800 does not fail by chance but still catches a clear bias.
    for (int i = 0; i < 2000; ++i)
        ++seen[Tool().RandomWithWeight(two, {2, 2})];
    EXPECT_GT(seen["a"], 800);
    EXPECT_GT(seen["b"], 800);
    EXPECT_TRUE(log.Lines().empty());

    // Three elements against two weights: the error is logged and the first element is returned,
    // so the caller still gets something from its list.
    EXPECT_EQ(Tool().RandomWithWeight(std::vector<std::string>{"x", "y", "z"}, {1, 5}), "x");
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"list and weight count is unique"});
    // After this the log holds only what follows. The single error expected at the end thus also
    // shows that missing weights for one element and weights of zero are not reported.
    log.Clear();
    EXPECT_EQ(Tool().RandomWithWeight(std::vector<std::string>{"only"}, {}), "only")
        << "one element, whatever the weights";
    EXPECT_EQ(Tool().RandomWithWeight(two, {0, 0}), "") << "no weight at all chooses nothing";
    EXPECT_EQ(Tool().RandomWithWeight(std::vector<std::string>{}, {}), "");
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"getrandom list is null"});
}

TEST_F(ToolMgrTest, RandomRangeUsesTheFirstTwoElementsInclusive) {
    // Gathers the results of both calls. The 7 shows that the upper bound is included, and the
    // absence of 100 that a third element is ignored.
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        seen.insert(Tool().RandomRange({5, 7}));
        seen.insert(Tool().RandomRange({5, 7, 100}));
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7}));
    // A single element is the result itself. Only the empty list counts as an error, and it gives
    // 0.
    EXPECT_EQ(Tool().RandomRange({42}), 42);
    EXPECT_EQ(Tool().RandomRange({}), 0);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"getrandom list is null"});
}

TEST_F(ToolMgrTest, RandomAndRemoveTakesEachElementOnce) {
    std::vector<int> list{1, 2, 3, 4};
    std::set<int> taken;
    for (int i = 0; i < 4; ++i)
        taken.insert(Tool().RandomAndRemove(list));
    EXPECT_EQ(taken, (std::set<int>{1, 2, 3, 4}));
    EXPECT_TRUE(list.empty());
    // The list was passed by reference and is now used up. The 0 returned here looks like an
    // ordinary element, so a caller has to check for an empty list beforehand.
    EXPECT_EQ(Tool().RandomAndRemove(list), 0);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"getrandom list is null"});
}

TEST_F(ToolMgrTest, DrawsFollowTheRunSeed) {
    auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            out.push_back(ToolMgr::Range(0, 1000));
        return out;
    };
    RandomSource::Instance().InitState(rt().options.seed);
    auto first = draws();
    // Setting the seed again puts the generator back to its start, so the second run of eight
    // draws must repeat the first.
    RandomSource::Instance().InitState(rt().options.seed);
    EXPECT_EQ(draws(), first);
    std::set<int> inclusive;
    for (int i = 0; i < 200; ++i)
        inclusive.insert(ToolMgr::RangeWithMax(1, 3));
    EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3}));
    // Equal bounds leave nothing to choose from, and the bound itself is returned.
    EXPECT_EQ(ToolMgr::Range(4, 4), 4);
}

TEST_F(ToolMgrTest, DampenNeverOvershoots) {
    EXPECT_EQ(ToolMgr::Dampen(2, 10, 5, 0, 0), 2) << "no time, no step";
    // With a rate of 0 the minimum step alone moves the value. It is 1000 against a distance of 8,
    // so it has to be cut to land on the target, both upwards and, in the next line, downwards.
    EXPECT_EQ(ToolMgr::Dampen(2, 10, 0, 1, 1000), 10) << "a large minimum step stops at the target";
    EXPECT_EQ(ToolMgr::Dampen(10, 2, 0, 1, 1000), 2);
    EXPECT_EQ(ToolMgr::Dampen(0, 10, 1e6f, 1, 0), 10);
    // The share of the distance covered is 1 - exp(-rate * time). A rate of ln 2 over one second
    // gives 1 - 1/2, so 0 moves to 5 on its way to 10.
    const float halfway = ToolMgr::Dampen(0, 10, std::log(2.0f), 1, 0);
    EXPECT_NEAR(halfway, 5, 1e-4) << "one half-life covers half the distance";
    EXPECT_NEAR(ToolMgr::DampenFactor(1, 1), 1 - std::exp(-1.0f), 1e-6);
}

TEST_F(ToolMgrTest, FlashGoBlinksOneMoreTimeThanAskedAndEndsVisible) {
    for (int flashNum : {0, 2}) {
        Journal().clear();
        GameObject* go = GameObject::Create("Blinker");
        go->AddComponent<Probe>("b");
        // Drops what creating the probe wrote, so that only the blinking is counted below.
        Journal().clear();
        Tool().FlashGo(go, flashNum);
        EXPECT_FALSE(go->activeSelf()) << "the first hide happens at once";
        // Each blink is given 0.1 s and the last one 0.05 s to spare. For 2 that is 0.35 s and
        // three hides, for 0 it is 0.15 s and one.
        StepSeconds(0.1f * static_cast<float>(flashNum + 1) + 0.05f);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "OnDisable:b"), flashNum + 1) << flashNum;
        Object::DestroyImmediate(go);
    }
}

TEST_F(ToolMgrTest, DelayCallBackWaitsGameTimeAndCallsOnce) {
    int calls = 0;
    Tool().DelayCallBack([&] { ++calls; }, 0.5f);
    // A missing callback is accepted: its time passes during the first step, and the empty log at
    // the end shows that it raised no complaint.
    Tool().DelayCallBack(nullptr, 0.1f);
    StepSeconds(0.25f);
    Time::SetTimeScale(0);
    StepSeconds(2);
    EXPECT_EQ(calls, 0) << "game time stands still at time scale 0";
    Time::SetTimeScale(1);
    // 0.25 s had passed before the pause and the 2 s at time scale 0 add nothing, so this step
    // brings the total to 0.55 s, past the 0.5 s asked for.
    StepSeconds(0.3f);
    EXPECT_EQ(calls, 1);
    StepSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ToolMgrTest, LanguageNames) {
    EXPECT_EQ(Tool().GetLangDesc(SystemLanguage::Chinese), "中文");
    EXPECT_EQ(Tool().GetLangDesc(SystemLanguage::Korean), "한국의");
    EXPECT_EQ(Tool().GetLangDesc(SystemLanguage::Romanian), "Português (PT)");
    EXPECT_EQ(Tool().GetLangDesc(SystemLanguage::SerboCroatian), "Español (AL)");
    EXPECT_EQ(Tool().GetLangDesc(SystemLanguage::Ukrainian), "Українська");
    EXPECT_EQ(static_cast<int>(SystemLanguage::Ukrainian), 38);
    // A value without a text of its own falls back to English, even one outside the enumeration
    // such as 99.
    for (auto other :
         {SystemLanguage::English, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional,
          SystemLanguage::Afrikaans, static_cast<SystemLanguage>(99)})
        EXPECT_EQ(Tool().GetLangDesc(other), "English");
}

TEST_F(ToolMgrTest, TimeStampsCountFromTheEpochAndRoundHalvesToEven) {
    using namespace std::chrono;
    // Fixes the clock at one moment. The inner function copies the value because it is called long
    // after this one has returned.
    auto at = [](milliseconds sinceEpoch) {
        WallClock::SetSourceForTests(
            [=] { return WallClock::TimePoint(duration_cast<system_clock::duration>(sinceEpoch)); });
    };
    // Half a second is the telling case: ...000.5 goes down to ...000 and ...001.5 up to ...002,
    // both even. Rounding halves up would give ...001 for the first.
    at(milliseconds(1'600'000'000'500));
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1'600'000'000) << "x.5 s goes to the even neighbour";
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), 1'600'000'000'500);
    at(milliseconds(1'600'000'001'500));
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1'600'000'002);
    at(milliseconds(1'600'000'001'501));
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1'600'000'002);

    // The clock still stands at ...001.501. The text uses the whole second ...001, so here the
    // fraction is cut and not rounded as in the stamp. The expected text is built in local time,
    // so the test holds in any time zone.
    const std::time_t t = 1'600'000'001;
    std::tm local{};
    localtime_r(&t, &local);
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S", &local);
    EXPECT_EQ(TimeMgr::GetTimeDesc(), expected);
}

TEST_F(ToolMgrTest, TimeUpdateListenerComesAndGoesWithInitAndClear) {
    TimeMgr& time = TimeMgr::Instance();
    // Built separately from the one Init registers; the comparison below holds because listeners
    // are equal when receiver and method are.
    const BroadcastCallBack listener = Subscribe<SendType::TimeUpdate, &TimeMgr::OnTimeUpdate>(&time).listener;
    time.Init();
    ASSERT_EQ(Send::Instance().broadcastTable[SendType::TimeUpdate].size(), 1u);
    EXPECT_TRUE(Send::Instance().broadcastTable[SendType::TimeUpdate][0] == listener);
    Send::SendMsg<SendType::TimeUpdate>({1});
    time.Clear();
    // Clear has to remove exactly what Init added. The list itself stays in the table, only
    // without entries.
    EXPECT_TRUE(Send::Instance().broadcastTable[SendType::TimeUpdate].empty());
}

} // namespace
} // namespace game
