#include "support/EngineFixture.h"
#include "support/Probe.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"

using namespace engine;
using testsupport::Probe;

namespace {

class ContentTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ComponentRegistry::Register<Probe>("Probe", [](Probe& p, FieldReader& r) {
            r.Read("label", p.label);
            r.Read("counter", p.counter);
        });
        assets.Write("Prefab/Enemy/Enemy.json", R"({"name": "Enemy", "tag": "Enemy", "children": [
            {"name": "Hips", "layer": "Enemy", "position": [0, 1, 0],
             "components": [{"type": "Probe", "label": "hips", "counter": 2}]}]})");
    }
};

} // namespace

TEST_F(ContentTest, LoadsATreeWithNestedPrefabsAndOverrides) {
    assets.Write("Prefab/Track.json", R"J({"name": "Track", "children": [
        {"prefab": "Prefab/Enemy/Enemy", "name": "Enemy (1)", "position": [3, 0, 0]},
        {"prefab": "Prefab/Enemy/Enemy", "active": false}]})J");
    auto prefab = Resources::Load<PrefabAsset>("Prefab/Track");
    ASSERT_TRUE(prefab);
    GameObject* track = Object::Instantiate(prefab->Root());
    EXPECT_EQ(track->name, "Track(Clone)");
    Transform* e1 = track->transform()->Find("Enemy (1)");
    ASSERT_NE(e1, nullptr);
    EXPECT_EQ(e1->gameObject()->tag(), "Enemy");
    EXPECT_EQ(e1->position(), Vector3(3, 0, 0));
    Transform* hips = e1->Find("Hips");
    ASSERT_NE(hips, nullptr);
    EXPECT_EQ(hips->gameObject()->layer(), 7);
    EXPECT_EQ(hips->gameObject()->GetComponent<Probe>()->label, "hips");
    EXPECT_EQ(hips->gameObject()->GetComponent<Probe>()->counter, 2);
    EXPECT_FALSE(track->transform()->Find("Enemy")->gameObject()->activeSelf());
    EXPECT_TRUE(prefab->Root()->IsTemplate());
    EXPECT_EQ(Resources::Load<PrefabAsset>("Prefab/Track"), prefab) << "parsed prefabs are cached";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ContentTest, BadFilesGiveOneErrorNamingFileAndNodePath) {
    struct Case {
        const char* file;
        const char* text;
        const char* expectedPart;
    } cases[] = {
        {"Prefab/Bad1", R"({"name": "A", "children": [{"name": "B"},)", "malformed JSON"},
        {"Prefab/Bad2", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         "node \"A/B\": unknown component \"Nope\""},
        {"Prefab/Bad3", R"({"name": "A", "components": [{"type": "Probe", "lable": "x"}]})",
         "node \"A\": Probe: unknown field \"lable\""},
        {"Prefab/Bad4", R"({"name": "A", "children": [{"prefab": "Prefab/Missing"}]})",
         "missing nested prefab \"Prefab/Missing\""},
        {"Prefab/Bad5", R"({"name": "A", "tag": "NoSuchTag"})", "node \"A\": unknown tag \"NoSuchTag\""},
        {"Prefab/Bad6", R"({"name": "A", "components": [{"type": "Probe", "counter": "many"}]})",
         "field \"counter\" must be a whole number"},
        {"Prefab/Bad7", R"({"name": "A", "children": [{"name": "B", "positon": [1, 2, 3]}]})",
         "node \"A/B\": unknown key \"positon\""},
        {"Prefab/Bad8", R"([1, 2, 3])", "must be a JSON object"},
        {"Prefab/Loop", R"({"name": "L", "children": [{"prefab": "Prefab/Loop"}]})", "contains itself"},
    };
    for (const auto& c : cases) {
        log.Clear();
        auto file = assets.Write(std::string(c.file) + ".json", c.text);
        EXPECT_EQ(Resources::Load(c.file), nullptr) << c.file;
        auto errors = log.Texts(LogLevel::Error);
        ASSERT_GE(errors.size(), 1u) << c.file;
        bool found = false;
        for (const auto& e : errors)
            found = found || (e.find(file.string()) != std::string::npos && e.find(c.expectedPart) != std::string::npos);
        EXPECT_TRUE(found) << c.file << ": " << errors.back();
    }
}

TEST_F(ContentTest, PathsThatLeaveTheAssetRootAreRefused) {
    assets.Write("../outside.txt", "secret");
    EXPECT_EQ(Resources::Load("../outside"), nullptr);
    EXPECT_EQ(Resources::Load("/etc/passwd"), nullptr);
}

TEST_F(ContentTest, TextAssetsKeepTheirBytes) {
    assets.Write("refdata/shop.txt", "line1\r\nline2\t\xc2\xa0\n");
    auto text = Resources::Load<TextAsset>("refdata/shop");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "line1\r\nline2\t\xc2\xa0\n");
    EXPECT_EQ(Resources::Load<PrefabAsset>("refdata/shop"), nullptr) << "a text is not a prefab";
}
