// Scenes: the loaded scene, scene loading (replacing, synchronous or over several
// frames) and objects that survive loads.
#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// The template roots of a scene file, held with the file they came from: they stay
/// alive while this is held.
using SceneRoots = std::shared_ptr<const std::vector<Ref<GameObject>>>;
/// Finds the scene file of a name ("Level1"): its roots, or none when there is no such scene.
/// The layer that knows the files (the asset database) provides it.
using SceneSource = std::function<SceneRoots(const std::string& name)>;

struct Scene {
    int handle = 0;
    std::string name;
    bool IsValid() const { return handle != 0; }
};

/// Progress of an asynchronous scene load. `progress` rises over several frames and is
/// 1 (with isDone) only once the new scene is loaded and active.
class AsyncOperation {
public:
    float progress() const { return progressValue; }
    bool isDone() const { return done; }
    /// The scene does not exist; progress stays 0 and the load never completes.
    bool failed() const { return failedFlag; }
    const std::string& sceneName() const { return name; }

private:
    friend class SceneState;
    std::string name;
    SceneRoots roots;
    float progressValue = 0;
    int stage = 0;
    bool done = false;
    bool failedFlag = false;
};

/// Static scene API over the current runtime.
class SceneManager {
public:
    /// Replaces the loaded scene with "Scenes/<name>". Outside a frame it happens at once;
    /// inside a frame at the end of that frame. An unknown name logs an error, changes nothing
    /// and returns false.
    static bool LoadScene(const std::string& name);
    /// Starts replacing the loaded scene over the next frames. An unknown name logs an error
    /// and returns a failed operation; nothing is destroyed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene GetActiveScene();
    /// Moves the object's root into the scene that survives loads.
    static void DontDestroyOnLoad(GameObject* go);
};

} // namespace engine
