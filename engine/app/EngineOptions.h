// Everything the command line can set for one run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct EngineOptions {
    std::filesystem::path assetRoot;
    std::filesystem::path saveDir; // empty: the default save directory
    bool headless = false;
    int frames = -1;               // -1: run until the window closes or the game quits
    uint64_t seed = 1;
    int width = 540;
    int height = 960;
    int fps = 60;
    std::string logLevel = "info";
    std::string startScene = "Start";
    std::filesystem::path screenshot;
    std::filesystem::path record;
    std::filesystem::path replay;
    bool autoplay = false;
    int levels = 0;                // with autoplay: exit after this many level ends (0: never)
    int level = 0;                 // the level to play first (0: the stored one)
    bool levelDetails = false;     // level lines also give enemies, traps and bridges used, par
    int describeLevel = 0;         // print this level's description and exit (0: play)
    bool checkAssets = false;
    bool inMemoryStore = false;    // tests: no save file
};

} // namespace engine
