/*
 * Finds the content file that defines a given node of a prefab or scene tree. Construction walks a
 * JSON document and notes the path of each node it writes; a node that instances another prefab
 * also gets a nested map of that prefab's file. Locate picks the closest noted ancestor of a path
 * and carries on in its nested map, if it has one. A depth handed from map to nested map keeps
 * prefabs that contain each other from recursing without end.
 */
#include "game/check/InstanceMap.h"

#include "engine/core/ContentJson.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace game {

namespace {
// Deeper nesting than this is a cycle, which the loader reports on its own.
constexpr int kMaxDepth = 16;

// The document, or null when it does not parse (the loader reports why).
nlohmann::json Parse(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<nlohmann::json> doc = engine::ContentJson::Parse(text, nullptr);
    // A null document is not an object, so WalkDocument and NameOf treat it as having no nodes.
    return doc ? std::move(*doc) : nlohmann::json();
}
} // namespace

std::string InstanceMap::FileOf(const std::filesystem::path& root, const std::string& resourcePath) {
    std::error_code ec;
    // The error code keeps a failed lookup from throwing; it gives the empty name, as an absent
    // file does.
    if (std::filesystem::is_regular_file(root / (resourcePath + ".json"), ec)) return resourcePath + ".json";
    return "";
}

InstanceMap::InstanceMap(const std::filesystem::path& root, const std::string& file) : InstanceMap(root, file, 0) {}

// The label is only the name Locate answers with; nested prefabs are still read from files under
// root.
InstanceMap::InstanceMap(const std::filesystem::path& root, const std::string& label, const nlohmann::json& doc)
    : root(root), file(label) {
    WalkDocument(doc);
}

InstanceMap::InstanceMap(const std::filesystem::path& root, const std::string& file, int depth)
    : root(root), file(file), depth(depth) {
    WalkDocument(Parse(root / file));
}

void InstanceMap::WalkDocument(const nlohmann::json& doc) {
    if (!doc.is_object()) return;
    // A scene lists several roots and leaves rootName empty. A prefab is a single node, whose name
    // Locate needs once the map is nested.
    if (doc.contains("roots") && doc.at("roots").is_array()) {
        for (const auto& node : doc.at("roots")) Walk(node, "");
        return;
    }
    rootName = NameOf(doc, root);
    Walk(doc, "");
}

// The node's own name wins, then the root name of the prefab it instances, followed through
// further prefabs. When that file is missing or the depth reaches 16, the prefab path serves as
// the name.
std::string InstanceMap::NameOf(const nlohmann::json& node, const std::filesystem::path& root, int depth) {
    if (!node.is_object()) return "";
    if (node.contains("name") && node.at("name").is_string()) return node.at("name").get<std::string>();
    if (!node.contains("prefab") || !node.at("prefab").is_string()) return "";
    const std::string nested = FileOf(root, node.at("prefab").get<std::string>());
    if (nested.empty() || depth >= kMaxDepth) return node.at("prefab").get<std::string>();
    return NameOf(Parse(root / nested), root, depth + 1);
}

void InstanceMap::Walk(const nlohmann::json& node, const std::string& parentPath) {
    if (!node.is_object()) return;
    const std::string name = NameOf(node, root);
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    Instance entry;
    if (node.contains("prefab") && node.at("prefab").is_string() && depth < kMaxDepth) {
        const std::string nested = FileOf(root, node.at("prefab").get<std::string>());
        if (!nested.empty()) entry.nested.reset(new InstanceMap(root, nested, depth + 1));
    }
    nodes.emplace(path, entry);
    // Children written on an instance are noted in this map, so a problem in them belongs to this
    // file and not to the instanced prefab.
    if (node.contains("children") && node.at("children").is_array())
        for (const auto& child : node.at("children")) Walk(child, path);
}

std::pair<std::string, std::string> InstanceMap::Locate(const std::string& nodePath) const {
    // The longest path this file writes that is the node itself or one of its ancestors.
    const Instance* owner = nullptr;
    size_t ownerLength = 0;
    for (const auto& [path, entry] : nodes) {
        // The character after the match must be a slash, or "Root/Arm" would pass for an ancestor
        // of "Root/Armour".
        const bool prefix = nodePath == path || (nodePath.size() > path.size() && nodePath.compare(0, path.size(), path) == 0 &&
                                                 nodePath[path.size()] == '/');
        if (prefix && (!owner || path.size() > ownerLength)) {
            owner = &entry;
            ownerLength = path.size();
        }
    }
    if (!owner || !owner->nested) return {file, nodePath};
    // An instance may rename the prefab's root, so the front of the path is swapped. If "Root/Gun"
    // instances a prefab whose root is "GunBase", "Root/Gun/Barrel" is looked up there as
    // "GunBase/Barrel".
    return owner->nested->Locate(owner->nested->rootName + nodePath.substr(ownerLength));
}

} // namespace game
