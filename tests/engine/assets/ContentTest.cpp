/*
 * Writes small JSON and text files into a temporary asset folder, loads them by path without
 * extension, and checks either the resulting objects or the logged errors. Good content goes from
 * file to a cached prefab template, then to an instantiated clone whose transforms and components
 * are inspected. Bad content must give a null result and an error that names the file and, where
 * there is one, the node. The tests share the fixture's asset writer and log, so a test that loads
 * several batches clears the log between them.
 */
#include "support/EngineFixture.h"
#include "support/Probe.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"

using namespace engine;
using testsupport::Probe;

namespace {

class ContentTest : public testsupport::EngineFixture {
protected:
    // The base set-up comes first because the registration and the shared prefab below build on
    // what it prepares.
    void SetUp() override {
        EngineFixture::SetUp();
        // Maps JSON field names to members. A key that is not read here counts as unknown, which
        // is how "lable" in the Bad3 case below gets its error.
        ComponentRegistry::Register<Probe>([](Probe& p, FieldReader& r) {
            r.Read("label", p.label);
            r.Read("counter", p.counter);
        });
        // A root with one child that carries a name, a layer given by name, an offset and a
        // component, so that tests nesting this prefab can see whether each survives.
        assets.Write("Prefab/Enemy/Enemy.json", R"({"name": "Enemy", "tag": "Enemy", "children": [
            {"name": "Hips", "layer": "Enemy", "position": [0, 1, 0],
             "components": [{"type": "Probe", "label": "hips", "counter": 2}]}]})");
    }
};

} // namespace

TEST_F(ContentTest, LoadsATreeWithNestedPrefabsAndOverrides) {
    // The first child overrides name and position and the second only the active flag. With no
    // name of its own, the second keeps the prefab's "Enemy", and the two can be found separately.
    assets.Write("Prefab/Track.json", R"J({"name": "Track", "children": [
        {"prefab": "Prefab/Enemy/Enemy", "name": "Enemy (1)", "position": [3, 0, 0]},
        {"prefab": "Prefab/Enemy/Enemy", "active": false}]})J");
    auto prefab = Resources::Load<PrefabAsset>("Prefab/Track");
    ASSERT_TRUE(prefab);
    GameObject* track = Object::Instantiate(prefab->Root());
    EXPECT_EQ(track->name, "Track(Clone)");
    Transform* e1 = track->transform()->Find("Enemy (1)");
    ASSERT_NE(e1, nullptr);
    // The tag is not among the overrides, so it must come through from the nested prefab's root.
    EXPECT_EQ(e1->gameObject()->tag(), "Enemy");
    EXPECT_EQ(e1->position(), Vector3(3, 0, 0));
    Transform* hips = e1->Find("Hips");
    ASSERT_NE(hips, nullptr);
    // The file says "Enemy"; loading turns the layer's name into its number, 7.
    EXPECT_EQ(hips->gameObject()->layer(), 7);
    EXPECT_EQ(hips->gameObject()->GetComponent<Probe>()->label, "hips");
    EXPECT_EQ(hips->gameObject()->GetComponent<Probe>()->counter, 2);
    EXPECT_FALSE(track->transform()->Find("Enemy")->gameObject()->activeSelf());
    // Instantiating works on a copy: the prefab's own root stays a template and can be
    // instantiated again.
    EXPECT_TRUE(prefab->Root()->IsTemplate());
    EXPECT_EQ(Resources::Load<PrefabAsset>("Prefab/Track"), prefab) << "parsed prefabs are cached";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ContentTest, BadFilesGiveOneErrorNamingFileAndNodePath) {
    // Node paths in the expected texts join names from the file's root with slashes, as in "A/B".
    // A child without a name leaves its part empty, hence "A/" in the PrefabNumber case.
    struct Case {
        const char* file;
        std::string text;
        // A fragment, not the whole line; the file's path is checked separately.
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
        // Values of the wrong range or type: each is one content error, never an exception.
        {"Prefab/Huge", R"({"name": "A", "components": [{"type": "Probe", "counter": 1e400}]})", "malformed JSON"},
        {"Prefab/HugeInt", R"({"name": "A", "components": [{"type": "Probe", "counter": 5000000000}]})",
         "node \"A\": Probe: field \"counter\" must be a whole number within the range of an int"},
        {"Prefab/HugeFloat", R"({"name": "A", "position": [1e300, 0, 0]})",
         "node \"A\": field \"position\" must be 3 numbers"},
        {"Prefab/FloatLayer", R"({"name": "A", "layer": 3.5})", "\"layer\" (a name or a number) must be a whole number"},
        {"Prefab/KindNumber", R"({"kind": 7, "name": "A"})", "\"kind\" must be a text"},
        {"Prefab/NameList", R"({"name": ["A"]})", "\"name\" must be a text"},
        {"Prefab/PrefabNumber", R"({"name": "A", "children": [{"prefab": 12}]})", "node \"A/\": \"prefab\" must be a text"},
        {"Prefab/ActiveText", R"({"name": "A", "active": "yes"})", "\"active\" must be true or false"},
        {"Prefab/ChildrenText", R"({"name": "A", "children": "B"})", "\"children\" must be a list"},
        {"Prefab/ComponentsObject", R"({"name": "A", "components": {"type": "Probe"}})", "\"components\" must be a list"},
        {"Scenes/NameNumber", R"({"kind": "scene", "name": 3, "roots": []})", "the scene's \"name\" must be a text"},
        {"Materials/Huge", R"({"kind": "material", "color": [1e39, 0, 0]})", "field \"color\" must be"},
        {"Anim/HugeTime", R"({"kind": "animator", "states": [{"name": "S", "curves": [
            {"property": "position", "keys": [[1e39, [0, 0, 0]]]}]}]})", "a key's time must be a number"},
        {"Prefab/LongKind", R"({"kind": ")" + std::string(1000, 'k') + R"("})", "unknown kind \"kkkk"},
    };
    for (const auto& c : cases) {
        // Without this, an error left by an earlier case could count for the current one.
        log.Clear();
        auto file = assets.Write(std::string(c.file) + ".json", c.text);
        EXPECT_EQ(Resources::Load(c.file), nullptr) << c.file;
        auto errors = log.Texts(LogLevel::Error);
        // Stops here on an empty log, since errors.back() below needs at least one entry.
        ASSERT_GE(errors.size(), 1u) << c.file;
        bool found = false;
        for (const auto& e : errors)
            found = found || (e.find(file.string()) != std::string::npos && e.find(c.expectedPart) != std::string::npos);
        EXPECT_TRUE(found) << c.file << ": " << errors.back();
        // The LongKind case has a kind of 1000 letters, so its message stays under 400 only if the
        // quoted value is shortened.
        for (const auto& e : errors) EXPECT_LT(e.size(), 400u) << c.file << ": an error line quotes the content whole";
    }
}

