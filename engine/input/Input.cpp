#include "engine/input/Input.h"

namespace engine {

static const InputState& S() { return InputState::Current(); }

Vector3 Input::mousePosition() { return Vector3(S().current.position, 0); }
bool Input::GetMouseButton(int button) { return button == 0 && (S().current.held || S().current.pressed); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().current.pressed; }
// The press held at the frame's start ended (let go, or let go and pressed again), or the
// press that began in it did.
bool Input::GetMouseButtonUp(int button) {
    const PointerState& now = S().current;
    return button == 0 && ((S().previous.held && (!now.held || now.pressed)) || (now.pressed && !now.held));
}
int Input::touchCount() { return GetMouseButton(0) ? 1 : 0; }
bool Input::GetKeyDown(KeyCode key) { return (S().keysDown & InputState::KeyBit(key)) != 0; }

} // namespace engine
