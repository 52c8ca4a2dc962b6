// Finds the app package (the asset folder) of a run: the folder the command line names, else
// the one installed beside the executable (<bin>/../share/<app>/assets), else the one a build
// tree keeps beside its executable (<bin>/assets) for development.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct AssetSearch {
    /// The asset folder, or empty when none was found.
    std::filesystem::path found;
    /// Every folder looked at, in order.
    std::vector<std::filesystem::path> tried;
    /// Set when nothing was found: one line that names every folder looked at.
    std::string error;

    bool Ok() const { return !found.empty(); }
};

/// Where a run looks for its assets when the command line names none, in order, for an
/// executable in `exeDir` of the program `appName`.
std::vector<std::filesystem::path> AssetCandidates(const std::filesystem::path& exeDir, const std::string& appName);

/// `given` (from the command line) when not empty: it must be a folder. Otherwise the first
/// candidate that is a folder.
AssetSearch FindAssets(const std::filesystem::path& given, const std::filesystem::path& exeDir,
                       const std::string& appName);

} // namespace engine
