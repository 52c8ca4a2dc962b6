// Windows fit every screen: on phone and desktop sizes in both orientations (the UI root's
// canvases fit the 540x960 reference whole), every label and control of the play screen
// and of each window lies inside the screen with a margin, every control is a finger's
// size (44 pixels on its short side, at least), and each window's close or
// confirm control, pressed through the input path at that size, closes it. The screen
// changes size in the middle of the run, so the layout follows the current size.
#include "PlayFixture.h"

#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/autoplay/ButtonTap.h"
#include "game/core/PauseMgr.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/LevelListWindow.h"
#include "game/screens/MainWindow.h"
#include "game/screens/PauseWindow.h"
#include "game/screens/SettingWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/SignWindow.h"
#include "game/screens/TaskWindow.h"
#include "game/windowkit/WindowMgr.h"

#include <algorithm>
#include <cmath>
#include <functional>

using engine::Vector2;
using game::GameState;

namespace {

// Labels and controls keep at least this far from the screen's edges, in pixels.
constexpr float kMargin = 10;
// The smallest side of a control a finger hits reliably, in pixels.
constexpr float kMinTouch = 44;

struct Size {
    int w, h;
};
const Size kSizes[] = {{540, 960}, {960, 540}, {320, 480}, {1080, 1920}, {2340, 1080}};

class WindowFitTest : public e2e::PlayFixture {
protected:
    engine::ScriptedInputSource& Pointer() {
        return *dynamic_cast<engine::ScriptedInputSource*>(eng->runtime().inputSource.get());
    }
    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const Vector2 at = game::ButtonTap::CentreOf(*button);
        Pointer().Set({at, false});
        Steps(1);
        Pointer().Set({at, true});
        Steps(1);
        Pointer().SetHeld(false);
        Steps(1);
    }
    void Resize(Size s) {
        eng->runtime().GetOrAdd<engine::Display>().SetSize(s.w, s.h);
        Steps(1);
    }
    /// Starts the level with a press in the middle of the screen's lower half.
    void StartPlay(Size s) {
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 600));
        Steps(30);
        Pointer().Set({Vector2(s.w * 0.5f, s.h * 0.3f), true});
        Steps(1);
        Pointer().SetHeld(false);
        Steps(1);
        ASSERT_FALSE(game::PauseMgr::Instance().IsPaused());
    }
    /// Every label and control drawn under `root` lies inside the screen, kMargin from its edges.
    void ExpectInside(const engine::GameObject* root, Size s, const std::string& what) {
        int checked = 0;
        for (const engine::UICanvasFrame& frame : engine::UILayout::Build()) {
            for (const engine::UIElement& e : frame.elements) {
                if (!Under(e.gameObject, root) || e.gameObject->name == "EmptyClose") continue;
                const bool label = e.gameObject->GetComponent<engine::Text>() != nullptr;
                const bool control = e.gameObject->GetComponent<engine::Button>() != nullptr;
                if (!label && !control) continue;
                ++checked;
                const engine::Vector4 lo = e.toScreen * engine::Vector4(e.rect.xMin(), e.rect.yMin(), 0, 1);
                const engine::Vector4 hi = e.toScreen * engine::Vector4(e.rect.xMax(), e.rect.yMax(), 0, 1);
                const bool inside = std::min(lo.x, hi.x) >= kMargin && std::min(lo.y, hi.y) >= kMargin &&
                                    std::max(lo.x, hi.x) <= s.w - kMargin && std::max(lo.y, hi.y) <= s.h - kMargin;
                EXPECT_TRUE(inside) << what << " at " << s.w << "x" << s.h << ": " << e.gameObject->name << " spans ("
                                    << lo.x << ", " << lo.y << ") to (" << hi.x << ", " << hi.y << ")";
                const float shortSide = std::min(std::abs(hi.x - lo.x), std::abs(hi.y - lo.y));
                if (control) {
                    EXPECT_GE(shortSide, kMinTouch) << what << " at " << s.w << "x" << s.h << ": the control "
                                                    << e.gameObject->name << " is " << shortSide << " px across";
                }
            }
        }
        EXPECT_GT(checked, 0) << what << " shows no label or control";
    }
    static bool Under(const engine::GameObject* go, const engine::GameObject* root) {
        for (const engine::Transform* t = go->transform(); t; t = t->parent())
            if (t->gameObject() == root) return true;
        return false;
    }
    /// Opens a window, checks it at the current size and closes it with `close`, pressed.
    template <class W>
    void CheckWindow(Size s, const char* what, const std::function<const engine::Button*(W&)>& close) {
        game::WindowMgr::Instance().OpenWindow<W>();
        Steps(30);
        W* window = W::Instance();
        ASSERT_TRUE(window && window->hasOpen) << what;
        ExpectInside(window->gameObject(), s, what);
        Tap(close(*window));
        Steps(30);
        EXPECT_FALSE(window->hasOpen) << what << " closes with its control at " << s.w << "x" << s.h;
    }
    /// The shop's item panel, opened from a locked item's lock, closed with its OK button.
    void CheckItemPanel(Size s) {
        game::WindowMgr::Instance().OpenWindow<game::ShopWindow>();
        Steps(30);
        game::ShopWindow* shop = game::ShopWindow::Instance();
        const engine::Button* lock = nullptr;
        for (const auto& view : shop->itemProxyList)
            if (view->btnLock && view->btnLock->gameObject()->activeInHierarchy()) lock = view->btnLock.Get();
        ASSERT_NE(lock, nullptr) << "a fresh save has a locked item";
        Tap(lock);
        Steps(30);
        ASSERT_TRUE(shop->infoView->IsOpen()) << "the lock opens the item panel at " << s.w << "x" << s.h;
        ExpectInside(shop->gameObject(), s, "the shop's item panel");
        Tap(shop->infoView->btnClose.Get());
        Steps(30);
        EXPECT_FALSE(shop->infoView->IsOpen());
        game::WindowMgr::Instance().CloseWindow<game::ShopWindow>();
        Steps(30);
    }
};

} // namespace

