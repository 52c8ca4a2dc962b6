/*
 * Loads the package's content in a headless engine and gathers what the game would miss into one
 * report. Loads run under a log capture, so the loader's warnings and errors become report lines
 * beside the problems found by the checks here. Prefab trees are checked through an InstanceMap,
 * which traces a problem to the file that defines the node. The engine must exist and the
 * component types be registered before the checks run, because they use the engine's current asset
 * database and settings.
 */
#include "game/check/AssetCheck.h"

#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/CoreContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/battle/BalloonColour.h"
#include "game/check/CheckReport.h"
#include "game/check/InstanceMap.h"
#include "game/check/PrefabChecks.h"
#include "game/check/WindowChecks.h"
#include "game/battle/GeneratedLevel.h"
#include "game/core/LevelMgr.h"
#include "game/levels/LevelContent.h"
#include "game/levels/LevelGenerator.h"
#include "game/core/SoundMgr.h"
#include "game/tables/D2TableMgr.h"
#include "game/tables/GameText.h"
#include "game/tables/ItemLookTable.h"
#include "game/tables/RefShop.h"
#include "game/tables/RefSign.h"
#include "game/tables/RefTask.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace fs = std::filesystem;

namespace {

// Folders of content; every file in them is loaded once (JSON content, sprites, sounds, fonts).
const char* const kContentFolders[] = {"Anim", "Materials", "Prefab", "Scenes", "ui", "Atlas", "Sound", "Fonts"};

// Holds the state of one run. A step that finds a problem adds a line and the run goes on, so a
// single run covers all the areas.
class Checker {
public:
    // The prefix is the root with a trailing slash, as it stands at the front of absolute paths in
    // loader lines.
    explicit Checker(const fs::path& root) : root(root), prefix(root.string() + "/") {}

    // LoadEverything has to stay in this list: Template and StartScene return without a word when
    // a file exists but does not load, and count on its captured load for the report.
    void Run() {
        Settings();
        LoadEverything();
        Tables();
        ContentTables();
        Templates();
        Levels();
        GeneratedLevels();
        StartScene();
        PlayedAssets();
        Layers();
        WindowChecks::Run(report, root);
    }
    CheckReport report;

private:
    // Turns an asset path into the real file, relative to the root and with forward slashes. A
    // path that resolves to nothing is returned as it came, so a report line still has a name to
    // show.
    std::string FileOf(const std::string& path) const {
        const fs::path file = engine::AssetDatabase::Current().Resolve(path);
        return file.empty() ? path : fs::relative(file, root).generic_string();
    }

    /// Runs `load`, reporting every warning and error it logs against `file`.
    void Captured(const std::string& file, const std::function<void()>& load) {
        // Must be in place before load runs, or the lines logged by it would be missed.
        engine::LogCapture capture;
        load();
        for (const engine::LogLine& line : capture.Lines())
            if (line.level != engine::LogLevel::Info) report.AddLoaderLine(file, prefix, line.text);
    }

    // The loaded assets are dropped at once; what matters here is only what each load logs.
    void LoadEverything() {
        for (const char* folder : kContentFolders) {
            std::vector<std::string> paths;
            // A folder that cannot be walked whole (a link loop, no permission) is reported.
            Captured(folder, [&] { paths = engine::AssetDatabase::Current().List(folder); });
            for (const std::string& path : paths)
                Captured(FileOf(path), [&] { engine::Resources::Load(path); });
        }
    }

    /// The JSON documents of refdata/ that the game reads besides the tables.
    void ContentTables() {
        Captured(FileOf(ItemLookTable::kPath), [] { ItemLookTable::Instance().Load(); });
        Captured(FileOf(GameText::kPath), [] { GameText::Instance().Load(); });
    }

    // R supplies TYPE_NAME, from which the file name is derived, and cacheMap, which the load
    // fills. A missing file is reported here and ends the step, as there is no text to parse.
    template <class R>
    void Table() {
        const std::string name = D2TableMgr::TableNameOf(R::TYPE_NAME);
        const std::string path = "refdata/" + name;
        auto text = engine::Resources::Load<engine::TextAsset>(path);
        if (!text) {
            report.Add(path + ".txt", "", "missing: the " + name + " table cannot load");
            return;
        }
        Captured(FileOf(path), [&] { D2TableMgr::LoadByTable(R::cacheMap, D2TableMgr::LoadTable(text.get(), 2, 3)); });
    }

