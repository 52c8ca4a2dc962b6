// The window as a desktop player uses it, under a real display (Xvfb in ./test): key events
// go through the window's own event queue. F11 and Alt+Enter switch fullscreen and back, and
// the drawable size, the cameras and the canvases follow every size the window takes;
// Escape reaches the game as one key press for one frame.
#include "support/EngineFixture.h"
#include "support/Windowed.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <SDL.h>

using namespace engine;

namespace {

class WindowKeysTest : public testsupport::Windowed<testsupport::EngineFixture, 540, 960> {
protected:
    Window& Win() { return *eng->window(); }
    // A key as the window system delivers it.
    static void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    // The window system answers a mode switch a few frames later.
    bool StepUntilSize(int w, int h) {
        for (int i = 0; i < 120; ++i) {
            if (Screen::width() == w && Screen::height() == h) return true;
            StepFrames(1);
        }
        return false;
    }
};

} // namespace

TEST_F(WindowKeysTest, F11AndAltEnterSwitchFullscreenAndTheViewFollows) {
    GameObject* cam = GameObject::Create("Camera");
    Camera* camera = cam->AddComponent<Camera>();
    GameObject* ui = GameObject::Create("Canvas");
    Canvas* canvas = ui->AddComponent<Canvas>();
    canvas->referenceResolution = {540, 960};
    canvas->matchWidthOrHeight = 1;
    StepFrames(1);
    ASSERT_EQ(Screen::width(), 540);
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);

    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    const struct {
        const char* what;
        SDL_Keycode key;
        Uint16 mod;
        bool fullscreen;
        int w, h;
    } steps[] = {
        {"F11 goes fullscreen", SDLK_F11, KMOD_NONE, true, desktop.w, desktop.h},
        {"F11 comes back", SDLK_F11, KMOD_NONE, false, 540, 960},
        {"Alt+Enter goes fullscreen", SDLK_RETURN, KMOD_LALT, true, desktop.w, desktop.h},
        {"Alt+Enter comes back", SDLK_RETURN, KMOD_LALT, false, 540, 960},
        {"Enter alone changes nothing", SDLK_RETURN, KMOD_NONE, false, 540, 960},
    };
    for (const auto& s : steps) {
        Key(s.key, s.mod);
        StepFrames(1);
        EXPECT_EQ(Win().IsFullscreen(), s.fullscreen) << s.what;
        ASSERT_TRUE(StepUntilSize(s.w, s.h)) << s.what << ": " << Screen::width() << "x" << Screen::height();
        EXPECT_FLOAT_EQ(camera->aspect(), float(s.w) / float(s.h)) << s.what;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), float(s.h) / 960.0f) << s.what;
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << s.what << ": the window's keys are its own";
    }
}

TEST_F(WindowKeysTest, AResizedWindowIsFollowedByTheView) {
    GameObject* cam = GameObject::Create("Camera");
    Camera* camera = cam->AddComponent<Camera>();
    StepFrames(1);
    Win().Resize(720, 900);
    ASSERT_TRUE(StepUntilSize(720, 900)) << Screen::width() << "x" << Screen::height();
    EXPECT_FLOAT_EQ(camera->aspect(), 720.0f / 900.0f);
    Renderer& r = Renderer::Current();
    r.CaptureNextFrame();
    StepFrames(1);
    EXPECT_EQ(r.CapturedWidth(), 720) << "the frame is drawn at the new size";
    EXPECT_EQ(r.CapturedHeight(), 900);
}

TEST_F(WindowKeysTest, EscapeIsOneKeyPressForOneFrame) {
    StepFrames(1);
    Key(SDLK_ESCAPE);
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "a press counts once";

    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&repeat);
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "a held key's repeats are not presses";
}
