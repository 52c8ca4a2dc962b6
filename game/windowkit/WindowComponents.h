// Makes the window framework's component types loadable from content.
#pragma once

namespace game {

/// Registers WindowInfo and UIRootTwoD (called from RegisterGameComponents).
void RegisterWindowComponents();

} // namespace game
