#include "engine/platform/Window.h"

#include "engine/platform/GLFlavour.h"
#include "engine/platform/PointerTracker.h"
#include "engine/platform/WindowPresence.h"

#include <SDL.h>
#include <cstring>
#if !ENGINE_GL_ES
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

namespace {

#if ENGINE_GL_ES
// The browser's WebGL needs no driver kept loaded.
void PinGraphicsDrivers() {}
#else
// The GL driver is loaded with the context and unloaded with it. Keeping it mapped lets
// leak reports of the sanitizer builds name the driver (and its known one-off allocations
// be suppressed) instead of pointing at unmapped memory.
void PinGraphicsDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium") ||
                         std::strstr(name, "libLLVM")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#endif

// The context this build draws with (GLFlavour.h): 3.3 core and forward compatible on the
// desktop, ES 3.0 in the browser.
void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGLFlavour.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGLFlavour.minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kGLFlavour.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    if (!kGLFlavour.es) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

bool FullscreenOn(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: SDL 2.26 opens a D-Bus session for the window and never closes it (there
// is no way to ask it to); that one allocation is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    PointerTracker pointer;
    bool closeRequested = false;
    WindowPresence presence;
    std::vector<KeyCode> keys;
    int windowedWidth = 0, windowedHeight = 0; // the size to come back to from fullscreen

    void Handle(const SDL_Event& e);
    void HandleWindowEvent(Uint8 event);
    void HandleKey(const SDL_KeyboardEvent& key);
    bool SetFullscreen(bool fullscreen);
};

void Window::Impl::HandleWindowEvent(Uint8 event) {
    switch (event) {
    case SDL_WINDOWEVENT_CLOSE: closeRequested = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: presence.FocusLost(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: presence.FocusGained(); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: presence.Hidden(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: presence.Shown(); break;
    default: break;
    }
}

// Desktop fullscreen keeps the display's mode: no mode switch, and the drawable simply takes
// the display's size (the renderer, cameras and canvases follow it the next frame). Coming
// back, the window gets its earlier size again from here: not every window system (a bare X
// server among them) restores it.
bool Window::Impl::SetFullscreen(bool fullscreen) {
    if (fullscreen == FullscreenOn(window)) return true;
    if (fullscreen) SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    if (!fullscreen && windowedWidth > 0 && windowedHeight > 0)
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    return true;
}

void Window::Impl::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        closeRequested = true;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window.event);
        break;
    case SDL_MOUSEMOTION:
        // Touches also arrive as synthetic mouse events; the finger events below handle them.
        if (e.motion.which != SDL_TOUCH_MOUSEID) pointer.MouseMove(float(e.motion.x), float(e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pointer.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, float(e.button.x), float(e.button.y));
        break;
    case SDL_FINGERDOWN:
        pointer.FingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
    case SDL_FINGERMOTION:
        pointer.FingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
    case SDL_FINGERUP:
        pointer.FingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
    case SDL_KEYDOWN:
        HandleKey(e.key);
        break;
    default:
        break;
    }
}

void Window::Impl::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return; // a held key counts once
    const SDL_Keycode code = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
        SetFullscreen(!FullscreenOn(window));
        return;
    }
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) keys.push_back(KeyCode::Escape);
}

Window::Window() : impl(std::make_unique<Impl>()) {}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string* error) {
    // SIGINT and SIGTERM belong to the frame loop (StopSignals), not to a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    RequestContext();
    std::unique_ptr<Window> w(new Window());
    w->impl->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->impl->window) {
        if (error) *error = std::string("cannot create the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->impl->context = SDL_GL_CreateContext(w->impl->window);
    if (!w->impl->context) {
        if (error) *error = std::string("cannot create an ") + kGLFlavour.name + " context: " + SDL_GetError();
        return nullptr; // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->impl->window, w->impl->context);
    PinGraphicsDrivers();
    // Vsync where the driver offers it. A browser paces the frames itself (one per display
    // refresh), and asking it before the frame loop exists only earns a console warning.
    if (!kGLFlavour.es) SDL_GL_SetSwapInterval(1);
    return w;
}

Window::~Window() {
    if (impl->context) SDL_GL_DeleteContext(impl->context);
    if (impl->window) SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last SDL user also releases SDL's own connections (its D-Bus session among them).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void Window::PumpEvents() {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(impl->window, &ww, &wh);
    SDL_GL_GetDrawableSize(impl->window, &dw, &dh);
    impl->pointer.SetSizes(ww, wh, dw, dh);
    impl->presence.BeginPump();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        impl->Handle(e);
}

bool Window::CloseRequested() const {
    return impl->closeRequested;
}

bool Window::HasFocus() const {
    return impl->presence.InFront();
}

PointerState Window::TakePointer() {
    return impl->pointer.Take();
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    return h;
}

void Window::Resize(int width, int height) {
    SDL_SetWindowSize(impl->window, width, height);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl->window);
}

bool Window::SetFullscreen(bool fullscreen) {
    return impl->SetFullscreen(fullscreen);
}

bool Window::IsFullscreen() const {
    return FullscreenOn(impl->window);
}

std::vector<KeyCode> Window::TakeKeyPresses() {
    std::vector<KeyCode> taken;
    taken.swap(impl->keys);
    return taken;
}

} // namespace engine
