// --check-assets: loads every scene, prefab, window template and table of the app
// package and reports each thing the game's code will look for and not find.
#pragma once

#include "engine/app/EngineOptions.h"

#include <cstdio>

namespace game {

class AssetCheck {
public:
    /// Runs the check over options.assetRoot, writes one line per problem to `out`;
    /// returns 0 when there is none, 1 otherwise.
    static int Main(const engine::EngineOptions& options, std::FILE* out);
};

} // namespace game
