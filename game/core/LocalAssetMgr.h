// The one place that turns short asset names into resource paths and loads them: each
// asset kind has its folder, and a load that finds nothing usable logs an error naming
// the full path and yields none. Also plain local files: ".dp" texts and PNG images in
// a data folder under the save directory, and listings of such files.
#pragma once

#include "engine/assets/Asset.h"
#include "game/core/PixelImage.h"
#include "game/core/Singleton.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Sprite;
} // namespace engine

namespace game {

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    static constexpr const char* basic_ui = "ui/";
    static constexpr const char* basic_refdata = "refdata/";
    static constexpr const char* basic_music = "Sound/";

    /// Folder of the local data files: "Editor" under the save directory, where the
    /// game may always write.
    std::string EditorFilePath;

    enum class SearchOption { TopDirectoryOnly, AllDirectories };
    using TextCallback = std::function<void(const engine::TextAsset*)>;

    /// Hands the text asset "refdata/" + name, or none after logging, to `callback`.
    void Load_RefData(const std::string& name, const TextCallback& callback);
    /// Window template "ui/Win_" + name.
    std::shared_ptr<engine::PrefabAsset> Load_UI(const std::string& name);
    /// UI piece "ui/Prefab/" + name.
    std::shared_ptr<engine::PrefabAsset> Load_UIPrefab(const std::string& name);
    /// Object template "Prefab/" + name (the name may hold "/").
    std::shared_ptr<engine::PrefabAsset> Load_Prefab(const std::string& name);
    std::shared_ptr<engine::PrefabAsset> Load_Avatar(const std::string& name);
    std::shared_ptr<engine::PrefabAsset> Load_Anim(const std::string& name);
    /// Sprite "Atlas/<pack>/<name>", pack and name substituted as they are.
    std::shared_ptr<engine::Sprite> Load_UISprite(const std::string& pack, const std::string& name);
    /// Audio clip "Sound/" + name.
    std::shared_ptr<engine::AudioClip> Load_Music(const std::string& name);
    /// Logs a warning and loads the scene synchronously.
    void Load_Scene(const std::string& name);

    /// Writes `text` and a line end to EditorFilePath + "//" + name + ".dp" (UTF-8, no BOM),
    /// creating the folder. A name that is not a plain file name is refused. Failures are logged.
    void CreateOrOpenFile(const std::string& name, const std::string& text);
    /// Writes `image` as EditorFilePath + "//" + name + ".png". Failures are logged.
    void CreatPng(const std::string& name, const PixelImage& image);
    /// Reads folder + "//" + name + ".dp" and hands the text to `callback`; on a read
    /// failure logs it and does not call back.
    void LoadFile(const std::string& folder, const std::string& name,
                  const std::function<void(const std::string&)>& callback);
    /// Reads folder + "//" + name (PNG or JPEG) and hands the decoded image to `callback`;
    /// on a read or decode failure logs it and does not call back.
    void LoadPng(const std::string& folder, const std::string& name,
                 const std::function<void(const PixelImage&)>& callback);
    /// Files matching "*.dp" (sorted), creating the folder when missing.
    std::vector<std::filesystem::path> GetAllDP(const std::string& folder, SearchOption option);
    /// Files matching "*.png" (sorted), then those matching "*.jpg"; creates a missing folder.
    std::vector<std::filesystem::path> GetAllPng(const std::string& folder, SearchOption option);

    /// Turns EditorFilePath into the platform's own separators.
    void Init();
    void Clear() {}

private:
    friend class Singleton<LocalAssetMgr>;
    LocalAssetMgr();
    std::shared_ptr<engine::PrefabAsset> LoadTemplate(const std::string& path, const char* error);
    bool EditorFileName(const std::string& name, const char* extension, const char* operation,
                        std::filesystem::path& out);
};

} // namespace game
