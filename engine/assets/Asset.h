// Loaded assets: the typed results of Resources::Load.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Asset {
public:
    virtual ~Asset() = default;
    /// The path it was loaded by ("Prefab/Bullt/Bullt"), without extension.
    std::string path;
    /// The file it came from.
    std::string file;
};

/// The raw text of a packaged file (tables, plain text).
class TextAsset : public Asset {
public:
    std::string text;
};

/// A stored object tree that is cloned to be used. Its objects live in no scene and
/// never run; Object::Instantiate makes live copies.
class PrefabAsset : public Asset {
public:
    ~PrefabAsset() override;
    GameObject* Root() const { return root.Get(); }
    Ref<GameObject> root;
    /// Levels of objects from the root (1) down to the deepest descendant.
    int height = 1;
};

/// A scene file: template roots copied into a fresh scene when it loads.
class SceneAsset : public Asset {
public:
    ~SceneAsset() override;
    std::string name;
    std::vector<Ref<GameObject>> roots;
};

} // namespace engine
