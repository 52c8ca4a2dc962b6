// Fuzz entry over the JSON content loader: any bytes, read as a prefab, scene, window
// template, material or animator (the document's "kind" picks, as it does for a file),
// must give an asset or error lines, never a crash, a hang, an exception out of the
// loader or an object left behind. Nested prefabs resolve against the shipped app
// package, loaded once. Built with libFuzzer by scripts/fuzz, and with a replay main for the
// regression run over the package's own content and fuzz/corpus/content.
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "game/startup/GameComponents.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

engine::Engine& SharedEngine() {
    static std::unique_ptr<engine::Engine> eng = [] {
        engine::Log::SetLevel(engine::LogLevel::Off);
        engine::EngineOptions o;
        o.headless = true;
        o.inMemoryStore = true;
        o.logLevel = "off";
        const char* assets = std::getenv("LIFTSHOT_FUZZ_ASSETS");
        o.assetRoot = assets ? assets : LIFTSHOT_ASSET_DIR;
        auto e = std::make_unique<engine::Engine>(o);
        game::RegisterGameComponents();
        // Every file an input can nest is loaded and cached once, so inputs never load (or
        // leave behind) anything of their own and the count of objects is the same after each.
        for (const char* folder : {"Prefab", "Scenes", "ui", "Materials", "Anim"})
            for (const std::string& path : e->runtime().assets.List(folder)) e->runtime().assets.Load(path);
        return e;
    }();
    return *eng;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Runtime& rt = SharedEngine().runtime();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t before = rt.objects.ObjectCount();
    {
        std::shared_ptr<engine::Asset> asset = rt.assets.LoadJsonText(text, rt.assets.Root() / "Prefab/Fuzz.json");
    }
    if (rt.objects.ObjectCount() > before) {
        std::fprintf(stderr, "content invariant broken: %zu objects left behind\n", rt.objects.ObjectCount() - before);
        std::abort();
    }
    return 0;
}
