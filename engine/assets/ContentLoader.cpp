/*
 * Builds object trees from parsed JSON: a prefab document gives one tree, a scene document one
 * tree per entry in "roots". A TreeBuilder walks the nodes recursively, creates or clones each
 * object, applies its properties, attaches its components and then builds its children. References
 * to other objects are collected as fixups during the walk and resolved once the tree is complete.
 * The first error ends the load: it travels up as a NodeError, is logged with file and node path,
 * and the objects built so far are destroyed. Both loaders need a current CoreContext and
 * AssetDatabase.
 */
#include "engine/assets/ContentLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/ContentJson.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <set>

namespace engine {
namespace {

using nlohmann::json;

/// An error located at a node of the content tree.
struct NodeError {
    std::string nodePath;
    std::string message;
};

// Object trees built from content are at most this deep, nested prefabs included, so that
// cloning, finding and destroying them never run out of stack.
constexpr int kMaxTreeDepth = ContentJson::kMaxDepth / 2;

std::string NameOf(const json& node) {
    for (const char* key : {"name", "prefab"})
        if (auto it = node.find(key); it != node.end() && it->is_string()) return it->get<std::string>();
    return {};
}

// Builds one tree and is not reused for another: fixups, createdRoot and height gather over the
// whole walk. createdRoot lets the caller destroy a half-built tree when Build throws before
// returning.
class TreeBuilder {
public:
    TreeBuilder(CoreContext& r, AssetDatabase& a) : rt(r), assets(a) {}

    /// `depth` is the node's depth in the object tree (a root is 1). The document's "kind"
    /// belongs to the file, not to its root node, and is passed over there.
    GameObject* Build(const json& node, Transform* parent, const std::string& parentPath, int depth,
                      bool documentRoot = false) {
        if (!node.is_object()) throw NodeError{parentPath, "a node must be a JSON object"};
        std::string name = NameOf(node);
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // NodeError does not derive from std::exception, so one thrown by a nested Build passes
        // the catch below unchanged and keeps the path of the deepest failing node.
        try {
            if (depth > kMaxTreeDepth)
                throw ContentError("objects nested deeper than " + std::to_string(kMaxTreeDepth) + " levels");
            return BuildNode(node, parent, path, depth, documentRoot);
        } catch (const std::exception& e) {
            // Content errors, and anything else a component's reader lets out.
            throw NodeError{path, e.what()};
        }
    }

    std::vector<ContentFixup> fixups;
    GameObject* createdRoot = nullptr; // the first object built without a parent
    int height = 0;                    // the depth of the deepest object built

private:
    GameObject* BuildNode(const json& node, Transform* parent, const std::string& path, int depth,
                          bool documentRoot) {
        static const std::set<std::string> keys{"name",  "tag",      "layer",      "active",   "position",
                                                "rotation", "scale", "components", "children", "prefab"};
        // Checked before the node's object is created, so a misspelt key stops the load early.
        for (const auto& [key, _] : node.items())
            if (!keys.count(key) && !(documentRoot && key == "kind"))
                throw ContentError("unknown key \"" + key + "\"");

        GameObject* go = nullptr;
        if (auto it = node.find("prefab"); it != node.end()) {
            std::string prefabPath = ContentJson::Text(*it, "\"prefab\"");
            // Goes through the cache and may load a further file with a builder of its own. A path
            // that fails to load or names another type of asset is reported below as a missing
            // prefab.
            auto asset = std::dynamic_pointer_cast<PrefabAsset>(assets.Load(prefabPath));
            if (!asset || !asset->Root()) throw ContentError("missing nested prefab \"" + prefabPath + "\"");
            // The prefab's root takes this node's place, so its deepest object lies at depth - 1 +
            // height: a prefab of height 4 at depth 3 reaches level 6. Checked before the clone,
            // so a tree that would be too deep is not copied.
            if (depth - 1 + asset->height > kMaxTreeDepth)
                throw ContentError("objects nested deeper than " + std::to_string(kMaxTreeDepth) +
                                   " levels (through \"" + prefabPath + "\")");
            height = std::max(height, depth - 1 + asset->height);
            go = rt.objects.Clone(asset->Root(), parent, 0, false);
        } else {
            auto named = node.find("name");
            if (named == node.end()) throw ContentError("a node needs a \"name\"");
            go = rt.objects.NewGameObject(ContentJson::Text(*named, "\"name\""), 0);
            if (parent) go->transform()->SetParent(parent, false);
        }
        // Recorded before the properties and components are read, since those steps can throw and
        // the caller then needs the root for its cleanup.
        if (!parent && !createdRoot) createdRoot = go;
        height = std::max(height, depth);
        // On a nested prefab these values override the cloned ones, and the components and
        // children below are added to what the prefab brought.
        ApplyProperties(node, go);
        if (auto it = node.find("components"); it != node.end())
            for (const auto& c : ContentJson::List(*it, "\"components\"")) AddComponent(c, go);
        if (auto it = node.find("children"); it != node.end())
            for (const auto& child : ContentJson::List(*it, "\"children\""))
                Build(child, go->transform(), path, depth + 1);
        return go;
    }

