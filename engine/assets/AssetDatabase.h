// AssetDatabase: maps resource paths to files under the asset root, loads them with
// the loader registered for their extension (or JSON kind) and caches the results.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/Scene.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetDatabase : public CurrentInstance<AssetDatabase> {
public:
    /// Loads a file of a registered extension; returns none (after logging) on failure.
    using FileLoader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file)>;
    /// Builds an asset from a parsed JSON document of a registered "kind".
    using JsonLoader =
        std::function<std::shared_ptr<Asset>(const nlohmann::json& doc, const std::filesystem::path& file)>;

    explicit AssetDatabase(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root; }

    /// The asset at `path` (no extension), or none. Successful loads are cached.
    std::shared_ptr<Asset> Load(const std::string& path);
    /// The asset a JSON document's text makes (a prefab, scene or registered kind), as if it
    /// had been read from `file`; none after error lines naming `file`. Not cached.
    std::shared_ptr<Asset> LoadJsonText(std::string_view text, const std::filesystem::path& file);
    /// The template roots of the scene file "Scenes/<name>", or none when there is no such
    /// scene (the scene loader of core reads scenes through this).
    SceneRoots LoadSceneRoots(const std::string& name);
    /// The file a path maps to, or empty when there is none.
    std::filesystem::path Resolve(const std::string& path) const;
    /// Every resource path under a folder of the asset root ("Scenes"), sorted.
    std::vector<std::string> List(const std::string& folder) const;
    void Clear();

    /// Loaders by file extension (".png", ".wav"); later registrations replace earlier ones.
    static void RegisterFileLoader(const std::string& extension, FileLoader loader);
    /// Loaders of JSON documents by their top-level "kind" ("animator").
    static void RegisterJsonKind(const std::string& kind, JsonLoader loader);

private:
    std::shared_ptr<Asset> LoadFile(const std::filesystem::path& file);
    std::shared_ptr<Asset> LoadJson(const std::filesystem::path& file);

    std::filesystem::path root;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache;
    std::vector<std::string> loading; // paths being loaded (nested prefab cycles)
    friend class ContentLoader;
};

/// Static access to the current asset database.
class Resources {
public:
    static std::shared_ptr<Asset> Load(const std::string& path);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
};

} // namespace engine
