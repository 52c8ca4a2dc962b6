// The game-over window of the app package: its controls, the win and loss texts, and
// the button's next-level, retry and double-tap behaviour.
#include "support/FlowFixture.h"

#include "game/analytics/AnalyticsJournal.h"
#include "game/analytics/SocialEventMgr.h"
#include "game/core/LevelMgr.h"
#include "game/screens/GameOverWindow.h"
#include "game/startup/GameFlow.h"

#include <fstream>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace testsupport;
using game::GameOverWindow;
using game::GameState;

namespace {

// Plays levels to their end and checks what the game-over window shows and what its button does.
// The result is given to the window first, and the switch to GameOver then opens it. The button
// acts on its caption: "Next" reports the finished level, stores the following one and loads it,
// "Restart" loads the same level again, and another caption just closes the window. Effects are
// read from the store, the game state, the queue of the social layer and the analytics journal on
// disk.
class GameOverWindowTest : public FlowFixture {
protected:
    GameOverWindow* Window() { return GameOverWindow::Instance(); }
    /// Ends a level the way the player does: the result to the window, then the switch to GameOver.
    void EndLevel(bool won) {
        game::GameFlow::ShowResult(won);
        game::GameStateMgr::Instance().SwitchState(GameState::GameOver);
    }
    // The values are stored before the levels start, because the start reads them. A failed ASSERT
    // in here leaves only this helper, not the test that called it.
    void StartAtLevel(int level) {
        Store().SetInt("level", level);
        Store().SetInt("LogLevel", 5);
        StartUpLevels();
        ASSERT_TRUE(StepUntilState(GameState::Main));
    }
    /// "event params" of the attribution calls in the analytics journal.
    std::vector<std::string> AttributionEvents() {
        std::vector<std::string> out;
        // The journal holds one JSON object per line. If the file does not exist the loop does not
        // run and the list is empty, which is what a test without events expects.
        std::ifstream in(saves.Path() / game::AnalyticsJournal::FILE_NAME);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            // A line with an event but no "sdk" field counts as an attribution call too, since a
            // missing field reads as null and differs from "social".
            if (j.contains("event") && j["sdk"] != "social")
                out.push_back(j["event"].get<std::string>() + " " + j["params"].dump());
        }
        return out;
    }
    // Adds the simple and the complex queue, so that zero means nothing is waiting in either.
    size_t QueuedSocialEvents() {
        auto& social = game::SocialEventMgr::Instance();
        return social.storedEvent.size() + social.storedComplexEvent.size();
    }
};

} // namespace

