// Which content file defines each node of a loaded prefab: a node that instances another
// prefab ("prefab": "Prefab/Enemy/Enemy") brings that file's tree with it, so a problem
// below it belongs to the nested file, under the nested root's own name. Built from the
// JSON documents, following nested instances to any depth.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>

namespace game {

class InstanceMap {
public:
    /// `file` is relative to `root` ("Prefab/Enviroment/Enviroment 1.json").
    InstanceMap(const std::filesystem::path& root, const std::string& file);
    /// A document made in memory (a generated level's environment), reported as `label`;
    /// the prefabs it instances are found under `root`.
    InstanceMap(const std::filesystem::path& root, const std::string& label, const nlohmann::json& doc);

    const std::string& File() const { return file; }
    /// The file and node path that define `nodePath` of this file's tree.
    std::pair<std::string, std::string> Locate(const std::string& nodePath) const;

    /// The file a resource path names under `root` (".json" added), or "" when none.
    static std::string FileOf(const std::filesystem::path& root, const std::string& resourcePath);

private:
    struct Instance {
        std::shared_ptr<InstanceMap> nested;
    };
    InstanceMap(const std::filesystem::path& root, const std::string& file, int depth);
    void WalkDocument(const nlohmann::json& doc);
    void Walk(const nlohmann::json& node, const std::string& parentPath);
    static std::string NameOf(const nlohmann::json& node, const std::filesystem::path& root, int depth = 0);
    std::filesystem::path root;
    std::string file;
    std::string rootName;
    int depth = 0;
    // Paths of the nodes this file writes itself; an entry with a nested map instances it.
    std::map<std::string, Instance> nodes;
};

} // namespace game