    void Tables() {
        Table<RefSign>();
        Table<RefShop>();
        Table<RefTask>();
    }

    /// The template at `path`, or none after reporting it missing (`what` says who needs it).
    std::shared_ptr<engine::PrefabAsset> Template(const std::string& path, const std::string& what) {
        // Testing for the file first tells missing from broken: only a missing file gets a line
        // here, with the reason it is needed.
        if (InstanceMap::FileOf(root, path).empty()) {
            report.Add(path + ".json", "", "missing: " + what);
            return nullptr;
        }
        auto prefab = engine::Resources::Load<engine::PrefabAsset>(path);
        return prefab && prefab->Root() ? prefab : nullptr; // a broken file is reported by its load
    }

    // The check is passed as a member function, so the player, bullet, balloon and level prefabs
    // share one lookup and one way of mapping problems to files. Nothing is checked when the
    // template is missing or broken.
    void Templated(const std::string& path, const std::string& what,
                   void (PrefabChecks::*check)(const engine::GameObject&)) {
        auto prefab = Template(path, what);
        if (!prefab) return;
        // FileOf cannot return an empty name here, since Template has already given null in that
        // case.
        const InstanceMap map(root, InstanceMap::FileOf(root, path));
        PrefabChecks checks(report, map);
        (checks.*check)(*prefab->Root());
    }

    void Templates() {
        Templated("Prefab/Player/Player", "the player cannot be created", &PrefabChecks::Player);
        Templated("Prefab/Bullt/Bullt", "the bullet pool cannot fill", &PrefabChecks::Bullet);
        std::vector<std::string_view> balloons;
        for (const BalloonColour& colour : kBalloonColours) balloons.push_back(colour.balloon);
        // Sorting makes the order of the report independent of the order of the colour table.
        std::sort(balloons.begin(), balloons.end());
        for (std::string_view balloon : balloons)
            Templated("Prefab/Balloon/" + std::string(balloon), "hits of its colour leave no balloon",
                      &PrefabChecks::Balloon);
    }

    void Levels() {
        // Each level needs two files, and the last number is included. Level 3 needs
        // "Scenes/Level3.json" and "Prefab/Enviroment/Enviroment 3.json", with a space before the
        // number and the folder spelt as here.
        for (int n = 1; n <= LevelMgr::Max_LEVEL; ++n) {
            const std::string level = std::to_string(n);
            if (InstanceMap::FileOf(root, "Scenes/Level" + level).empty())
                report.Add("Scenes/Level" + level + ".json", "", "missing: the level manager loads \"Level" + level + "\"");
            Templated("Prefab/Enviroment/Enviroment " + level, "level " + level + " has no track",
                      &PrefabChecks::Environment);
        }
    }

    /// The generated levels a player meets first are held to the same rules as the made ones:
    /// their documents are built from their plans the way a level start builds them.
    void GeneratedLevels() {
        for (int n = LevelGenerator::kFirstLevel; n <= AssetCheck::kLastCheckedLevel; ++n) {
            const LevelPlan plan = LevelGenerator::Make(n);
            const std::string label = GeneratedLevel::Label(plan);
            std::shared_ptr<engine::PrefabAsset> prefab;
            // A generated level has no file, so its label takes the file's place in loader lines
            // and in the instance map.
            Captured(label, [&] { prefab = GeneratedLevel::Template(plan); });
            if (!prefab) continue;
            // This constructor takes the document itself, as there is nothing on disk to parse. It
            // must come from the same plan as the prefab, or node paths would not match.
            const InstanceMap map(root, label, LevelContent::Environment(plan));
            PrefabChecks(report, map).Environment(*prefab->Root());
        }
    }