TEST_F(WindowFitTest, EveryWindowIsWholeAndClosesThroughItsControlOnEveryScreen) {
    Start(false);
    for (const Size s : kSizes) {
        Resize(s);
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 600));
        Steps(30);
        game::MainWindow* main = game::MainWindow::Instance();
        ExpectInside(main->gameObject(), s, "the main window while the level waits");
        CheckWindow<game::ShopWindow>(s, "the shop", [](game::ShopWindow& w) { return w.btnClose.Get(); });
        CheckItemPanel(s);
        CheckWindow<game::SignWindow>(s, "the sign-in", [](game::SignWindow& w) { return w.btnClose.Get(); });
        CheckWindow<game::SettingWindow>(s, "the settings", [](game::SettingWindow& w) { return w.btnClose.Get(); });
        CheckWindow<game::TaskWindow>(s, "the tasks", [](game::TaskWindow& w) { return w.btnClose.Get(); });
        CheckWindow<game::LevelListWindow>(s, "the level list", [](game::LevelListWindow& w) { return w.btnClose.Get(); });

        StartPlay(s);
        ExpectInside(main->gameObject(), s, "the play overlay");
        Tap(main->hud.btnPause.Get());
        Steps(30);
        game::PauseWindow* pause = game::PauseWindow::Instance();
        ASSERT_TRUE(pause && pause->hasOpen) << "the pause button at " << s.w << "x" << s.h;
        ExpectInside(pause->gameObject(), s, "the pause window");
        Tap(pause->btnResume.Get());
        Steps(30);
        EXPECT_FALSE(pause->hasOpen);

        for (const bool won : {true, false}) {
            game::GameOverWindow* over = ShowGameOver(won);
            ExpectInside(over->gameObject(), s, won ? "the game-over window (won)" : "the game-over window (lost)");
            if (!won) break;
            game::GameStateMgr::Instance().SwitchState(GameState::Main);
            ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 10));
            Steps(30);
        }
        // Its button ("Restart") is the way out: it loads the level again.
        Tap(game::GameOverWindow::Instance()->btnGameOver.Get());
        EXPECT_EQ(State(), GameState::Loading) << "the game-over button at " << s.w << "x" << s.h;
    }
}