TEST_F(ContentTest, NestingDeeperThanTheLimitIsAContentErrorNotACrash) {
    // 10,000 levels of children, and a list 500,000 deep: both once overflowed the stack.
    std::string children;
    // Each turn opens an object and a list, so the leaf object sits 20,001 levels deep.
    for (int i = 0; i < 10000; ++i) children += R"({"name": "N", "children": [)";
    children += R"({"name": "Leaf"})";
    // Closes exactly what was opened, leaving depth as the only fault in the text.
    for (int i = 0; i < 10000; ++i) children += "]}";
    const auto prefab = assets.Write("Prefab/Deep.json", children);
    const auto material = assets.Write("Materials/Deep.json", R"({"kind": "material", "color": )" +
                                                                  std::string(500000, '[') + std::string(500000, ']') + "}");
    EXPECT_EQ(Resources::Load("Prefab/Deep"), nullptr);
    EXPECT_EQ(Resources::Load("Materials/Deep"), nullptr);
    // Compares the whole list, so each file gives exactly one error, in the order they were
    // loaded.
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{prefab.string() + ": nested deeper than 256 levels",
                                                                    material.string() + ": nested deeper than 256 levels"}));

    // Within the document's limit, the object tree (nested prefabs included) is bounded too.
    log.Clear();
    // Builds a chain of `levels` objects, each the only child of the one before, with `leaf`
    // innermost. The result has levels + 1 nested objects when the leaf is a plain one.
    auto column = [](int levels, const std::string& name, const std::string& leaf) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += R"({"name": ")" + name + R"(", "children": [)";
        s += leaf;
        for (int i = 0; i < levels; ++i) s += "]}";
        return s;
    };
    // 100 objects and the leaf make 101 object levels. In the text that is 201 braces and brackets
    // deep, still under the document's 256.
    assets.Write("Prefab/Tall.json", column(100, "T", R"({"name": "Leaf"})"));
    ASSERT_NE(Resources::Load<PrefabAsset>("Prefab/Tall"), nullptr);
    // 27 levels here and 101 from the nested prefab add up to exactly 128.
    assets.Write("Prefab/Twice.json", column(27, "M", R"({"prefab": "Prefab/Tall"})"));
    ASSERT_NE(Resources::Load<PrefabAsset>("Prefab/Twice"), nullptr) << "128 levels are within the limit";
    // One level more, 28 + 101 = 129, goes over the limit although neither file is too deep by
    // itself.
    const auto taller = assets.Write("Prefab/Taller.json", column(28, "M", R"({"prefab": "Prefab/Tall"})"));
    EXPECT_EQ(Resources::Load("Prefab/Taller"), nullptr);
    // Starts with one name and adds 27, giving the 28 ancestors the error's node path lists before
    // the nested prefab.
    std::string path = "M";
    for (int i = 1; i < 28; ++i) path += "/M";
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{taller.string() + ": node \"" + path + "/Prefab/Tall\": objects nested deeper "
                                                                             "than 128 levels (through \"Prefab/Tall\")"});
}

TEST_F(ContentTest, PathsThatLeaveTheAssetRootAreRefused) {
    // Puts a real file just outside the root, so that the null result below comes from the path
    // being refused and not from the file being absent.
    assets.Write("../outside.txt", "secret");
    EXPECT_EQ(Resources::Load("../outside"), nullptr);
    EXPECT_EQ(Resources::Load("/etc/passwd"), nullptr);
}

TEST_F(ContentTest, TextAssetsKeepTheirBytes) {
    // Carriage return, tab and a UTF-8 no-break space are bytes that newline conversion or
    // trimming would change.
    assets.Write("refdata/shop.txt", "line1\r\nline2\t\xc2\xa0\n");
    auto text = Resources::Load<TextAsset>("refdata/shop");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "line1\r\nline2\t\xc2\xa0\n");
    // The path exists and has just loaded as text; asking for another asset type must still give
    // null.
    EXPECT_EQ(Resources::Load<PrefabAsset>("refdata/shop"), nullptr) << "a text is not a prefab";
}
