// Broken app packages on the real binary, one case per fault: the content checker
// reports the fault and exits 1 (it once aborted on values of the wrong type or range),
// and a headless autoplay run that cannot go on ends with exit code 1 after its error
// lines (it once sat in Loading or in a level that never ended); a run that can go on
// plays its level to the end. Each package is the
// shipped one with files replaced or removed; stored levels without a scene play level 1.
#include "BinaryRun.h"

#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace fs = std::filesystem;

namespace {

struct BrokenPackage {
    const char* name;
    /// Files replaced (relative path, text), and one file removed (or none).
    std::vector<std::pair<std::string, std::string>> files;
    const char* removed;
    /// A line the checker prints, and one the run logs before it ends with code 1 (none: the
    /// run plays its level and ends with 0).
    const char* checkLine;
    const char* runLine;
    /// A link that leads to itself, made at this path (or none).
    const char* linkLoop = nullptr;
};

// The shipped file with `from` replaced by `to` (once).
std::string Edited(const std::string& relative, const std::string& from, const std::string& to) {
    std::ifstream in(fs::path(LIFTSHOT_ASSET_DIR) / relative, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << relative << " has no " << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string DeepChildren(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"name": "N", "children": [)";
    s += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s;
}

std::string WideChildren(int n) {
    std::string s = R"({"name": "Wide", "children": [)";
    for (int i = 0; i < n; ++i) s += i ? R"(, {})" : R"({})";
    return s + "]}";
}

// A whole document, then a NUL byte and more: the part after it was once ignored.
std::string WithNul(const std::string& document) { return document + std::string(1, '\0') + "junk"; }

bool HasLine(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

class BrokenPackageTest : public ::testing::TestWithParam<BrokenPackage> {};

} // namespace

TEST_P(BrokenPackageTest, IsReportedAndTheRunEnds) {
    const BrokenPackage& c = GetParam();
    testsupport::TempDir package, saves;
    fs::copy(LIFTSHOT_ASSET_DIR, package.Path(), fs::copy_options::recursive);
    for (const auto& [file, text] : c.files) package.Write(file, text);
    if (c.removed) fs::remove(package.Path() / c.removed);
    if (c.linkLoop) fs::create_symlink(fs::path(c.linkLoop).filename(), package.Path() / c.linkLoop);

    const e2e::BinaryRun check = e2e::BinaryRun::Of({"--check-assets", "--assets", package.Path().string()});
    EXPECT_EQ(check.exitCode, 1) << Joined(check.err);
    EXPECT_TRUE(HasLine(check.out, c.checkLine)) << Joined(check.out);

    // --frames bounds the run that once never ended: then it stopped there with code 0.
    const e2e::BinaryRun run = e2e::BinaryRun::Of({"--headless", "--autoplay", "--levels", "1", "--frames", "20000",
                                                   "--assets", package.Path().string(), "--save-dir",
                                                   saves.Path().string(), "--log-level", "error"});
    if (!c.runLine) {
        EXPECT_EQ(run.exitCode, 0) << Joined(run.err);
        EXPECT_EQ(run.out.size(), 1u) << Joined(run.err);
        return;
    }
    EXPECT_EQ(run.exitCode, 1) << Joined(run.err);
    EXPECT_TRUE(HasLine(run.err, std::string("[error] The game cannot go on: ") + c.runLine)) << Joined(run.err);
    EXPECT_FALSE(fs::exists(saves.Path() / "save.db-wal")) << "the save store was not closed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPackageTest,
    ::testing::Values(
        BrokenPackage{"MalformedLevelScene", {{"Scenes/Level1.json", R"({"kind": "scene", "roots": [)"}}, nullptr,
                      "Scenes/Level1.json: malformed JSON", "the scene Level1 cannot be loaded"},
        BrokenPackage{"MissingLevelScene", {}, "Scenes/Level1.json", R"(Scenes/Level1.json: missing)",
                      "the scene Level1 cannot be loaded"},
        BrokenPackage{"MissingEnvironment", {}, "Prefab/Enviroment/Enviroment 1.json",
                      "Prefab/Enviroment/Enviroment 1.json: missing", "level 1 has no environment"},
        BrokenPackage{"SelfContainingEnemy",
                      {{"Prefab/Enemy/Enemy.json", Edited("Prefab/Enemy/Enemy.json", R"("children": [)",
                                                          R"("children": [{"prefab": "Prefab/Enemy/Enemy"}, )")}},
                      nullptr, "contains itself", "level 1 has no environment"},
        BrokenPackage{"NumberTooLargeInTheEnvironment",
                      {{"Prefab/Enviroment/Enviroment 1.json",
                        Edited("Prefab/Enviroment/Enviroment 1.json", R"("position": [)", R"("position": [1e400, )")}},
                      nullptr, "Prefab/Enviroment/Enviroment 1.json: malformed JSON", "level 1 has no environment"},
        BrokenPackage{"DeepEnvironment", {{"Prefab/Enviroment/Enviroment 1.json", DeepChildren(10000)}}, nullptr,
                      "Prefab/Enviroment/Enviroment 1.json: nested deeper than 256 levels", "level 1 has no environment"},
        BrokenPackage{"PlayerNameNotText",
                      {{"Prefab/Player/Player.json", Edited("Prefab/Player/Player.json", R"("name": "Player")",
                                                            R"("name": ["Player"])")}},
                      nullptr, R"(Prefab/Player/Player.json: node "": "name" must be a text)",
                      "the player cannot be created"},
        BrokenPackage{"MalformedWindow", {{"ui/Win_MainWindow.json", "{"}}, nullptr, "ui/Win_MainWindow.json: malformed JSON",
                      "the window MainWindow cannot be created"},
        BrokenPackage{"WrongTypedWindowField",
                      {{"ui/Win_LoadingWindow.json",
                        Edited("ui/Win_LoadingWindow.json", R"("type": "WindowInfo",)", R"("type": "WindowInfo", "closeOnEmpty": "yes",)")}},
                      nullptr, R"(WindowInfo: field "closeOnEmpty" must be true or false)", "the window LoadingWindow cannot be created"},
        BrokenPackage{"KindNotText", {{"ui/Win_GameOverWindow.json", R"({"kind": 3})"}}, nullptr,
                      R"(ui/Win_GameOverWindow.json: "kind" must be a text)", "the window GameOverWindow cannot be created"},
        BrokenPackage{"MalformedProjectSettings", {{"ProjectSettings.json", R"({"tags": [)"}}, nullptr,
                      "ProjectSettings.json: malformed JSON", "level 1 has no environment"},
        BrokenPackage{"MalformedStartScene", {{"Scenes/Start.json", "{"}}, nullptr, "Scenes/Start.json: malformed JSON",
                      "the start scene Start cannot be loaded"},
        BrokenPackage{"StartSceneWithoutLaunch",
                      {{"Scenes/Start.json", Edited("Scenes/Start.json", R"({ "type": "Launch" }, )", "")}}, nullptr,
                      "Scenes/Start.json: no Launch component: nothing starts the game",
                      "the start scene Start has no Launch component: nothing starts the game"},
        BrokenPackage{"StartSceneWithoutUIRoot",
                      {{"Scenes/Start.json", Edited("Scenes/Start.json", R"(,
    { "prefab": "ui/Prefab/UIRoot" })", "")}},
                      nullptr, "Scenes/Start.json: no UIRootTwoD: no window can open",
                      "the start scene Start has no UIRootTwoD: no window can open"},
        BrokenPackage{"NulByteInAPrefab", {{"Prefab/Nul.json", WithNul(R"({"name": "Nul"})")}}, nullptr,
                      "Prefab/Nul.json: a NUL byte at byte 15: not a JSON document", nullptr},
        BrokenPackage{"PrefabOfTooManyChildren", {{"Prefab/Wide.json", WideChildren(120000)}}, nullptr,
                      "Prefab/Wide.json: more than 100000 values in one document", nullptr},
        BrokenPackage{"MalformedTexts", {{"refdata/text.json", "{"}}, nullptr, "refdata/text.json: malformed JSON", nullptr},
        BrokenPackage{"TextsOfAnotherKind", {{"refdata/text.json", R"({"kind": "itemlooks"})"}}, nullptr,
                      "Failed to load the interface texts from refdata/text", nullptr},
        BrokenPackage{"MalformedLooks", {{"refdata/look.json", R"({"kind": "itemlooks", )"}}, nullptr,
                      "refdata/look.json: malformed JSON", nullptr},
        BrokenPackage{"LinkLoopInAFolder", {}, nullptr, "Prefab/loop: cannot be read: Too many levels of symbolic links",
                      nullptr, "Prefab/loop"}),
    [](const ::testing::TestParamInfo<BrokenPackage>& info) { return std::string(info.param.name); });

// A stored level below 1 (a damaged store) plays level 1; any other number plays that level
// (generated past the made ones, up to the largest number a store holds); the bounded run ends.
TEST(StoredLevelTest, AnyStoredLevelEndsABoundedRun) {
    struct Case {
        int stored, played;
    };
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{7, 7}, Case{99, 99}, Case{2147483647, 2147483647}}) {
        const int stored = c.stored;
        testsupport::TempDir saves;
        {
            std::string error;
            auto store = engine::KeyValueStore::Open(saves.Path(), &error);
            ASSERT_TRUE(store) << error;
            store->SetInt("level", stored);
        }
        const e2e::BinaryRun run = e2e::BinaryRun::Of({"--headless", "--autoplay", "--levels", "1", "--frames", "20000",
                                                       "--save-dir", saves.Path().string(), "--log-level", "off"});
        EXPECT_EQ(run.exitCode, 0) << stored;
        ASSERT_EQ(run.out.size(), 1u) << stored;
        EXPECT_TRUE(std::regex_match(run.out[0], std::regex("level " + std::to_string(c.played) + ": (won|lost) in .*")))
            << run.out[0];
    }
}
