#include "engine/input/Input.h"

#include "engine/log/Assert.h"

#include <stdexcept>

namespace engine {

namespace {
InputState* gCurrent = nullptr;
} // namespace

InputState& InputState::Current() {
    ENGINE_ASSERT(gCurrent, "no engine runtime is running");
    if (!gCurrent) throw std::logic_error("no engine runtime is running");
    return *gCurrent;
}

InputState* InputState::TryCurrent() { return gCurrent; }

InputState* InputState::SetCurrent(InputState* state) {
    InputState* before = gCurrent;
    gCurrent = state;
    return before;
}

static const InputState& S() { return InputState::Current(); }

Vector3 Input::mousePosition() { return Vector3(S().current.position, 0); }
bool Input::GetMouseButton(int button) { return button == 0 && S().current.held; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().current.held && !S().previous.held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && !S().current.held && S().previous.held; }
int Input::touchCount() { return S().current.held ? 1 : 0; }
bool Input::GetKeyDown(KeyCode key) { return (S().keysDown & InputState::KeyBit(key)) != 0; }

} // namespace engine
