#include "game/check/AssetCheck.h"

namespace game {

int AssetCheck::Main(const engine::EngineOptions& /*options*/, std::FILE* /*out*/) { return 0; }

} // namespace game
