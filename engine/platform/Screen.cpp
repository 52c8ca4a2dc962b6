#include "engine/platform/Screen.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Display.h"

namespace engine {

namespace {
// Size reported when no runtime exists (a phone portrait screen).
constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
} // namespace

int Screen::width() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetOrAdd<Display>().Width() : kDefaultWidth;
}

int Screen::height() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetOrAdd<Display>().Height() : kDefaultHeight;
}

void Screen::SetResolution(int width, int height) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->GetOrAdd<Display>().SetSize(width, height);
}

bool Screen::hasFocus() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetOrAdd<Display>().HasFocus() : true;
}

} // namespace engine
