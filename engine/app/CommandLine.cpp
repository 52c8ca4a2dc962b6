/*
 * Turns argv into EngineOptions, or into an exit code and a message for the caller to act on;
 * nothing is printed and the process is not ended here. Numbers, flags and a few names are bound
 * straight to the options, while the seed and the folder and file names go through local strings.
 * After the parse come the checks that one option's validator cannot make, then the copy of the
 * locals. An early return can leave the options half filled, so exitCode has to be looked at
 * first.
 */
#include "engine/app/CommandLine.h"

#include "engine/log/Log.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>

namespace engine {
namespace {

// A seed is written in plain decimal digits and fits 64 bits: "-1" and "2^64" are refused
// instead of wrapping around into some other seed.
bool ParseSeed(const std::string& text, uint64_t& seed) {
    // The largest seed, 18446744073709551615, has 20 digits. A 20-digit text can still be too
    // large: 99999999999999999999 passes this test and is refused by from_chars as out of range.
    if (text.empty() || text.size() > 20 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, const std::string& defaultAssets,
                                   const std::string& versionText) {
    ParsedCommandLine out;
    EngineOptions& o = out.options;
    // Set before parsing so that the early returns carry the default too.
    o.assetRoot = defaultAssets;
    std::string assets = defaultAssets, saveDir, screenshot, record, replay;

    CLI::App app{"liftshot: hold the pointer on the screen to aim and shoot; balloons lift enemies away."};
    app.add_flag("--headless", o.headless, "Run without a window, at fixed 60 Hz steps, as fast as possible");
    // Engine::RunFrame takes a negative budget as no limit, so a negative count is refused here
    // rather than running on without end.
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    std::string seedText;
    app.add_option("--seed", seedText, "Seed of the random source (0 to 18446744073709551615)")
        ->check(CLI::Validator(
            [](std::string& s) {
                // This value is thrown away: the validator only judges the text, and an empty
                // result means accepted. The seed itself is stored after the parse.
                uint64_t seed = 0;
                return ParseSeed(s, seed) ? std::string() : "the seed must be a whole number from 0 to 18446744073709551615";
            },
            "SEED"));
    app.add_option("--assets", assets,
                   "Asset folder (the app package); default: ../share/liftshot/assets beside the executable");
    // The option is kept because the string alone cannot tell an absent --save-dir from one given
    // an empty name.
    CLI::Option* saveDirOption = app.add_option("--save-dir", saveDir, "Folder of the save store");
    app.add_option("--log-level", o.logLevel, "info, warning, error or off")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}));
    app.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 8192));
    app.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 8192));
    app.add_option("--fps", o.fps, "Frames per second of the window loop")->check(CLI::Range(1, 1000));
    app.add_option("--scene", o.startScene, "First scene to load");
    app.add_option("--screenshot", screenshot, "Render, write the last frame to this PNG and exit");
    app.add_option("--record", record, "Write the input trace of this run to a file");
    app.add_option("--replay", replay, "Play an input trace back");
    app.add_flag("--autoplay", o.autoplay, "Let the bot play");
    app.add_option("--levels", o.levels, "With --autoplay: exit after N level ends (0, the default: never)")->check(CLI::NonNegativeNumber);
    app.add_option("--level", o.level, "Play level N first (1 or more) instead of the stored one; the stored level is kept")
        ->check(CLI::PositiveNumber);
    app.add_flag("--level-details", o.levelDetails,
                 "With --levels: add each level's enemies, the traps and bridges set off, and its par to its line");
    app.add_option("--describe-level", o.describeLevel,
                   "Print level N's plan (setting, move points, enemies, traps and their switches) and exit")
        ->check(CLI::PositiveNumber);
    app.add_flag("--check-assets", o.checkAssets, "Check every scene, prefab, window and table, then exit");
    // Keeps an argument that starts with a slash from being read as an option, which CLI11 does by
    // default on Windows.
    app.allow_windows_style_options(false);
    // Without a version text the flag does not exist, so --version ends as a parse error with exit
    // code 2.
    if (!versionText.empty()) app.set_version_flag("--version", versionText, "Print the version and exit");

    try {
        // CLI11 reports help and version by throwing as well. Both types derive from ParseError,
        // so their handlers must come before the general one, or --help would exit with 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForVersion&) {
        out.exitCode = 0;
        out.message = versionText + "\n";
        return out;
    } catch (const CLI::CallForHelp&) {
        out.exitCode = 0;
        out.message = app.help();
        return out;
    } catch (const CLI::ParseError& e) {
        out.exitCode = 2;
        out.message = std::string(e.what()) + "\n\n" + app.help();
        return out;
    }
    // An empty name is no folder: taking the default instead would play on another save.
    if (saveDirOption->count() > 0 && saveDir.empty()) {
        out.exitCode = 2;
        out.message = "--save-dir: the folder name is empty\n\n" + app.help();
        return out;
    }
    // Tested by content, so an empty name counts as not given.
    if (!record.empty() && !replay.empty()) {
        out.exitCode = 2;
        out.message = "--record and --replay cannot be combined\n\n" + app.help();
        return out;
    }
    // The result can be ignored because the validator has already accepted this text. Without
    // --seed the text is empty and o.seed keeps its default.
    if (!seedText.empty()) ParseSeed(seedText, o.seed);
    o.assetRoot = assets;
    o.saveDir = saveDir;
    o.screenshot = screenshot;
    o.record = record;
    o.replay = replay;
    return out;
}

} // namespace engine
