// The app package copied into a test's asset folder, with each level scene replaced by a
// bare one (a single ground object): the flow around the levels runs as shipped, and the
// tests end the levels themselves.
#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace e2e {

/// The app package's layers and tags, which its content uses (call from Configure: the
/// engine reads them when it starts).
inline void CopyAppSettings(const testsupport::TempDir& assets) {
    std::filesystem::copy_file(std::filesystem::path(LIFTSHOT_ASSET_DIR) / "ProjectSettings.json",
                               assets.Path() / "ProjectSettings.json",
                               std::filesystem::copy_options::overwrite_existing);
}

/// The rest of the package, as shipped.
inline void CopyAppPackage(const testsupport::TempDir& assets) {
    namespace fs = std::filesystem;
    fs::copy(LIFTSHOT_ASSET_DIR, assets.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

/// The rest of the package, with bare level scenes.
inline void CopyAppPackageWithBareLevels(const testsupport::TempDir& assets) {
    CopyAppPackage(assets);
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "Level" + std::to_string(level);
        assets.Write("Scenes/" + name + ".json", R"({"kind": "scene", "roots": [{"name": ")" + name + R"(Ground"}]})");
    }
}

} // namespace e2e
