// The content types of the engine's own modules.
#include "engine/anim/AnimComponents.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"

namespace engine {

void RegisterEngineComponents() {
    // Each engine module adds its registration call here.
    RegisterPhysicsComponents();
    RegisterAnimComponents();
    RegisterAudioComponents();
    RegisterUIComponents();
    RegisterRenderComponents();
}

} // namespace engine
