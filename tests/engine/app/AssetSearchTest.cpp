// Where a run finds its app package: the folder --assets names, else the one installed beside
// the executable, else the build tree's; when there is none, one error line names every folder
// that was looked at.
#include "engine/app/AssetSearch.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct Case {
    const char* name;
    const char* given;                  // --assets, relative to the fixture root ("" for none)
    std::vector<const char*> folders;   // folders that exist, relative to the fixture root
    const char* found;                  // expected, relative to the fixture root ("" for none)
};

const Case kCases[] = {
    {"the flag wins over an installed package", "mine", {"mine", "share/game/assets", "bin/assets"}, "mine"},
    {"installed beside the executable", "", {"share/game/assets", "bin/assets"}, "share/game/assets"},
    {"the build tree's package", "", {"bin/assets"}, "bin/assets"},
    {"a flag naming no folder finds none", "missing", {"share/game/assets"}, ""},
    {"nothing anywhere", "", {"assets", "share/assets"}, ""},
};

} // namespace

TEST(AssetSearchTest, LooksInOrderAndTakesTheFirstFolder) {
    for (const Case& c : kCases) {
        testsupport::TempDir root;
        for (const char* f : c.folders) fs::create_directories(root.Path() / f);
        const fs::path given = *c.given ? root.Path() / c.given : fs::path();
        const engine::AssetSearch s = engine::FindAssets(given, root.Path() / "bin", "game");
        const fs::path expected = *c.found ? (root.Path() / c.found).lexically_normal() : fs::path();
        EXPECT_EQ(s.found.lexically_normal(), expected) << c.name;
        EXPECT_EQ(s.Ok(), *c.found != 0) << c.name;
        EXPECT_EQ(s.error.empty(), *c.found != 0) << c.name;
    }
}

TEST(AssetSearchTest, TheErrorNamesEveryFolderLookedAt) {
    testsupport::TempDir root;
    fs::create_directories(root.Path() / "bin");
    std::ofstream(root.Path() / "bin/assets") << "a file, not a folder";
    const engine::AssetSearch s = engine::FindAssets({}, root.Path() / "bin", "game");
    const std::string share = (root.Path() / "share/game/assets").string();
    const std::string build = (root.Path() / "bin/assets").string();
    EXPECT_EQ(s.tried, (std::vector<fs::path>{share, build}));
    EXPECT_EQ(s.error, "Cannot find the game's assets: looked in " + share + " and " + build +
                           "; name the asset folder with --assets DIR");

    const engine::AssetSearch flagged = engine::FindAssets(root.Path() / "nope", root.Path() / "bin", "game");
    EXPECT_EQ(flagged.error, "The asset folder " + (root.Path() / "nope").string() + " given by --assets is not a folder");
}
