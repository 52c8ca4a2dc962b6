// Asset paths and their error lines; the local data files under the save directory.
#include "support/GameFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/core/ImageCodec.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/ToolMgr.h"

#include <fstream>
#include <sstream>

using namespace engine;

namespace game {
namespace {

// Checks how the asset manager turns short names into paths, what it logs when a load fails, and
// how it reads, writes and lists files in the data folder. Packaged assets are written to the
// fixture's asset directory and data files go below its save directory, so a test can compare a
// result with the bytes on disk. Loads return null or report through a call-back, and the log is
// the second result. Tests therefore clear the log before a step whose exact lines they compare.
class LocalAssetMgrTest : public testsupport::GameFixture {
protected:
    static LocalAssetMgr& Mgr() { return LocalAssetMgr::Instance(); }
    // Binary mode keeps the bytes as they are on disk; in text mode Windows would turn a carriage
    // return and line feed into a single line feed and hide a wrong line end.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(LocalAssetMgrTest, EachLoadAsksItsPathAndNamesItWhenMissing) {
    // Each entry pairs a load with the one error line it must give. The same table runs twice,
    // first with no files present and then with them written.
    struct Case {
        std::function<bool()> load;
        const char* error;
    } cases[] = {
        {[] { return Mgr().Load_UI("MainWindow") != nullptr; }, "Failed UIPrb_Local from ui/Win_MainWindow"},
        {[] { return Mgr().Load_UIPrefab("WindowMask") != nullptr; },
         "Failed Load_UIPrefab from ui/Prefab/WindowMask"},
        {[] { return Mgr().Load_Prefab("Bullt/Bullt") != nullptr; },
         "Failed Load_UIPrefab from Prefab/Bullt/Bullt"},
        {[] { return Mgr().Load_Avatar("Hero") != nullptr; }, "Failed Load_UIPrefab from Atlas/Avatar/Hero"},
        {[] { return Mgr().Load_Anim("Spin") != nullptr; }, "Failed Load_Anim from Atlas/Anim/Spin"},
    };
    for (auto& c : cases) {
        // Clearing for each case makes the comparison with a one-element list prove that this load
        // logged its own error and nothing else.
        log.Clear();
        EXPECT_FALSE(c.load());
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error});
    }
    // The files appear only after the loads have failed, so the second pass also shows that an
    // earlier miss is not remembered.
    for (const char* file : {"ui/Win_MainWindow.json", "ui/Prefab/WindowMask.json", "Prefab/Bullt/Bullt.json",
                             "Atlas/Avatar/Hero.json", "Atlas/Anim/Spin.json"})
        assets.Write(file, R"({"name": "X"})");
    log.Clear();
    for (auto& c : cases)
        EXPECT_TRUE(c.load()) << c.error;
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalAssetMgrTest, AnAssetOfAnotherKindCountsAsMissing) {
    assets.Write("Prefab/Notes.txt", "not a template");
    EXPECT_EQ(Mgr().Load_Prefab("Notes"), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Failed Load_UIPrefab from Prefab/Notes"});
    // A real sound file is used so that the asset itself can be loaded and only its kind is wrong,
    // unlike a file that cannot be read at all.
    std::filesystem::copy_file(std::filesystem::path(LIFTSHOT_ASSET_DIR) / "Sound" / "pop.wav",
                               assets.Path() / "Prefab" / "Pop.wav");
    log.Clear();
    EXPECT_EQ(Mgr().Load_Prefab("Pop"), nullptr) << "an audio clip is not a template";
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Failed Load_UIPrefab from Prefab/Pop"});

    assets.Write("refdata/shop.json", R"({"name": "NotATable"})");
    log.Clear();
    bool called = false;
    Mgr().Load_RefData("shop", [&](const TextAsset* t) {
        EXPECT_EQ(t, nullptr);
        // The log is checked inside the call-back because afterwards the order of error and call
        // could no longer be told.
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{"Failed Load_RefData from refdata/shop"})
            << "the error is logged before the call-back";
        called = true;
    });
    // Without this flag the test would pass when the call-back never ran, as the checks inside it
    // would simply be skipped.
    EXPECT_TRUE(called);
}

