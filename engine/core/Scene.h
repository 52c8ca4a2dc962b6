// Scenes: the loaded scene, scene loading (replacing, synchronous or over several
// frames) and objects that survive loads.
#pragma once

#include <memory>
#include <string>

namespace engine {

class GameObject;
class SceneAsset;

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
    std::shared_ptr<SceneAsset> asset;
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
