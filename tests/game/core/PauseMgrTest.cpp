// Pause reasons compose: the game runs only once every reason that stopped it has ended,
// whatever order they come and go in; a hold keeps the game still against other writers.
#include "support/GameFixture.h"

#include "engine/time/Time.h"
#include "game/core/PauseMgr.h"

#include <vector>

namespace game {
namespace {

using R = PauseReason;

// Plays lists of hold and release steps against the pause manager and compares the resulting time
// scale and its paused flag with what is expected. Reasons act as a set: the scale goes back to 1
// only when the set is empty, and holding one twice does not count twice. For example, holding
// WindowOpen and GameOver and then releasing WindowOpen leaves GameOver, so the scale stays 0. The
// manager and the time scale are separate shared state, so both are put back before each case.
struct Step {
    R reason;
    bool hold;
};
struct Case {
    const char* name;
    std::vector<Step> steps;
    float timeScale; // after the last step
};

class PauseMgrTest : public testsupport::GameFixture {};

TEST_F(PauseMgrTest, TheGameRunsOnlyWhenNoReasonIsLeft) {
    const std::vector<Case> cases = {
        {"a window over a level that then ends: closing it resumes nothing",
         {{R::WindowOpen, true}, {R::GameOver, true}, {R::WindowOpen, false}}, 0},
        {"the app shown again while a window is open stays paused",
         {{R::WindowOpen, true}, {R::AppHidden, true}, {R::AppHidden, false}}, 0},
        {"a closed window does not resume a hidden app",
         {{R::AppHidden, true}, {R::WindowOpen, true}, {R::WindowOpen, false}}, 0},
        {"focus regained while still waiting for the first press",
         {{R::WaitingForStart, true}, {R::FocusLost, true}, {R::FocusLost, false}}, 0},
        {"every reason ended, in any order", {{R::PauseWindow, true}, {R::WindowOpen, true}, {R::FocusLost, true},
                                              {R::WindowOpen, false}, {R::FocusLost, false}, {R::PauseWindow, false}},
         1},
        {"a reason held twice ends with one release", {{R::WindowOpen, true}, {R::WindowOpen, true}, {R::WindowOpen, false}}, 1},
        {"releasing what was never held changes nothing", {{R::GameOver, false}}, 1},
    };
    for (const Case& c : cases) {
        // Reasons still held from the previous case would keep the game paused, so the manager is
        // made anew. The time scale lives outside it and needs its own reset.
        SingletonRegistry::ResetAllForTests();
        engine::Time::SetTimeScale(1);
        for (const Step& s : c.steps)
            PauseMgr::Instance().Set(s.reason, s.hold);
        EXPECT_EQ(engine::Time::timeScale(), c.timeScale) << c.name;
        // The flag has to agree with the scale in each case, so a scale of 0 always goes with at
        // least one held reason.
        EXPECT_EQ(PauseMgr::Instance().IsPaused(), c.timeScale == 0) << c.name;
    }
}

TEST_F(PauseMgrTest, HoldingAgainStopsTheGameThatAnotherWriterResumed) {
    PauseMgr::Instance().Hold(R::GameOver);
    engine::Time::SetTimeScale(1);
    // The reason is already in the set, so nothing about the set changes; Hold must still write
    // the scale again, or the game would run on at 1.
    PauseMgr::Instance().Hold(R::GameOver);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

} // namespace
} // namespace game
