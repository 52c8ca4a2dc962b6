// The UI root: a scene component of the start scene, kept across scene loads, holding
// the four canvases windows are put on (one per WindowType). Their drawing order is
// scene content (each canvas's sort order).
#pragma once

#include "engine/assets/FieldReader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/windowkit/WindowType.h"

namespace game {

class UIRootTwoD : public engine::Behaviour {
    ENGINE_COMPONENT(UIRootTwoD)
public:
    /// The live UI root, or nullptr.
    static UIRootTwoD* Instance() { return instance.Get(); }

    engine::Ref<engine::Canvas> normalCanvas;
    engine::Ref<engine::Canvas> modalCanvas;
    engine::Ref<engine::Canvas> tipCanvas;
    engine::Ref<engine::Canvas> systemCanvas;

    /// Makes the window a child of the canvas of its type, keeping its local pose.
    void SortWindow(engine::Transform* winTransform, WindowType winType);

    /// Content fields: "normalCanvas", "modalCanvas", "tipCanvas", "systemCanvas", each the
    /// path of a child carrying a Canvas.
    static void ReadFields(UIRootTwoD& root, engine::FieldReader& reader);

protected:
    /// A second UI root destroys its own object at once; the first stays.
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Ref<UIRootTwoD> instance;
};

} // namespace game
