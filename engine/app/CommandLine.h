// Command-line parsing for the liftshot executable.
#pragma once

#include "engine/app/EngineOptions.h"

#include <optional>
#include <string>

namespace engine {

struct ParsedCommandLine {
    EngineOptions options;
    /// Set when the program should exit at once (help or version printed: 0; bad flag: 2).
    std::optional<int> exitCode;
    std::string message;
};

/// Parses argv. A bad flag gives exit code 2 and the usage text in `message`. With a
/// `versionText`, --version puts it in `message` with exit code 0. An empty `defaultAssets`
/// leaves `options.assetRoot` empty unless --assets is given.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, const std::string& defaultAssets,
                                   const std::string& versionText = {});

} // namespace engine