TEST_F(GameOverWindowTest, ControlsAreFoundWhenTheWindowIsCreated) {
    GameOverWindow* w = Window();
    ASSERT_NE(w, nullptr);
    // The window object exists before it is first opened, which is why its texts can be set while
    // it is closed.
    EXPECT_FALSE(w->hasOpen);
    EXPECT_TRUE(w->btnGameOver);
    EXPECT_TRUE(w->txtGameOver);
    EXPECT_TRUE(w->txtTitle);
    EXPECT_TRUE(w->imgSmile);
    EXPECT_TRUE(w->imgCry);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(GameOverWindowTest, TheResultSetsCaptionTitleAndFaceAndTheLastCallWins) {
    struct Case {
        std::vector<bool> calls;
        const char* caption;
        const char* title;
        bool smile;
    } cases[] = {{{true}, "Next", "YOU WIN!", true},
                 {{false}, "Restart", "YOU LOSE!", false},
                 {{true, false}, "Restart", "YOU LOSE!", false}};
    // The cases share one window with no reset between them, so each result has to set both faces:
    // the loss in the second case must hide the smile left by the first.
    for (const Case& c : cases) {
        for (bool won : c.calls)
            Window()->OnGameOver(won);
        EXPECT_EQ(Window()->txtGameOver->text, c.caption);
        EXPECT_EQ(Window()->txtTitle->text, c.title);
        EXPECT_EQ(Window()->imgSmile->gameObject()->activeSelf(), c.smile);
        EXPECT_EQ(Window()->imgCry->gameObject()->activeSelf(), !c.smile);
    }
}

// Level 4 is the first generated level; it plays in the meadow, the scene of level 1.
TEST_F(GameOverWindowTest, NextAfterTheLastMadeLevelReportsItStoresLevel4AndLoadsItsScene) {
    StartAtLevel(3);
    EndLevel(true);
    ASSERT_TRUE(Window()->hasOpen);
    Window()->btnGameOver->Press();
    // No frame is stepped between the press and these checks: closing, storing and the switch to
    // Loading all happen inside the press.
    EXPECT_FALSE(Window()->hasOpen);
    EXPECT_EQ(Store().GetInt("level", 0), 4);
    // The stored LogLevel goes up by one, from 5 to 6, along with the level.
    EXPECT_EQ(Store().GetInt("LogLevel", 0), 6);
    EXPECT_EQ(State(), GameState::Loading);
    auto& social = game::SocialEventMgr::Instance();
    ASSERT_EQ(social.storedComplexEvent.size(), 1u)
        << "the social layer is not initialised here: the event waits";
    EXPECT_EQ(social.storedComplexEvent[0].first, "过关");
    // The reported level is the one just won, 3, and not the stored next one, 4. The social queue
    // holds it as a number, the journal below as the text "3".
    EXPECT_EQ(social.storedComplexEvent[0].second.at("过关"), nlohmann::json(3));
    EXPECT_EQ(AttributionEvents(), std::vector<std::string>{R"(过关 {"过关":"3"})"});
    ASSERT_TRUE(StepUntilState(GameState::Main));
    EXPECT_EQ(ActiveScene(), "Level1");
    // The first start came from StartAtLevel, the second from loading the next level.
    EXPECT_EQ(GameStarts(), 2);
}

TEST_F(GameOverWindowTest, RestartSendsNoEventAndReloadsTheSameLevel) {
    StartAtLevel(2);
    EndLevel(false);
    Window()->btnGameOver->Press();
    EXPECT_EQ(QueuedSocialEvents(), 0u);
    EXPECT_TRUE(AttributionEvents().empty());
    // After a loss neither the level nor LogLevel moves, and no event is queued or written.
    EXPECT_EQ(Store().GetInt("level", 0), 2);
    EXPECT_EQ(Store().GetInt("LogLevel", 0), 5);
    ASSERT_TRUE(StepUntilState(GameState::Main));
    EXPECT_EQ(ActiveScene(), "Level2");
}

// The second tap lands while the window plays its close animation: the listener is gone.
TEST_F(GameOverWindowTest, ASecondTapDuringTheCloseActsNoMore) {
    StartAtLevel(1);
    EndLevel(true);
    // Time for the window to open fully before the first tap.
    StepSeconds(1);
    Window()->btnGameOver->Press();
    StepFrames(2);
    // Checks the ground for the second tap: if the window were already inactive, the press below
    // would prove nothing about the listener.
    ASSERT_TRUE(Window()->gameObject()->activeSelf()) << "the template closes with an animation";
    Window()->btnGameOver->Press();
    // Level 2 and LogLevel 6 are one step from the start values; a second step would give 3 and 7,
    // and a second event.
    EXPECT_EQ(Store().GetInt("level", 0), 2);
    EXPECT_EQ(Store().GetInt("LogLevel", 0), 6);
    EXPECT_EQ(AttributionEvents().size(), 1u);
}

TEST_F(GameOverWindowTest, AnyOtherCaptionOnlyClosesTheWindow) {
    StartAtLevel(1);
    Window()->hasOpen = false;
    game::GameStateMgr::Instance().SwitchState(GameState::GameOver);
    // The button's action is chosen from this text at the moment of the press, so the caption is
    // part of the logic and not just a label.
    Window()->txtGameOver->text = "OK";
    Window()->btnGameOver->Press();
    EXPECT_FALSE(Window()->hasOpen);
    EXPECT_EQ(State(), GameState::GameOver);
    EXPECT_EQ(Store().GetInt("level", 0), 1);
    EXPECT_TRUE(AttributionEvents().empty());
}

// The score counts up from 0 over 1.2 s of unscaled time while the stars earned fill one
// every 0.35 s; never more stars than earned, never past the score.
TEST_F(GameOverWindowTest, TheScoreCountsUpAndTheStarsFillOneByOne) {
    struct Case {
        float seconds;
        int32_t score;
        int stars;
    };
    // The score is the fraction of 1.2 s that has passed, rounded down: at 0.71 s, 1000 * 0.71 /
    // 1.2 is 591.67 and shows 591. Stars are whole steps of 0.35 s, so 0.36, 0.71 and 1.06 lie
    // just past the first, second and third.
    const Case cases[] = {{0.0f, 0, 0}, {0.3f, 250, 0}, {0.36f, 300, 1}, {0.6f, 500, 1}, {0.71f, 591, 2},
                          {1.06f, 883, 3}, {1.2f, 1000, 3}, {5.0f, 1000, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameOverWindow::ScoreShownAt(1000, c.seconds), c.score) << c.seconds;
        EXPECT_EQ(GameOverWindow::StarsShownAt(3, c.seconds), c.stars) << c.seconds;
    }
    // After 5 s fourteen steps have passed, and the number earned is what caps the result.
    EXPECT_EQ(GameOverWindow::StarsShownAt(1, 5.0f), 1) << "only the stars earned";
    EXPECT_EQ(GameOverWindow::StarsShownAt(0, 5.0f), 0);
    // Thousands are set apart by commas; a score below 1000 gets none.
    EXPECT_EQ(GameOverWindow::ScoreText(1234567), "Score 1,234,567");
    EXPECT_EQ(GameOverWindow::ScoreText(999), "Score 999");
}
