// Fuzz entry over the project settings file (tags, layers, layer pairs that do not
// collide): any bytes must give the settings or the built-in ones with an error line,
// never a crash, a hang or a half-read table. Built with libFuzzer by scripts/fuzz, and
// with a replay main over the shipped settings and fuzz/corpus/settings.
#include "engine/core/ProjectSettings.h"
#include "engine/log/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ProjectSettings settings;
    const engine::ProjectSettings builtIn;
    if (!settings.LoadText(text, "fuzz.json")) {
        // A refused file leaves the built-in table whole.
        if (settings.Tags() != builtIn.Tags()) std::abort();
        for (int layer = 0; layer < 32; ++layer)
            if (settings.LayerToName(layer) != builtIn.LayerToName(layer) ||
                settings.CollisionMask(layer) != builtIn.CollisionMask(layer))
                std::abort();
        return 0;
    }
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            if (settings.LayersCollide(a, b) != settings.LayersCollide(b, a)) std::abort();
    for (const std::string& tag : settings.Tags())
        if (!settings.HasTag(tag)) std::abort();
    return 0;
}