    void StartScene() {
        if (InstanceMap::FileOf(root, "Scenes/Start").empty()) {
            report.Add("Scenes/Start.json", "", "missing: the game starts in it");
            return;
        }
        auto scene = engine::Resources::Load<engine::SceneAsset>("Scenes/Start");
        // The file exists but did not load; LoadEverything has captured the reason.
        if (!scene) return;
        if (!SceneHas(*scene, "Launch")) report.Add("Scenes/Start.json", "", "no Launch component: nothing starts the game");
        if (!SceneHas(*scene, "UIRootTwoD")) report.Add("Scenes/Start.json", "", "no UIRootTwoD: no window can open");
    }

    // True when any root's tree holds the component; empty roots are skipped.
    static bool SceneHas(const engine::SceneAsset& scene, const char* type) {
        for (const auto& r : scene.roots)
            if (r && Has(*r->transform(), type)) return true;
        return false;
    }

    // Depth first: the node's own components, then each child's tree. Types are compared by name,
    // so this code needs none of the component classes.
    static bool Has(const engine::Transform& t, const char* type) {
        for (engine::Component* c : t.gameObject()->GetComponents<engine::Component>())
            if (std::string(c->TypeName()) == type) return true;
        for (const engine::Transform* child : t.children())
            if (Has(*child, type)) return true;
        return false;
    }

    /// Assets the code asks for by name rather than through content: each sound it plays
    /// and the font of every label that names none.
    void PlayedAssets() {
        // Resolving only shows that a file is there. Whether it loads is covered by
        // LoadEverything, whose folders include Sound and Fonts. The extensions appear only in the
        // report text, since Resolve is asked without them.
        const engine::AssetDatabase& assets = engine::AssetDatabase::Current();
        for (const char* clip : SoundMgr::kPlayedClips)
            if (assets.Resolve(std::string("Sound/") + clip).empty())
                report.Add(std::string("Sound/") + clip + ".wav", "", "missing: the game plays it");
        if (assets.Resolve(engine::Text::kDefaultFont).empty())
            report.Add(std::string(engine::Text::kDefaultFont) + ".ttf", "", "missing: every label is drawn with it");
    }

    /// The engine read the settings before the check began; read them again to see why.
    void Settings() {
        const fs::path file = root / "ProjectSettings.json";
        std::error_code ec;
        // With the error code passed, a failed lookup does not throw; it counts as a missing file.
        if (!fs::exists(file, ec)) {
            report.Add("ProjectSettings.json", "", "missing: the built-in tags and layers are used");
            return;
        }
        // Reads into a temporary that is dropped, so the settings in use stay as they are and only
        // the logged lines remain.
        Captured("ProjectSettings.json", [&] { engine::ProjectSettings().LoadFile(file); });
    }

    void Layers() {
        // These are the settings in use, so the built-in layers are the ones tested when the
        // project file is missing.
        const engine::ProjectSettings& settings = engine::CoreContext::Current().settings;
        for (const char* name : {"Default", "Enemy", "Obstacle", "Trap"})
            if (settings.NameToLayer(name) < 0)
                report.Add("ProjectSettings.json", "", "no layer \"" + std::string(name) + "\": the aim ray cannot hit it");
    }

    fs::path root;
    std::string prefix;
};

} // namespace

int AssetCheck::Main(const engine::EngineOptions& options, std::FILE* out, RegisterTypes registerTypes) {
    // A copy, so that the caller's options stay untouched. Requests to record, replay or take a
    // screenshot are cleared; the asset root passes through.
    engine::EngineOptions o = options;
    o.headless = true;
    o.inMemoryStore = true;
    o.logLevel = "off"; // the report is the output; captures still see every line
    o.record.clear();
    o.replay.clear();
    o.screenshot.clear();
    // Declared before the checker and alive until the return, because the checks reach the
    // engine's services through Current().
    engine::Engine eng(o);
    // A failed start returns 1, as found problems do; the printed text tells them apart.
    if (!eng.Ok()) {
        std::fprintf(out, "%s\n", eng.Error().c_str());
        return 1;
    }
    // Has to come before Run, since scenes and prefabs are built from these types as they load.
    registerTypes();
    Checker checker(fs::absolute(o.assetRoot).lexically_normal());
    checker.Run();
    checker.report.Print(out);
    return checker.report.Empty() ? 0 : 1;
}

} // namespace game
