/*
 * Builds resource paths from short names and loads the assets behind them, and reads, writes and
 * lists plain files on disk. The template loaders differ only in path and error text and share
 * LoadTemplate. The two writers first have EditorFileName check the name and build the path, then
 * create the folder, then write. The file helpers report failure by return value, most with a
 * message, and their callers do the logging, so a failure ends in a log line and an empty result
 * or a callback that is not made.
 */
#include "game/core/LocalAssetMgr.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/CoreContext.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Sprite.h"
#include "game/core/ImageCodec.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace game {
namespace fs = std::filesystem;

namespace {

// The configured save directory wins; without a context, or with that option empty, the store's
// default directory is used. The constructor asks once, so a later change of the option does not
// move EditorFilePath.
fs::path SaveDirectory() {
    if (engine::CoreContext* rt = engine::CoreContext::TryCurrent())
        if (!rt->options.saveDir.empty()) return rt->options.saveDir;
    return engine::KeyValueStore::DefaultDirectory();
}

// A name of a file directly inside the data folder: no separators, not "." or "..".
bool PlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the zero byte in the set, since a plain literal would end in
    // front of it. Both slashes are refused on every platform.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// A folder that already exists is no error for create_directories, so callers may run this before
// every write or listing.
bool EnsureFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool WriteBytes(const fs::path& file, const char* data, size_t size, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(data, static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // stream state tested next.
    if (out) out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// Returns false for a missing path or a folder, and changes `out` only on success. An empty file
// counts as read and gives an empty string: copying nothing marks only `s` as failed, and the test
// looks at `in`.
bool ReadBytes(const fs::path& file, std::string& out) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    out = s.str();
    return true;
}

std::vector<fs::path> FilesWithExtension(const fs::path& folder, const std::string& extension,
                                         LocalAssetMgr::SearchOption option) {
    std::vector<fs::path> out;
    std::error_code ec;
    auto take = [&](const fs::directory_entry& e) {
        // The extension includes its dot and is compared exactly, so "a.png" matches ".png" but
        // "a.PNG" does not.
        if (e.is_regular_file(ec) && e.path().extension() == extension) out.push_back(e.path());
    };
    if (option == LocalAssetMgr::SearchOption::AllDirectories) {
        // The error_code forms end the walk on a failure instead of throwing. The error is then
        // logged, and the files found up to there are still returned.
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            take(*it);
    } else {
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            take(*it);
    }
    if (ec) engine::Log::Error("Cannot list " + folder.string() + ": " + ec.message());
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<fs::path> ListCreatingFolder(const std::string& folder,
                                         std::initializer_list<const char*> extensions,
                                         LocalAssetMgr::SearchOption option) {
    std::string error;
    // Creating the folder first makes a listing of a new folder come back empty instead of logging
    // an error.
    if (!EnsureFolder(folder, error)) {
        engine::Log::Error(error);
        return {};
    }
    std::vector<fs::path> out;
    // One pass per extension, each sorted by itself, so the result as a whole is not in order:
    // "b.png" comes before "a.jpg".
    for (const char* ext : extensions) {
        auto part = FilesWithExtension(folder, ext, option);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

} // namespace

// The path is built with forward slashes; Init converts it afterwards.
LocalAssetMgr::LocalAssetMgr() : EditorFilePath((SaveDirectory() / "Editor").generic_string()) {}

void LocalAssetMgr::Load_RefData(const std::string& name, const TextCallback& callback) {
    const std::string path = std::string(basic_refdata) + name;
    auto text = engine::Resources::Load<engine::TextAsset>(path);
    if (!text) engine::Log::Error("Failed Load_RefData from " + path);
    // The callback also runs after a failed load and must accept a null pointer. `text` holds the
    // asset only until this method returns, so a receiver should not keep the raw pointer.
    if (callback) callback(text.get());
}

std::shared_ptr<engine::PrefabAsset> LocalAssetMgr::LoadTemplate(const std::string& path, const char* error) {
    auto prefab = engine::Resources::Load<engine::PrefabAsset>(path);
    // A template without a root object counts as missing, so callers need to test only the
    // returned pointer before using the root.
    if (!prefab || !prefab->Root()) {
        engine::Log::Error(error + path);
        return nullptr;
    }
    return prefab;
}

std::shared_ptr<engine::PrefabAsset> LocalAssetMgr::Load_UI(const std::string& name) {
    // The name "Shop" gives the path "ui/Win_Shop".
    return LoadTemplate(std::string(basic_ui) + "Win_" + name, "Failed UIPrb_Local from ");
}

std::shared_ptr<engine::PrefabAsset> LocalAssetMgr::Load_UIPrefab(const std::string& name) {
    return LoadTemplate(std::string(basic_ui) + "Prefab/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<engine::PrefabAsset> LocalAssetMgr::Load_Prefab(const std::string& name) {
    return LoadTemplate("Prefab/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<engine::PrefabAsset> LocalAssetMgr::Load_Avatar(const std::string& name) {
    return LoadTemplate("Atlas/Avatar/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<engine::PrefabAsset> LocalAssetMgr::Load_Anim(const std::string& name) {
    return LoadTemplate("Atlas/Anim/" + name, "Failed Load_Anim from ");
}

std::shared_ptr<engine::Sprite> LocalAssetMgr::Load_UISprite(const std::string& pack,
                                                             const std::string& name) {
    const std::string path = fmt::format("Atlas/{0}/{1}", pack, name);
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    if (!sprite) engine::Log::Error("Load_UISprite: sprite = " + path + ", failed!");
    return sprite;
}

std::shared_ptr<engine::AudioClip> LocalAssetMgr::Load_Music(const std::string& name) {
    const std::string path = std::string(basic_music) + name;
    auto clip = engine::Resources::Load<engine::AudioClip>(path);
    if (!clip) engine::Log::Error("Failed Load_Music from " + path);
    return clip;
}

void LocalAssetMgr::Load_Scene(const std::string& name) {
    engine::Log::Warning("Load_Scene : " + name);
    // Goes straight to the scene manager: unlike LoadSceneMgr, this makes no switch to Loading or
    // to a following state.
    engine::SceneManager::LoadScene(name);
}

// Sets `out` only when the name is accepted, so callers must stop on false. `operation` serves
// just to name the caller in the log.
bool LocalAssetMgr::EditorFileName(const std::string& name, const char* extension, const char* operation,
                                   fs::path& out) {
    if (!PlainFileName(name)) {
        engine::Log::Error(std::string(operation) + ": refused the file name \"" + name +
                           "\": it must name a file directly inside " + EditorFilePath);
        return false;
    }
    // The extension is appended as it is, so a name that already ends in ".dp" gets a second one.
    // The doubled slash counts as a single separator.
    out = fs::path(EditorFilePath + "//" + name + extension);
    return true;
}

void LocalAssetMgr::CreateOrOpenFile(const std::string& name, const std::string& text) {
    fs::path file;
    if (!EditorFileName(name, ".dp", "CreateOrOpenFile", file)) return;
    std::string error;
    // The line end becomes part of the file: "abc" is written as four bytes, and LoadFile hands it
    // back with the line end still there.
    const std::string content = text + "\n";
    // The first step that fails skips the rest and leaves its message in `error`.
    if (!EnsureFolder(EditorFilePath, error) || !WriteBytes(file, content.data(), content.size(), error))
        engine::Log::Error("CreateOrOpenFile: " + error);
}

void LocalAssetMgr::CreatPng(const std::string& name, const PixelImage& image) {
    fs::path file;
    if (!EditorFileName(name, ".png", "CreatPng", file)) return;
    std::string error;
    std::vector<uint8_t> png;
    // Encoding comes first, so an image that cannot be encoded leaves the folder and an existing
    // file untouched.
    if (!ImageCodec::EncodePng(image, png, error) || !EnsureFolder(EditorFilePath, error) ||
        !WriteBytes(file, reinterpret_cast<const char*>(png.data()), png.size(), error))
        engine::Log::Error("CreatPng: " + error);
}

void LocalAssetMgr::LoadFile(const std::string& folder, const std::string& name,
                             const std::function<void(const std::string&)>& callback) {
    const fs::path file(folder + "//" + name + ".dp");
    std::string text;
    if (!ReadBytes(file, text)) {
        engine::Log::Error("LoadFile: cannot read " + file.string());
        return;
    }
    if (callback) callback(text);
}

void LocalAssetMgr::LoadPng(const std::string& folder, const std::string& name,
                            const std::function<void(const PixelImage&)>& callback) {
    // The name must bring its own extension here, whereas LoadFile appends ".dp".
    const fs::path file(folder + "//" + name);
    std::string bytes;
    if (!ReadBytes(file, bytes)) {
        engine::Log::Error("LoadPng: cannot read " + file.string());
        return;
    }
    PixelImage image;
    std::string error;
    // The bytes are copied because the decoder takes unsigned ones.
    if (!ImageCodec::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), image, error)) {
        engine::Log::Error("LoadPng: " + file.string() + ": " + error);
        return;
    }
    if (callback) callback(image);
}

std::vector<fs::path> LocalAssetMgr::GetAllDP(const std::string& folder, SearchOption option) {
    return ListCreatingFolder(folder, {".dp"}, option);
}

std::vector<fs::path> LocalAssetMgr::GetAllPng(const std::string& folder, SearchOption option) {
    return ListCreatingFolder(folder, {".png", ".jpg"}, option);
}

void LocalAssetMgr::Init() {
    // On Windows this turns the slashes into backslashes; on POSIX systems the path stays as it
    // was.
    EditorFilePath = fs::path(EditorFilePath).make_preferred().string();
}

} // namespace game
