/*
 * Checks how the JSON fields of a template become a WindowInfo component. Load writes a one-object
 * template, loads it through Resources and hands back the component, or null if the template is
 * refused. One test covers accepted values and defaults, the other the logged errors. The reader
 * is registered in SetUp because the bare engine fixture does not add the game's component types.
 */
#include "support/EngineFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/windowkit/WindowInfo.h"

using namespace engine;
using game::OpenAnimType;
using game::WindowInfo;
using game::WindowType;

namespace {

class WindowInfoTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ComponentRegistry::Register<WindowInfo>(WindowInfo::ReadFields);
    }
    // The fragment is spliced in right after the type, so it must be empty or start with a comma.
    WindowInfo* Load(const std::string& fields) {
        assets.Write("ui/Win_X.json",
                     R"({"name": "X", "components": [{"type": "WindowInfo")" + fields + "}]}");
        auto prefab = Resources::Load<PrefabAsset>("ui/Win_X");
        return prefab ? prefab->Root()->GetComponent<WindowInfo>() : nullptr;
    }
};

} // namespace

TEST_F(WindowInfoTest, TemplateValuesByNameOrNumberAndDefaultsForTheRest) {
    WindowInfo* info = Load(R"(, "windowType": "Modal", "animType": "ScaleAndAlpha", "closeAnimType": 1,
        "animTime": 0.5, "mask": true, "openPos": [0, 10, 0], "group": 2)");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowType, WindowType::Modal);
    EXPECT_EQ(info->animType, OpenAnimType::ScaleAndAlpha);
    // The template gives the number 1 here, which selects Position; the other two kinds are given
    // by name.
    EXPECT_EQ(info->closeAnimType, OpenAnimType::Position);
    EXPECT_FLOAT_EQ(info->animTime, 0.5f);
    EXPECT_TRUE(info->mask);
    EXPECT_FALSE(info->closeOnEmpty);
    EXPECT_EQ(info->openPos, Vector3(0, 10, 0));
    EXPECT_EQ(info->defaultPos, Vector3(0, 0, 0));
    EXPECT_EQ(info->group, 2);

    WindowInfo defaults;
    EXPECT_EQ(defaults.windowType, WindowType::Normal);
    EXPECT_EQ(defaults.animType, OpenAnimType::None);
    EXPECT_FLOAT_EQ(defaults.animTime, 0.3f);
    EXPECT_EQ(defaults.group, 0);
}

TEST_F(WindowInfoTest, AnUnknownKindIsAContentErrorNamingTheField) {
    struct Case {
        const char* fields;
        const char* expected;
    } cases[] = {
        {R"(, "animType": "Bounce")", "field \"animType\": unknown value \"Bounce\""},
        {R"(, "windowType": 4)", "field \"windowType\": no value 4"},
        {R"(, "closeAnimType": true)", "field \"closeAnimType\": expected a name or a number"},
    };
    for (const Case& c : cases) {
        log.Clear();
        // The cases share the path ui/Win_X, so a cached asset could otherwise answer for the file
        // just rewritten.
        Runtime::Current().assets.Clear();
        EXPECT_EQ(Load(c.fields), nullptr) << c.fields;
        EXPECT_TRUE(log.HasSubstring(LogLevel::Error, c.expected)) << c.fields;
    }
}