TEST_F(LocalAssetMgrTest, SpritesComeFromTheAtlasFolderAsNamed) {
    std::vector<uint8_t> png;
    std::string error;
    // Three by two pixels at four bytes each make the 24 bytes of the buffer; the odd shape lets
    // the size check below tell width from height.
    ASSERT_TRUE(ImageCodec::EncodePng(PixelImage{3, 2, std::vector<uint8_t>(24, 200)}, png, error));
    assets.Write("Atlas/Shop/Item 1.png", std::string(png.begin(), png.end()));
    EXPECT_NE(Mgr().Load_UISprite("Shop", "Item 1"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // Both the lower-case folder and the trailing space stay in the path, which is why the
    // expected error has a space before its comma.
    EXPECT_EQ(Mgr().Load_UISprite("shop", "Item 1 "), nullptr) << "nothing is trimmed or changed in case";
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Load_UISprite: sprite = Atlas/shop/Item 1 , failed!"});

    GameObject* go = GameObject::Create("Icon");
    go->AddComponent<RectTransform>();
    Image* image = go->AddComponent<Image>();
    // With the last argument true the rectangle takes the sprite's own pixel size, so sizeDelta
    // becomes 3 by 2.
    ToolMgr::SetSprite(image, "Item 1", "Shop", true);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(go->GetComponent<RectTransform>()->sizeDelta, Vector2(3, 2)) << "native size";
    log.Clear();
    ToolMgr::SetSprite(image, "Nope", "Shop", false);
    // A failed lookup clears the sprite set earlier instead of leaving the old picture in place.
    EXPECT_EQ(image->sprite, nullptr);
    // Two lines are due, in this order: the failed load logs first, then SetSprite adds its own,
    // with no separator between "null" and the folder.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Load_UISprite: sprite = Atlas/Shop/Nope, failed!",
                                        "setsprite is nullShop/Nope"}));
    // Nothing is compared here; the step passes by returning normally with no image to set.
    ToolMgr::SetSprite(nullptr, "Item 1", "Shop", true);
}

TEST_F(LocalAssetMgrTest, TablesReachTheCallBack) {
    assets.Write("refdata/sign.txt", "days\nDay\n1\n");
    std::string text;
    // A null table is turned into the word "none", so a failed load cannot be mistaken for an
    // empty table.
    Mgr().Load_RefData("sign", [&](const TextAsset* t) { text = t ? t->text : "none"; });
    EXPECT_EQ(text, "days\nDay\n1\n");
}

TEST_F(LocalAssetMgrTest, DataFilesLiveInEditorUnderTheSaveFolder) {
    // Before Init the path has forward slashes on every platform; the test of Init below expects
    // the platform's own separators instead.
    EXPECT_EQ(Mgr().EditorFilePath, (saves.Path() / "Editor").generic_string());
    Mgr().CreateOrOpenFile("notes", "第一行");
    const auto file = saves.Path() / "Editor" / "notes.dp";
    EXPECT_EQ(Read(file), "第一行\n") << "UTF-8 without BOM, with a line end";
    Mgr().CreateOrOpenFile("notes", "again");
    EXPECT_EQ(Read(file), "again\n") << "an existing file is overwritten";

    std::string back;
    // LoadFile takes the bare name, as CreateOrOpenFile does, and hands over the text with the
    // line end that was added on writing.
    Mgr().LoadFile(Mgr().EditorFilePath, "notes", [&](const std::string& t) { back = t; });
    EXPECT_EQ(back, "again\n");
    auto listed = Mgr().GetAllDP(Mgr().EditorFilePath, LocalAssetMgr::SearchOption::TopDirectoryOnly);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].filename(), "notes.dp");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalAssetMgrTest, InitKeepsTheDataFolderUsableOnThisPlatform) {
    Mgr().Init();
    EXPECT_EQ(Mgr().EditorFilePath, (saves.Path() / "Editor").make_preferred().string());
    Mgr().CreateOrOpenFile("after", "x");
    EXPECT_EQ(Read(saves.Path() / "Editor" / "after.dp"), "x\n");
}

