// The plain windows of the app package: each template makes its window without an error,
// and opening the main window starts the level once.
#include "support/FlowFixture.h"

#include "game/screens/BattleWindow.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/LoadingWindow.h"
#include "game/screens/MainWindow.h"
#include "game/screens/PauseWindow.h"
#include "game/screens/SettingWindow.h"

using namespace engine;
using namespace testsupport;

namespace {

class ScreensTest : public FlowFixture {};

} // namespace

TEST_F(ScreensTest, EveryWindowOfTheAppPackageIsMadeFromItsTemplate) {
    // Here canvas is the index handed to CanvasOf, whose result must be the window's direct
    // parent.
    struct Case {
        game::BaseWindow* window;
        int canvas;
    } cases[] = {
        {game::LoadingWindow::Instance(), 3}, {game::MainWindow::Instance(), 0},
        {game::BattleWindow::Instance(), 0},  {game::PauseWindow::Instance(), 1},
        {game::SettingWindow::Instance(), 1}, {game::GameOverWindow::Instance(), 1},
    };
    for (const Case& c : cases) {
        // A null window ends the whole test here, because the lines below dereference it; the
        // remaining cases are then not checked.
        ASSERT_NE(c.window, nullptr);
        SCOPED_TRACE(c.window->WindowName());
        EXPECT_EQ(c.window->gameObject()->name, std::string("Win_") + c.window->WindowName());
        EXPECT_EQ(c.window->transform()->parent(), CanvasOf(c.canvas));
        // No window has been opened in this test, so each must exist yet still be inactive.
        EXPECT_FALSE(c.window->gameObject()->activeSelf());
    }
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

TEST_F(ScreensTest, OpeningTheMainWindowStartsTheLevelOnce) {
    Windows().OpenWindow<game::MainWindow>();
    // Opening again without a close between must not start the level a second time, so the count
    // stays 1.
    Windows().OpenWindow<game::MainWindow>();
    EXPECT_EQ(GameStarts(), 1);
    Windows().CloseWindow<game::MainWindow>();
    // After a close, opening counts as new: the total goes from 1 to 2.
    Windows().OpenWindow<game::MainWindow>();
    EXPECT_EQ(GameStarts(), 2);
}
