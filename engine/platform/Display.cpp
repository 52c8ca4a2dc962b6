/*
 * Reports size and focus from the window when one is attached (focus only while followWindowFocus
 * is on), and otherwise from the stored values.
 */
#include "engine/platform/Display.h"

#include "engine/platform/Window.h"

namespace engine {

int Display::Width() const {
    return window ? window->DrawableWidth() : width;
}
int Display::Height() const {
    return window ? window->DrawableHeight() : height;
}

void Display::SetSize(int w, int h) {
    // One bad side rejects the whole size.
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    if (window) window->Resize(w, h);
}

bool Display::HasFocus() const {
    return window && followWindowFocus ? window->HasFocus() : focused;
}

void Display::SetFocus(bool f) {
    focused = f;
}

} // namespace engine
