/*
 * Turns resource paths into shared assets read from files under one root. Load answers from the
 * cache, or resolves the path to a file and passes it to LoadFile, which chooses a loader by
 * extension; JSON documents are then sorted by their kind. Loading one file can lead to a nested
 * Load for another, so the paths in progress are kept as a stack. The loader tables are shared by
 * the whole process, while the cache and that stack belong to each database. A file type has to be
 * registered before its files are asked for, since Resolve tries only the extensions it knows.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/core/ContentJson.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {

// A file whose nested prefabs nest further files this many times over is refused: each
// level is one more load on the stack.
constexpr size_t kMaxNestedLoads = 32;

// Built on the first call, so a registration works however early in start-up it runs.
std::map<std::string, AssetDatabase::FileLoader>& FileLoaders() {
    static std::map<std::string, AssetDatabase::FileLoader> loaders;
    return loaders;
}

std::map<std::string, AssetDatabase::JsonLoader>& JsonKinds() {
    static std::map<std::string, AssetDatabase::JsonLoader> kinds;
    return kinds;
}

// Extensions tried in this order when a path names no extension.
std::vector<std::string> Extensions() {
    // The built-in extensions come first: with both Door.json and Door.wav present, "Door" gives
    // the JSON file.
    std::vector<std::string> ext{".json", ".txt"};
    for (const auto& [e, _] : FileLoaders())
        if (std::find(ext.begin(), ext.end(), e) == ext.end()) ext.push_back(e);
    return ext;
}

// An empty file counts as read and gives an empty text; false means that the file could not be
// opened.
bool ReadAll(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Resource paths stay inside the asset root.
bool SafeRelative(const std::string& path) {
    // Whole path parts are compared, so "a..b" passes while "a/../b" is refused.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

} // namespace

// The template objects live in the context's object store, so they are destroyed through it, and
// only while a context is current and the reference still finds the root.
PrefabAsset::~PrefabAsset() {
    if (CoreContext* rt = CoreContext::TryCurrent())
        if (GameObject* g = root.Get()) rt->objects.DestroyNow(g);
}

SceneAsset::~SceneAsset() {
    if (CoreContext* rt = CoreContext::TryCurrent())
        for (auto& r : roots)
            if (GameObject* g = r.Get()) rt->objects.DestroyNow(g);
}

AssetDatabase::AssetDatabase(fs::path r) : root(std::move(r)) {}

SceneRoots AssetDatabase::LoadSceneRoots(const std::string& name) {
    auto asset = std::dynamic_pointer_cast<SceneAsset>(Load("Scenes/" + name));
    // Also taken when the file exists but holds another kind of asset.
    if (!asset) return nullptr;
    // Shares the asset's ownership: the roots live as long as the file's asset.
    return SceneRoots(asset, &asset->roots);
}

void AssetDatabase::RegisterFileLoader(const std::string& extension, FileLoader loader) {
    FileLoaders()[extension] = std::move(loader);
}

void AssetDatabase::RegisterJsonKind(const std::string& kind, JsonLoader loader) {
    JsonKinds()[kind] = std::move(loader);
}

fs::path AssetDatabase::Resolve(const std::string& path) const {
    if (!SafeRelative(path)) return {};
    for (const auto& ext : Extensions()) {
        // The extension is appended, not swapped in, so a dot in the name stays: "Door.v2" tries
        // "Door.v2.json".
        fs::path candidate = root / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::shared_ptr<Asset> AssetDatabase::Load(const std::string& path) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    fs::path file = Resolve(path);
    if (file.empty()) return nullptr;
    // If A needs B and B needs A, the stack holds A and B when A is asked for again. A is not in
    // the cache yet, because it is stored only once complete, so without this check the loads
    // would recurse without end.
    if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
        Log::Error(file.string() + ": the prefab contains itself (through \"" + path + "\")");
        return nullptr;
    }
    if (loading.size() >= kMaxNestedLoads) {
        Log::Error(file.string() + ": prefabs nested in more than " + std::to_string(kMaxNestedLoads) +
                   " files (through \"" + path + "\")");
        return nullptr;
    }
    loading.push_back(path);
    std::shared_ptr<Asset> asset;
    try {
        asset = LoadFile(file);
    } catch (const std::exception& e) {
        // Each loader reports its own content errors; this is the last guard, so that no
        // file can throw past the loader.
        Log::Error(file.string() + ": " + e.what());
    }
    // Reached after a caught failure too. A path left on the stack would make its next Load report
    // a cycle that is not there.
    loading.pop_back();
    if (!asset) return nullptr;
    asset->path = path;
    asset->file = file.string();
    // Only successes are stored, so a path that failed is tried afresh by the next Load.
    cache[path] = asset;
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::LoadFile(const fs::path& file) {
    std::string ext = file.extension().string();
    if (ext == ".json") return LoadJson(file);
    // JSON has been handled above, so a loader registered for ".json" is not reached, while one
    // for ".txt" takes precedence over the plain text below.
    if (auto it = FileLoaders().find(ext); it != FileLoaders().end()) return it->second(file);
    auto text = std::make_shared<TextAsset>();
    if (!ReadAll(file, text->text)) {
        Log::Error("Cannot read " + file.string());
        return nullptr;
    }
    return text;
}

std::shared_ptr<Asset> AssetDatabase::LoadJson(const fs::path& file) {
    std::string text;
    if (!ReadAll(file, text)) {
        Log::Error("Cannot read " + file.string());
        return nullptr;
    }
    return LoadJsonText(text, file);
}

std::shared_ptr<Asset> AssetDatabase::LoadJsonText(std::string_view text, const fs::path& file) {
    std::string why;
    std::optional<nlohmann::json> parsed = ContentJson::Parse(text, &why);
    if (!parsed) {
        Log::Error(file.string() + ": " + why);
        return nullptr;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        Log::Error(file.string() + ": the document must be a JSON object");
        return nullptr;
    }
    // Without a "kind", a document with "roots" is a scene and anything else a prefab; a stated
    // kind overrides this guess.
    std::string kind = doc.contains("roots") ? "scene" : "prefab";
    if (auto it = doc.find("kind"); it != doc.end()) {
        if (!it->is_string()) {
            Log::Error(file.string() + ": \"kind\" must be a text");
            return nullptr;
        }
        kind = it->get<std::string>();
    }
    try {
        // The two built-in kinds are tested before the table, so registering "scene" or "prefab"
        // does not replace them.
        if (kind == "scene") return ContentLoader::LoadScene(doc, file);
        if (kind == "prefab") return ContentLoader::LoadPrefab(doc, file);
        if (auto it = JsonKinds().find(kind); it != JsonKinds().end()) return it->second(doc, file);
    } catch (const std::exception& e) {
        Log::Error(file.string() + ": " + e.what());
        return nullptr;
    }
    Log::Error(file.string() + ": unknown kind " + ContentJson::Quote(kind));
    return nullptr;
}

std::vector<std::string> AssetDatabase::List(const std::string& folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = root / folder;
    if (!fs::is_directory(dir, ec)) return out;
    // Every step with an error code: an entry that cannot be read (a link loop, a folder
    // without permission) is reported and left out instead of ending the walk with an exception.
    auto it = fs::recursive_directory_iterator(dir, fs::directory_options::none, ec);
    if (ec) Log::Error(dir.string() + ": cannot be read: " + ec.message());
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        const bool regular = it->is_regular_file(entryError);
        if (entryError) Log::Error(it->path().string() + ": cannot be read: " + entryError.message());
        // Folders yield no entry of their own, but the iterator still descends into them.
        if (!regular) continue;
        fs::path rel = fs::relative(it->path(), root, entryError);
        rel.replace_extension();
        // Paths are relative to the asset root, not to the folder, and have no extension:
        // Scenes/Start.json is listed as "Scenes/Start", the form Load takes.
        out.push_back(rel.generic_string());
    }
    if (ec) Log::Error(dir.string() + ": cannot be read whole: " + ec.message());
    std::sort(out.begin(), out.end());
    return out;
}

// Assets still held elsewhere live on. The others are destroyed here, and prefabs and scenes then
// need the current context to remove their templates, which is why Runtime clears the database
// before it restores the previous one.
void AssetDatabase::Clear() { cache.clear(); }

std::shared_ptr<Asset> Resources::Load(const std::string& path) { return AssetDatabase::Current().Load(path); }

} // namespace engine
