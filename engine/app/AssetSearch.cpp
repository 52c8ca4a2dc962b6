/*
 * Chooses the asset folder by probing the disk and reports failure in the result's error text. A
 * folder named by the caller is final: if it is not a directory, the search fails without trying
 * the candidates. Otherwise the first existing candidate wins.
 */
#include "engine/app/AssetSearch.h"

namespace engine {

namespace {

bool IsFolder(const std::filesystem::path& p) {
    // The error_code overload gives false for a path that cannot be examined, where the other
    // overload would throw.
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

} // namespace

std::vector<std::filesystem::path> AssetCandidates(const std::filesystem::path& exeDir, const std::string& appName) {
    if (exeDir.empty()) return {};
    // Normalising is purely textual: /opt/x/bin becomes /opt/x/share/<app>/assets without touching
    // the disk.
    return {(exeDir / ".." / "share" / appName / "assets").lexically_normal(), exeDir / "assets"};
}

AssetSearch FindAssets(const std::filesystem::path& given, const std::filesystem::path& exeDir,
                       const std::string& appName) {
    AssetSearch search;
    if (!given.empty()) {
        search.tried = {given};
        if (IsFolder(given))
            search.found = given;
        else
            search.error = "The asset folder " + given.string() + " given by --assets is not a folder";
        return search;
    }
    search.tried = AssetCandidates(exeDir, appName);
    for (const std::filesystem::path& p : search.tried) {
        if (IsFolder(p)) {
            search.found = p;
            return search;
        }
    }
    search.error = "Cannot find the game's assets: looked in ";
    if (search.tried.empty()) search.error += "no folder (the executable's folder is unknown)";
    for (size_t i = 0; i < search.tried.size(); ++i)
        search.error += (i ? " and " : "") + search.tried[i].string();
    search.error += "; name the asset folder with --assets DIR";
    return search;
}

} // namespace engine