TEST_F(LocalAssetMgrTest, NamesThatWouldLeaveTheDataFolderAreRefused) {
    // The names cover a climb to the parent, a subfolder, the parent itself, an empty name and a
    // backslash, which acts as a separator on Windows but is an ordinary character elsewhere.
    for (std::string name : {"../escape", "sub/x", "..", "", "a\\b"}) {
        log.Clear();
        Mgr().CreateOrOpenFile(name, "x");
        Mgr().CreatPng(name, PixelImage{1, 1, {0, 0, 0, 255}});
        // One error comes from the text writer and one from the PNG writer, so both must refuse
        // each name.
        EXPECT_EQ(log.Count(LogLevel::Error), 2u) << name;
    }
    // The log was cleared for each name, so it now holds only the lines for the last one, and the
    // text writer's comes first. Searching backwards from position 0 and getting 0 means that the
    // line starts with this text.
    EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind("CreateOrOpenFile: refused the file name \"a\\b\"", 0), 0u);
    // "../escape" would have landed one level above the data folder, so that is where the file is
    // looked for.
    EXPECT_FALSE(std::filesystem::exists(saves.Path() / "escape.dp"));
    EXPECT_FALSE(std::filesystem::exists(saves.Path() / "Editor" / "sub"));
}

TEST_F(LocalAssetMgrTest, PngWrittenIsReadBackAndListedBeforeJpegs) {
    // The half-transparent second pixel shows that alpha survives the round trip and that the
    // colour is not scaled by it.
    PixelImage img{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    Mgr().CreatPng("shot", img);
    const std::string folder = Mgr().EditorFilePath;
    // The stream is a temporary, so the file is written and closed when the statement ends. Its
    // content is no image, which does not matter because the listing goes by file name.
    std::ofstream(std::filesystem::path(folder) / "a.jpg") << "x";
    // Its last extension is .txt, so it must stay out of the list although the name contains .png.
    std::ofstream(std::filesystem::path(folder) / "z.png.txt") << "x";

    PixelImage back;
    int calls = 0;
    Mgr().LoadPng(folder, "shot.png", [&](const PixelImage& p) {
        back = p;
        ++calls;
    });
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.height, 1);
    EXPECT_EQ(back.rgba, img.rgba);

    auto listed = Mgr().GetAllPng(folder, LocalAssetMgr::SearchOption::TopDirectoryOnly);
    // By name alone a.jpg would come before shot.png, so the order checked below can only come
    // from listing the PNG files first.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].filename(), "shot.png");
    EXPECT_EQ(listed[1].filename(), "a.jpg");
}

TEST_F(LocalAssetMgrTest, ReadFailuresAreLoggedAndNeverCallBack) {
    const std::string folder = Mgr().EditorFilePath;
    int calls = 0;
    Mgr().LoadFile(folder, "missing", [&](const std::string&) { ++calls; });
    Mgr().LoadPng(folder, "missing.png", [&](const PixelImage&) { ++calls; });
    // An output stream does not create missing folders, so the folder has to exist before
    // broken.png can be written.
    std::filesystem::create_directories(folder);
    std::ofstream(std::filesystem::path(folder) / "broken.png") << "not an image";
    // The name without an extension matches no file even though broken.png exists, so this fails
    // as unreadable; the next call finds the file and fails on its content.
    Mgr().LoadPng(folder, "broken", [&](const PixelImage&) { ++calls; });
    Mgr().LoadPng(folder, "broken.png", [&](const PixelImage&) { ++calls; });
    EXPECT_EQ(calls, 0);
    auto errors = log.Texts(LogLevel::Error);
    // The errors follow the order of the four calls, which is what lets the checks below pick them
    // by index.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "LoadFile: cannot read " + folder + "//missing.dp") << "LoadFile appends .dp";
    EXPECT_EQ(errors[2], "LoadPng: cannot read " + folder + "//broken") << "LoadPng appends nothing";
    EXPECT_EQ(errors[3].rfind("LoadPng: " + folder + "//broken.png: not a PNG or JPEG image", 0), 0u);
}

TEST_F(LocalAssetMgrTest, ListingAMissingFolderCreatesIt) {
    const auto folder = saves.Path() / "shots" / "new";
    // Neither "shots" nor "new" exists yet, so listing has to create the whole chain of folders
    // and still return an empty list.
    EXPECT_TRUE(Mgr().GetAllPng(folder.string(), LocalAssetMgr::SearchOption::AllDirectories).empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::create_directories(folder / "deep");
    std::ofstream(folder / "deep" / "x.dp") << "x";
    // The only .dp file lies one level down, so the top-level search gives 0 and the recursive one
    // 1.
    EXPECT_EQ(Mgr().GetAllDP(folder.string(), LocalAssetMgr::SearchOption::TopDirectoryOnly).size(), 0u);
    EXPECT_EQ(Mgr().GetAllDP(folder.string(), LocalAssetMgr::SearchOption::AllDirectories).size(), 1u);
}

} // namespace
} // namespace game
