// The content types of the engine's own modules.
#include "engine/app/Engine.h"

namespace engine {

void RegisterEngineComponents() {
    // Each engine module adds its registration call here.
}

} // namespace engine
