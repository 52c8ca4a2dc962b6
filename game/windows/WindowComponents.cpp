/*
 * Registers the window settings, UI root and localized label components, pairing each type with
 * the static ReadFields that reads its content fields.
 */
#include "game/windows/WindowComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/windows/LocalizedText.h"
#include "game/windows/UIRootTwoD.h"
#include "game/windows/WindowInfo.h"

namespace game {

void RegisterWindowComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<WindowInfo>(WindowInfo::ReadFields);
    ComponentRegistry::Register<UIRootTwoD>(UIRootTwoD::ReadFields);
    ComponentRegistry::Register<LocalizedText>(LocalizedText::ReadFields);
}

} // namespace game
