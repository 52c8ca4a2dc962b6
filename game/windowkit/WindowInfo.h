// The per-template settings of a window: its canvas, its open and close animations,
// its backdrop and close area, and its group. Set in the window template's root.
#pragma once

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "game/windowkit/OpenAnimType.h"
#include "game/windowkit/WindowType.h"

#include <cstdint>

namespace game {

class WindowInfo : public engine::Component {
    ENGINE_COMPONENT(WindowInfo)
public:
    /// Canvas the window is put on when it is created.
    WindowType windowType = WindowType::Normal;
    OpenAnimType animType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    /// Seconds of unscaled time of every open and close tween of this window.
    float animTime = 0.3f;
    /// Put a full-window close area behind the window's content.
    bool closeOnEmpty = false;
    /// Show a backdrop directly below the window while it is open.
    bool mask = false;
    /// Off-screen local position: start of a Position open, end of a Position close.
    engine::Vector3 defaultPos{0, 0, 0};
    /// Local position of the open window.
    engine::Vector3 openPos{0, 0, 0};
    /// Opening a window of a non-zero group first closes the open windows of that group.
    int32_t group = 0;

    /// Content fields: "windowType", "animType", "closeAnimType" (a name such as "ScaleAndAlpha"
    /// or its number), "animTime", "closeOnEmpty", "mask", "defaultPos", "openPos", "group".
    static void ReadFields(WindowInfo& info, engine::FieldReader& reader);
};

} // namespace game