    void ApplyProperties(const json& node, GameObject* go) {
        if (auto it = node.find("name"); it != node.end()) go->name = ContentJson::Text(*it, "\"name\"");
        if (auto it = node.find("tag"); it != node.end()) {
            std::string tag = ContentJson::Text(*it, "\"tag\"");
            if (!rt.settings.HasTag(tag)) throw ContentError("unknown tag \"" + tag + "\"");
            go->SetTag(tag);
        }
        if (auto it = node.find("layer"); it != node.end()) {
            int layer = it->is_string() ? rt.settings.NameToLayer(it->get<std::string>())
                                        : ContentJson::Int(*it, "\"layer\" (a name or a number)");
            if (layer < 0 || layer > 31) throw ContentError("unknown layer " + it->dump());
            go->SetLayer(layer);
        }
        if (auto it = node.find("active"); it != node.end()) go->SetActive(ContentJson::Bool(*it, "\"active\""));
        // CheckAllRead is not called on this reader: the node also holds keys it does not ask for,
        // and BuildNode has already refused unknown ones.
        FieldReader pose(node, &fixups);
        Vector3 v;
        Transform* t = go->transform();
        // When Read returns false the setter is skipped, so a nested prefab keeps its own pose.
        if (pose.Read("position", v)) t->SetLocalPosition(v);
        if (pose.Read("rotation", v)) t->SetLocalEulerAngles(v);
        if (pose.Read("scale", v)) t->SetLocalScale(v);
    }

    void AddComponent(const json& fields, GameObject* go) {
        if (!fields.is_object() || !fields.contains("type") || !fields.at("type").is_string())
            throw ContentError("a component needs a \"type\"");
        std::string type = fields.at("type").get<std::string>();
        const ComponentRegistry::Factory* factory = ComponentRegistry::Find(type);
        if (!factory) throw ContentError("unknown component \"" + type + "\"");
        FieldReader reader(fields, &fixups);
        std::unique_ptr<Component> c;
        try {
            c = (*factory)(reader);
            // Runs before Attach, so a component with a field its reader did not ask for is
            // refused and never joins the object.
            reader.CheckAllRead();
        } catch (const std::exception& e) {
            throw ContentError(type + ": " + e.what());
        }
        go->Attach(std::move(c));
    }

    CoreContext& rt;
    AssetDatabase& assets;
};

// Runs after the whole tree is built, because a field may name an object that comes later in the
// document. Paths are looked up from the root, and an empty path means the root itself.
void ResolveFixups(TreeBuilder& b, GameObject* root) {
    for (const auto& f : b.fixups) {
        Transform* t = f.path.empty() ? root->transform() : root->transform()->Find(f.path);
        if (!t) throw NodeError{root->name, "field \"" + f.field + "\" names a missing object \"" + f.path + "\""};
        if (!f.apply(t->gameObject()))
            throw NodeError{root->name, "field \"" + f.field + "\": \"" + f.path + "\" lacks the component"};
    }
    b.fixups.clear();
}

void Report(const std::filesystem::path& file, const NodeError& e) {
    Log::Error(file.string() + ": node \"" + e.nodePath + "\": " + e.message);
}

} // namespace

std::shared_ptr<PrefabAsset> ContentLoader::LoadPrefab(const json& doc, const std::filesystem::path& file) {
    CoreContext& rt = CoreContext::Current();
    TreeBuilder builder(rt, AssetDatabase::Current());
    GameObject* root = nullptr;
    try {
        root = builder.Build(doc, nullptr, "", 1, true);
        ResolveFixups(builder, root);
    } catch (const NodeError& e) {
        Report(file, e);
        // The local root is still null when Build throws, so the cleanup goes by createdRoot.
        if (builder.createdRoot) rt.objects.DestroyNow(builder.createdRoot);
        return nullptr;
    }
    auto asset = std::make_shared<PrefabAsset>();
    asset->root = root;
    asset->height = builder.height;
    return asset;
}

std::shared_ptr<SceneAsset> ContentLoader::LoadScene(const json& doc, const std::filesystem::path& file) {
    CoreContext& rt = CoreContext::Current();
    if (!doc.is_object()) {
        Report(file, NodeError{"", "a scene must be a JSON object"});
        return nullptr;
    }
    auto asset = std::make_shared<SceneAsset>();
    // The file name is the default: "Start.json" gives "Start" unless a "name" key replaces it.
    asset->name = file.stem().string();
    if (auto it = doc.find("name"); it != doc.end()) {
        if (!it->is_string()) {
            Report(file, NodeError{"", "the scene's \"name\" must be a text"});
            return nullptr;
        }
        asset->name = it->get<std::string>();
    }
    for (const auto& [key, _] : doc.items()) {
        if (key != "kind" && key != "name" && key != "roots") {
            Report(file, NodeError{"", "unknown key \"" + key + "\""});
            return nullptr;
        }
    }
    if (!doc.contains("roots") || !doc.at("roots").is_array()) {
        Report(file, NodeError{"", "a scene needs a \"roots\" list"});
        return nullptr;
    }
    try {
        for (const auto& node : doc.at("roots")) {
            // One builder per root, so references are resolved from their own root and not across
            // the scene.
            TreeBuilder builder(rt, AssetDatabase::Current());
            try {
                GameObject* root = builder.Build(node, nullptr, "", 1);
                asset->roots.emplace_back(root);
                ResolveFixups(builder, root);
            } catch (const NodeError&) {
                // A root that made it into the list goes with the asset; one that did not is removed here.
                bool listed = !asset->roots.empty() && asset->roots.back().Get() == builder.createdRoot;
                // If the second root fails to build, the list still ends with the first, so
                // createdRoot differs and is destroyed here. If only its fixups fail, it is
                // already listed and is left to the asset.
                if (builder.createdRoot && !listed) rt.objects.DestroyNow(builder.createdRoot);
                throw;
            }
        }
    } catch (const NodeError& e) {
        Report(file, e);
        return nullptr; // the asset's destructor removes the roots built so far
    }
    return asset;
}

} // namespace engine
