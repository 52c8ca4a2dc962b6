// --check-assets: loads every scene, prefab, window template and table of the app
// package and reports each thing the game's code will look for and not find.
#pragma once

#include "engine/app/EngineOptions.h"

#include <cstdio>

namespace game {

class AssetCheck {
public:
    /// Generated levels are checked from the first up to this one (they are built from the
    /// same pieces with the same code, so problems show in the first few dozen).
    static constexpr int kLastCheckedLevel = 60;

    /// Registers the component types the content is made of, once the check's engine exists.
    using RegisterTypes = void (*)();

    /// Runs the check over options.assetRoot, with the game's component types registered by
    /// `registerTypes`; writes one line per problem to `out`; returns 0 when there is none,
    /// 1 otherwise.
    static int Main(const engine::EngineOptions& options, std::FILE* out, RegisterTypes registerTypes);
};

} // namespace game
