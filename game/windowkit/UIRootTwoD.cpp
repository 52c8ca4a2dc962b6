/*
 * Keeps one UI root alive across scene loads and hangs windows on its canvases. Awake claims the
 * shared instance or removes the newcomer, and SortWindow picks the canvas by window type and
 * reparents the window. The four canvas references come from content through ReadFields and pass
 * through the clone map in RemapReferences.
 */
#include "game/windowkit/UIRootTwoD.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

#include <string>

namespace game {

void UIRootTwoD::Awake() {
    // An empty instance or this same root passes; only a different live root makes the newcomer
    // destroy itself, and the early return leaves instance on the first.
    if (UIRootTwoD* live = instance.Get(); live && live != this) {
        engine::Object::DestroyImmediate(gameObject());
        engine::Log::Info(" UIRoot2D Already Awaked !!! ");
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void UIRootTwoD::SortWindow(engine::Transform* winTransform, WindowType winType) {
    engine::Canvas* canvas = nullptr;
    switch (winType) {
    case WindowType::Normal:
        canvas = normalCanvas.Get();
        break;
    case WindowType::Modal:
        canvas = modalCanvas.Get();
        break;
    case WindowType::Tips:
        canvas = tipCanvas.Get();
        break;
    case WindowType::System:
        canvas = systemCanvas.Get();
        break;
    }
    // Reached by an unset canvas reference as well as by a type value outside the four cases.
    if (!canvas) {
        engine::Log::Error("UIRootTwoD has no canvas for window type " +
                           std::to_string(static_cast<int>(winType)) + "; " +
                           winTransform->gameObject()->name + " stays where it is");
        return;
    }
    winTransform->SetParent(canvas->transform(), false);
}

void UIRootTwoD::RemapReferences(const engine::CloneMap& map) {
    map.Remap(normalCanvas);
    map.Remap(modalCanvas);
    map.Remap(tipCanvas);
    map.Remap(systemCanvas);
}

void UIRootTwoD::ReadFields(UIRootTwoD& root, engine::FieldReader& reader) {
    reader.ReadComponentRef("normalCanvas", root.normalCanvas);
    reader.ReadComponentRef("modalCanvas", root.modalCanvas);
    reader.ReadComponentRef("tipCanvas", root.tipCanvas);
    reader.ReadComponentRef("systemCanvas", root.systemCanvas);
}

} // namespace game
