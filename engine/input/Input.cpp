/*
 * Derives button presses and releases from the two pointer snapshots that BeginFrame shifts once
 * per frame; buttons other than 0 read as false.
 */
#include "engine/input/Input.h"

namespace engine {

static const InputState& S() { return InputState::Current(); }

Vector3 Input::mousePosition() { return Vector3(S().current.position, 0); }
bool Input::GetMouseButton(int button) { return button == 0 && S().current.held; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().current.held && !S().previous.held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && !S().current.held && S().previous.held; }
int Input::touchCount() { return S().current.held ? 1 : 0; }
// KeyBit(Escape) is 1u << 0 = 1, so Escape is bit 0 of keysDown.
bool Input::GetKeyDown(KeyCode key) { return (S().keysDown & InputState::KeyBit(key)) != 0; }

} // namespace engine
