// ContentLoader: builds template object trees from prefab and scene JSON.
//
// A node: {"name", "tag", "layer" (number or name), "active", "position", "rotation"
// (Euler degrees), "scale" (3 numbers or one), "components": [{"type": ..., fields}],
// "children": [nodes]}. A node with "prefab": "Prefab/Enemy/Enemy" instances that
// prefab and may override name, tag, layer, active and the pose, and add components
// and children. A scene: {"kind": "scene", "roots": [nodes]}.
#pragma once

#include "engine/assets/Asset.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace engine {

class ContentLoader {
public:
    /// The prefab of a parsed document, or none after one error line naming file and node path.
    static std::shared_ptr<PrefabAsset> LoadPrefab(const nlohmann::json& doc, const std::filesystem::path& file);
    /// The scene of a parsed document, or none after one error line naming file and node path.
    static std::shared_ptr<SceneAsset> LoadScene(const nlohmann::json& doc, const std::filesystem::path& file);
};

} // namespace engine
