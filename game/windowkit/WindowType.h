// The canvas a window is placed on: one canvas of the UI root per value.
#pragma once

#include <cstdint>

namespace game {

enum class WindowType : int32_t {
    Normal = 0,
    Modal = 1,
    Tips = 2,
    System = 3,
};

} // namespace game
