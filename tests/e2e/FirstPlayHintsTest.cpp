// The lessons of a first play, with the bot at the controls: it plays through the input
// path a finger uses, so a hint that took a press would change its game. On a fresh save's
// first level the finger shows while the level waits and is gone for good at the first hit;
// the first trap switch in view wears its ring until a trap is set going; the bot wins
// level 1 as it does without them. Played again, level 1 shows neither; a save that has
// been past level 1 never shows the finger.
#include "PlayFixture.h"

#include "game/screens/GameOverWindow.h"
#include "game/screens/MainWindow.h"

using game::GameState;

namespace {

class FirstPlayHintsTest : public e2e::PlayFixture {
protected:
    game::FirstPlayHints& Hints() { return game::MainWindow::Instance()->hints; }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    bool TrapRingShown() { return Hints().trap && Hints().trap->gameObject()->activeInHierarchy(); }
    /// Steps the bot until `done`, noting whether the trap ring was shown on the way.
    bool PlayUntil(const std::function<bool()>& done, bool& ringSeen) {
        return StepUntil([&] {
            ringSeen = ringSeen || (TrapRingShown() && Hints().MarkedSwitch());
            return done();
        }, 3000);
    }
};

} // namespace

TEST_F(FirstPlayHintsTest, EachLessonShowsUntilLearntAndNeverTakesAPress) {
    Start(true);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 600));
    Steps(1);
    EXPECT_TRUE(Hints().DragLesson());
    EXPECT_TRUE(Shown(Hints().drag)) << "the finger, while the level waits for its first press";

    bool ringSeen = false;
    ASSERT_TRUE(PlayUntil([&] { return Store().GetInt("HintDragDone", 0) == 1; }, ringSeen)) << "the first hit";
    Steps(1);
    EXPECT_FALSE(Hints().DragLesson());
    EXPECT_FALSE(Shown(Hints().drag));
    ASSERT_TRUE(PlayUntil([&] { return Store().GetInt("HintTrapDone", 0) == 1; }, ringSeen)) << "a trap set going";
    EXPECT_TRUE(ringSeen) << "the trap switch was marked before it was shot";
    Steps(1);
    EXPECT_FALSE(TrapRingShown());
    ASSERT_TRUE(PlayUntil([&] { return State() == GameState::GameOver; }, ringSeen));
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().front(), "level 1: won in 12.1 s, 14 shots") << "the bot's game, as without the hints";

    // Level 1 again (the stored level goes back to it): both lessons are learnt.
    Store().SetInt("level", 1);
    game::GameOverWindow::RestartLevel();
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 600));
    ringSeen = false;
    for (int i = 0; i < 600; ++i) {
        Steps(1);
        EXPECT_FALSE(Shown(Hints().drag));
        ringSeen = ringSeen || TrapRingShown();
    }
    EXPECT_FALSE(Hints().DragLesson());
    EXPECT_FALSE(ringSeen);
}

TEST_F(FirstPlayHintsTest, ASaveThatHasBeenPastTheFirstLevelNeverShowsTheFinger) {
    Start(false);
    Store().SetInt("LogLevel", 4); // three levels won, the stored level wrapped back to 1
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 600));
    Steps(1);
    EXPECT_FALSE(Hints().DragLesson());
    EXPECT_FALSE(Shown(Hints().drag));
}
