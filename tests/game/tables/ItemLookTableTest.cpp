// The item looks and interface texts: the app package's looks cover every shop item with an
// English name and description, and its texts have every English key in Chinese too; a bad
// look is left out with an error line that names it, and the other looks load.
#include "game/tables/ItemLookTable.h"

#include "engine/log/Log.h"
#include "game/tables/D2TableMgr.h"
#include "game/tables/GameText.h"
#include "game/tables/RefShop.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {
namespace {

// A file that is missing or is not JSON makes parse throw, which ends the calling test as a
// failure.
nlohmann::json ReadJson(const std::string& name) {
    std::ifstream in(std::string(LIFTSHOT_ASSET_DIR) + "/refdata/" + name);
    return nlohmann::json::parse(in);
}

TEST(ItemLookTable, ThePackagesLooksCoverEveryShopItemInEnglishAndChinese) {
    std::ifstream shopFile(std::string(LIFTSHOT_ASSET_DIR) + "/refdata/shop.txt", std::ios::binary);
    std::stringstream text;
    text << shopFile.rdbuf();
    RefMap<int32_t, RefShop> shop;
    // The shop is loaded before the log capture starts, so its count line is not among the lines
    // that must be empty below.
    D2TableMgr::LoadByTable(shop, D2TableMgr::LoadTableByText("shop", text.str(), 2, 3));
    engine::LogCapture log;
    const auto looks = ItemLookTable::Parse(ReadJson("look.json"), "look.json");
    // The streamed front() is evaluated just when the check fails, and then there is a line to
    // show; on an empty log it would be undefined.
    EXPECT_TRUE(log.Lines().empty()) << log.AllTexts().front();
    // Equal sizes, together with the lookup of each shop id below, also prove that no look exists
    // for an id the shop lacks.
    ASSERT_EQ(looks.size(), shop.Count());
    for (const auto& [id, record] : shop) {
        // Stops the test here, since at(id) on the next line would throw for a missing look.
        ASSERT_TRUE(looks.count(id)) << id;
        const ItemLook& look = looks.at(id);
        for (const char* lang : {"en", "zh"}) {
            EXPECT_FALSE(look.name.at(lang).empty()) << id << lang;
            EXPECT_FALSE(look.desc.at(lang).empty()) << id << lang;
        }
        EXPECT_EQ(look.IsPlain(), id == 0) << "item 0 is the templates' look; every other changes it";
    }
}

TEST(ItemLookTable, EveryEnglishTextHasAChineseOne) {
    const nlohmann::json texts = ReadJson("text.json");
    // The check runs one way: a Chinese key without an English one passes.
    for (const auto& [key, value] : texts.at("en").items())
        EXPECT_TRUE(texts.at("zh").contains(key)) << key;
}

TEST(ItemLookTable, ABadLookIsLeftOutWithAnErrorAndTheOthersLoad) {
    // Each item is placed second in the document, behind a good item 1, which is why the messages
    // say items[1]. The last case repeats id 1 and is named by that id instead. An empty error
    // means that the wording is not compared, though one error line is still required.
    struct Case {
        const char* item;
        const char* error;
    } cases[] = {
        {R"({"ItemId": 3, "shots": {"Grn": {"ball": "#00FF00"}}})",
         "look.json: items[1]: shots: no colour code \"Grn\" (Red, Blu, Yel); look left out"},
        {R"({"ItemId": 3, "shape": "Heart"})", "look.json: items[1]: field \"shape\" has no value \"Heart\"; look left out"},
        {R"({"ItemId": 3, "colour": "#FFFFFF"})", ""},
        {R"({"name": {"en": "Nameless"}})", "look.json: items[1]: an item needs \"ItemId\"; look left out"},
        {R"({"ItemId": 1})", "look.json: item 1 has a second look, left out"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const auto doc = nlohmann::json::parse(std::string(R"({"kind": "itemlooks", "items": [{"ItemId": 1, "shape": "Long"}, )") +
                                               c.item + "]}");
        const auto looks = ItemLookTable::Parse(doc, "look.json");
        // Stops the case before Lines()[0] is read from an empty log.
        ASSERT_EQ(log.Lines().size(), 1u) << c.item;
        if (*c.error) {
            EXPECT_EQ(log.Lines()[0].text, c.error);
        }
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        ASSERT_EQ(looks.count(1), 1u) << c.item;
        // For the repeated id this shows that the first look is kept: the second one gives no
        // shape, so Long could not have come from it.
        EXPECT_EQ(looks.at(1).shape, BalloonShape::Long);
        EXPECT_EQ(looks.size(), 1u);
    }
}

TEST(GameText, TheInterfaceLanguageFallsBackToEnglishThenToTheKey) {
    GameText& texts = GameText::Instance();
    // Key "b" has no Chinese text and "c" is in neither language, so the two Get calls below take
    // the two fallback steps.
    texts.Use({{"en", {{"a", "Play {0} levels"}, {"b", "Only English"}}}, {"zh", {{"a", "进行{0}局游戏"}}}});
    EXPECT_EQ(GameText::Format("a", "20"), "Play 20 levels") << "English by default";
    texts.language = "zh";
    EXPECT_EQ(GameText::Format("a", "20"), "进行20局游戏");
    EXPECT_EQ(GameText::Get("b"), "Only English");
    EXPECT_EQ(GameText::Get("c"), "c");
    EXPECT_EQ(GameText::Pick({{"en", "Ocean"}, {"zh", "海洋"}}), "海洋");
    EXPECT_EQ(GameText::Pick({{"en", "Ocean"}}), "Ocean");
    // The language is put back and the singletons are reset, so that Chinese does not carry over
    // into a later test of the same process.
    texts.language = GameText::kDefaultLanguage;
    SingletonRegistry::ResetAllForTests();
}

} // namespace
} // namespace game
