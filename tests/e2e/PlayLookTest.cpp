// The play screen and the windows as drawn in a real window (under Xvfb), in portrait
// 540x960 and landscape 960x540: during play the level caption and the track bar are on
// screen and drawn; each window's close control is on screen and drawn where the layout
// puts it. Skipped where there is no display. With LIFTSHOT_SHOT_DIR set, every frame
// looked at is also written there as a PNG.
#include "PlayFixture.h"

#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/ButtonTap.h"
#include "game/core/PauseMgr.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/MainWindow.h"
#include "game/screens/PauseWindow.h"
#include "game/screens/SettingWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/SignWindow.h"
#include "game/windowkit/WindowMgr.h"

#include <cstdlib>
#include <filesystem>

using engine::Vector2;
using game::GameState;

namespace {

// Channels are signed ints so that PixelsLike can subtract two of them and take the absolute
// value; alpha is left out.
struct Pixel {
    int r, g, b;
};

class PlayLookTest : public e2e::PlayFixture {
protected:
    // Must run before any other helper: width and height kept here are the size that Capture
    // checks the frame against, the stride At indexes with and the bounds ExpectOnScreen tests.
    void StartAt(int w, int h) {
        width = w;
        height = h;
        Start(false, [&](engine::EngineOptions& o) {
            o.headless = false;
            o.width = w;
            o.height = h;
        });
        // The suite's windowed tests share one display: another test's window taking the
        // focus does not pause this one.
        if (eng) eng->runtime().GetOrAdd<engine::Display>().followWindowFocus = false;
    }
    // The first call swaps the runtime's input source for a scripted one, and later calls return
    // that same one. It needs a running engine.
    engine::ScriptedInputSource* Pointer() {
        // A windowed run reads the window's pointer; the test drives its own.
        if (!scripted) {
            auto p = std::make_unique<engine::ScriptedInputSource>();
            // The raw pointer is taken before the move, since p is null afterwards and the runtime
            // owns the source from then on.
            scripted = p.get();
            eng->runtime().inputSource = std::move(p);
        }
        return scripted;
    }
    // The request only takes effect on a rendered frame, so this steps the game once. PixelsLike
    // reads the latest capture, so capture first and measure before stepping on.
    void Capture(const std::string& name) {
        engine::Renderer& r = engine::Renderer::Current();
        r.CaptureNextFrame();
        Steps(1);
        ASSERT_EQ(r.CapturedWidth(), width);
        ASSERT_EQ(r.CapturedHeight(), height);
        // The size is part of the file name, as in shop-540x960.png, so the portrait and landscape
        // runs do not overwrite each other.
        if (const char* dir = std::getenv("LIFTSHOT_SHOT_DIR")) {
            std::string why;
            r.WriteCapture(std::filesystem::path(dir) / (name + "-" + std::to_string(width) + "x" +
                                                         std::to_string(height) + ".png"),
                           &why);
        }
    }
    // UI y counts up from the bottom while the captured rows run from the top, hence the flip: at
    // 540x960, y = 0 reads row 959. Each pixel takes four values. x must stay below width and y
    // below height.
    Pixel At(float x, float y) const {
        const auto& px = engine::Renderer::Current().CapturedPixels();
        const size_t i = (size_t(height - 1 - int(y)) * width + size_t(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    /// Screen corners of a UI object: bottom-left and top-right.
    static std::pair<Vector2, Vector2> Box(const engine::Component* c) {
        // Two opposite corners are enough for an unrotated box, and its world units are used
        // directly as window pixels.
        engine::Vector3 k[4];
        c->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(k);
        return {Vector2(k[0].x, k[0].y), Vector2(k[2].x, k[2].y)};
    }
    void ExpectOnScreen(const engine::Component* c, const std::string& what) {
        ASSERT_NE(c, nullptr) << what;
        const auto [lo, hi] = Box(c);
        // A margin of 10 pixels is required on each side: at 540 wide, the box must lie between x
        // = 10 and x = 530.
        EXPECT_TRUE(lo.x >= 10 && lo.y >= 10 && hi.x <= width - 10 && hi.y <= height - 10)
            << what << " at " << width << "x" << height << " spans (" << lo.x << ", " << lo.y << ") to (" << hi.x
            << ", " << hi.y << ")";
    }
    /// How many pixels in the object's box are near `colour` (each channel within 40).
    int PixelsLike(const engine::Component* c, Pixel colour) const {
        const auto [lo, hi] = Box(c);
        int n = 0;
        // The outermost pixels are skipped, as edges blend with what is behind: a box from 100 to
        // 140 is sampled from 101 to 138.
        for (int y = int(lo.y) + 1; y < int(hi.y) - 1; ++y)
            for (int x = int(lo.x) + 1; x < int(hi.x) - 1; ++x) {
                const Pixel p = At(float(x), float(y));
                n += std::abs(p.r - colour.r) < 40 && std::abs(p.g - colour.g) < 40 && std::abs(p.b - colour.b) < 40;
            }
        return n;
    }
    // Takes three frames: the pointer arrives unpressed, goes down, then lets go, so that the
    // press begins on the button.
    void Tap(const engine::Button* button) {
        const Vector2 at = game::ButtonTap::CentreOf(*button);
        Pointer()->Set({at, false});
        Steps(1);
        Pointer()->Set({at, true});
        Steps(1);
        Pointer()->SetHeld(false);
        Steps(1);
    }
    // W cannot be deduced from a lambda, so callers name it; the getter lets each window supply
    // its own button.
    template <class W>
    void LookAtWindow(const char* name, const std::function<const engine::Button*(W&)>& close, Pixel closeColour) {
        game::WindowMgr::Instance().OpenWindow<W>();
        Steps(20); // the open animation takes 15 frames
        Capture(name);
        W* window = W::Instance();
        const engine::Button* control = close(*window);
        ExpectOnScreen(control, std::string(name) + "'s close control");
        EXPECT_GT(PixelsLike(control, closeColour), 20) << name << "'s close control is drawn";
        Tap(control);
        Steps(20);
        // The flag is read after closing, so the window object has to outlive its close.
        EXPECT_FALSE(window->hasOpen) << name;
    }
    void LookAtEverything() {
        // The skip returns from this function only, which is enough while it is the last call in
        // each test.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run the suite through ./test, under Xvfb)";
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 600));
        // Installs the scripted pointer and parks it, unpressed, in the bottom-left corner before
        // the first picture.
        Pointer()->Set({Vector2(0, 0), false});
        Steps(30);
        Capture("main-waiting");
        LookAtWindow<game::ShopWindow>("shop", [](auto& w) { return w.btnClose.Get(); }, {235, 80, 70});
        LookAtWindow<game::SignWindow>("sign", [](auto& w) { return w.btnClose.Get(); }, {235, 80, 70});
        LookAtWindow<game::SettingWindow>("settings", [](auto& w) { return w.btnClose.Get(); }, {235, 80, 70});

        // The first press on the level starts play. In portrait it lands at (270, 288), in
        // landscape at (480, 162).
        Pointer()->Set({Vector2(width * 0.5f, height * 0.3f), true});
        Steps(1);
        Pointer()->SetHeld(false);
        Steps(150);
        Capture("play");
        game::PlayHud& hud = game::MainWindow::Instance()->hud;
        ExpectOnScreen(hud.txtLevel.Get(), "the level caption");
        // progress is the fill, whose width follows the player along the track, so the whole bar
        // is measured through its parent.
        ExpectOnScreen(hud.progress->transform()->parent()->GetComponent<engine::RectTransform>(), "the track bar");
        ExpectOnScreen(hud.btnPause.Get(), "the pause button");
        EXPECT_GT(PixelsLike(hud.txtLevel.Get(), {255, 255, 255}), 30) << "the caption's white letters";
        EXPECT_GT(PixelsLike(hud.progress.Get(), {242, 179, 61}), 10) << "the bar's amber fill";

        Tap(hud.btnPause.Get());
        Steps(30);
        Capture("pause");
        game::PauseWindow* pause = game::PauseWindow::Instance();
        ExpectOnScreen(pause->btnResume.Get(), "the pause window's resume");
        EXPECT_GT(PixelsLike(pause->btnResume.Get(), {76, 175, 80}), 100) << "the green resume button";
        Tap(pause->btnResume.Get());
        Steps(30);

        // Both outcomes use the same window, so its button and level line are checked for each.
        for (const bool won : {true, false}) {
            game::GameOverWindow* over = ShowGameOver(won);
            Capture(won ? "gameover-won" : "gameover-lost");
            ExpectOnScreen(over->btnGameOver.Get(), "the game-over button");
            EXPECT_GT(PixelsLike(over->btnGameOver.Get(), {76, 175, 80}), 100) << "the green game-over button";
            ExpectOnScreen(over->txtLevel.Get(), "the game-over level line");
        }
    }

    int width = 0, height = 0;
    // Not owned; null until Pointer() is first called.
    engine::ScriptedInputSource* scripted = nullptr;
};

} // namespace

TEST_F(PlayLookTest, PortraitShowsTheOverlayInPlayAndEveryWindowsCloseControl) {
    StartAt(540, 960);
    LookAtEverything();
}

// Only 520 pixels of height remain between the margins here, against 940 in portrait.
TEST_F(PlayLookTest, LandscapeShowsTheOverlayInPlayAndEveryWindowsCloseControl) {
    StartAt(960, 540);
    LookAtEverything();
}
