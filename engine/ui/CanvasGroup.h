// CanvasGroup: fades a UI subtree and switches its interaction. Alphas multiply down the
// tree (a 0.5 group inside a 0.5 group draws at 0.25); a group that ignores its parents
// starts the product again.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    /// False: buttons below do not react (presses still stop here when blocksRaycasts).
    bool interactable = true;
    /// False: graphics below are invisible to presses (presses pass through to what lies under).
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
