// Button: a press target that runs its click listeners when a press that began on it is
// released on it. A button that is not interactable (itself or through a canvas group)
// still stops the press but runs nothing. While held it tints its target graphic.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Button : public UIBehaviour {
    ENGINE_COMPONENT(Button)
public:
    Button() = default;
    /// A copy keeps its settings but has no listeners of its own (code adds them per instance).
    Button(const Button& other);

    using ButtonClickedEvent = UiEvent<>;
    ButtonClickedEvent onClick;
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Interactable itself and under no canvas group that switches interaction off.
    bool IsInteractable() const;
    /// The tint its own object's graphic is drawn with now.
    Color CurrentTint() const;
    /// Runs the click listeners as a completed press would (when interactable).
    void Press();

    bool HandlesEvent(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, const PointerEventData& data) override;

protected:
    void OnDisable() override { held = false; }

private:
    bool held = false;
};

} // namespace engine
