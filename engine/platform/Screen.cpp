/*
 * Forwards each call to the Display of the current CoreContext, looked up anew every time. Without
 * a context the reads give fixed answers, and SetResolution does nothing, so a size set that early
 * is not remembered.
 */
#include "engine/platform/Screen.h"

#include "engine/core/CoreContext.h"
#include "engine/platform/Display.h"

namespace engine {

namespace {
// Size reported when no runtime exists (a phone portrait screen).
constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
} // namespace

int Screen::width() {
    CoreContext* rt = CoreContext::TryCurrent();
    return rt ? rt->GetOrAdd<Display>().Width() : kDefaultWidth;
}

int Screen::height() {
    CoreContext* rt = CoreContext::TryCurrent();
    return rt ? rt->GetOrAdd<Display>().Height() : kDefaultHeight;
}

void Screen::SetResolution(int width, int height) {
    if (CoreContext* rt = CoreContext::TryCurrent()) rt->GetOrAdd<Display>().SetSize(width, height);
}

bool Screen::hasFocus() {
    CoreContext* rt = CoreContext::TryCurrent();
    return rt ? rt->GetOrAdd<Display>().HasFocus() : true;
}

} // namespace engine
