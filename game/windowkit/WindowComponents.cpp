/*
 * Hands the component registry three types, each with its own ReadFields as the function that
 * fills a component of that type from content fields.
 */
#include "game/windowkit/WindowComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/windowkit/LocalizedText.h"
#include "game/windowkit/UIRootTwoD.h"
#include "game/windowkit/WindowInfo.h"

namespace game {

void RegisterWindowComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<WindowInfo>(WindowInfo::ReadFields);
    ComponentRegistry::Register<UIRootTwoD>(UIRootTwoD::ReadFields);
    ComponentRegistry::Register<LocalizedText>(LocalizedText::ReadFields);
}

} // namespace game
