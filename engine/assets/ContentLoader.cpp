#include "engine/assets/ContentLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>
#include <set>

namespace engine {
namespace {

using nlohmann::json;

/// An error located at a node of the content tree.
struct NodeError {
    std::string nodePath;
    std::string message;
};

class TreeBuilder {
public:
    explicit TreeBuilder(Runtime& r) : rt(r) {}

    GameObject* Build(const json& node, Transform* parent, const std::string& parentPath) {
        if (!node.is_object()) throw NodeError{parentPath, "a node must be a JSON object"};
        std::string name = node.value("name", node.value("prefab", std::string()));
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        try {
            return BuildNode(node, parent, path);
        } catch (const ContentError& e) {
            throw NodeError{path, e.what()};
        } catch (const json::exception& e) {
            throw NodeError{path, e.what()};
        }
    }

    std::vector<ContentFixup> fixups;
    GameObject* createdRoot = nullptr; // the first object built without a parent

private:
    GameObject* BuildNode(const json& node, Transform* parent, const std::string& path) {
        static const std::set<std::string> keys{"name",  "tag",      "layer",      "active",   "position",
                                                "rotation", "scale", "components", "children", "prefab"};
        for (const auto& [key, _] : node.items())
            if (!keys.count(key)) throw ContentError("unknown key \"" + key + "\"");

        GameObject* go = nullptr;
        if (node.contains("prefab")) {
            std::string prefabPath = node.at("prefab").get<std::string>();
            auto asset = std::dynamic_pointer_cast<PrefabAsset>(rt.assets.Load(prefabPath));
            if (!asset || !asset->Root()) throw ContentError("missing nested prefab \"" + prefabPath + "\"");
            go = rt.objects.Clone(asset->Root(), parent, 0, false);
        } else {
            if (!node.contains("name")) throw ContentError("a node needs a \"name\"");
            go = rt.objects.NewGameObject(node.at("name").get<std::string>(), 0);
            if (parent) go->transform()->SetParent(parent, false);
        }
        if (!parent && !createdRoot) createdRoot = go;
        ApplyProperties(node, go);
        if (node.contains("components")) {
            for (const auto& c : node.at("components")) AddComponent(c, go);
        }
        if (node.contains("children")) {
            for (const auto& child : node.at("children")) Build(child, go->transform(), path);
        }
        return go;
    }

    void ApplyProperties(const json& node, GameObject* go) {
        if (node.contains("name")) go->name = node.at("name").get<std::string>();
        if (node.contains("tag")) {
            std::string tag = node.at("tag").get<std::string>();
            if (!rt.settings.HasTag(tag)) throw ContentError("unknown tag \"" + tag + "\"");
            go->SetTag(tag);
        }
        if (node.contains("layer")) {
            const json& l = node.at("layer");
            int layer = l.is_string() ? rt.settings.NameToLayer(l.get<std::string>()) : l.get<int>();
            if (layer < 0 || layer > 31) throw ContentError("unknown layer " + l.dump());
            go->SetLayer(layer);
        }
        if (node.contains("active")) go->SetActive(node.at("active").get<bool>());
        FieldReader pose(node, &fixups);
        Vector3 v;
        Transform* t = go->transform();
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
            reader.CheckAllRead();
        } catch (const ContentError& e) {
            throw ContentError(type + ": " + e.what());
        }
        go->Attach(std::move(c));
    }

    Runtime& rt;
};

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
    Runtime& rt = Runtime::Current();
    TreeBuilder builder(rt);
    GameObject* root = nullptr;
    try {
        json node = doc;
        node.erase("kind");
        root = builder.Build(node, nullptr, "");
        ResolveFixups(builder, root);
    } catch (const NodeError& e) {
        Report(file, e);
        if (builder.createdRoot) rt.objects.DestroyNow(builder.createdRoot);
        return nullptr;
    }
    auto asset = std::make_shared<PrefabAsset>();
    asset->root = root;
    return asset;
}

std::shared_ptr<SceneAsset> ContentLoader::LoadScene(const json& doc, const std::filesystem::path& file) {
    Runtime& rt = Runtime::Current();
    auto asset = std::make_shared<SceneAsset>();
    asset->name = doc.contains("name") && doc.at("name").is_string() ? doc.at("name").get<std::string>()
                                                                      : file.stem().string();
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
            TreeBuilder builder(rt);
            try {
                GameObject* root = builder.Build(node, nullptr, "");
                asset->roots.emplace_back(root);
                ResolveFixups(builder, root);
            } catch (const NodeError&) {
                // A root that made it into the list goes with the asset; one that did not is removed here.
                bool listed = !asset->roots.empty() && asset->roots.back().Get() == builder.createdRoot;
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
