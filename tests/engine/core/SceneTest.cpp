/*
 * Drives scene loading through the scene manager against two small scene files that the fixture
 * writes into the test's asset folder. Tests load "One" first, then ask for "Two" or for a name
 * with no file, and look objects up by name to see which scene is live. Loads are tried outside a
 * frame, from inside an Update and asynchronously over several frames. The last test stands apart:
 * it builds its own engine and checks how startup fails.
 */
#include "support/EngineFixture.h"
#include "support/Probe.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"

using namespace engine;
using testsupport::Probe;

namespace {

class SceneTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Ties the "Probe" type name in the scene JSON to the class and copies its label, which
        // the first test reads back as "one".
        ComponentRegistry::Register<Probe>([](Probe& p, FieldReader& r) { r.Read("label", p.label); });
        assets.Write("Scenes/One.json", R"({"kind": "scene", "roots": [
            {"name": "A", "components": [{"type": "Probe", "label": "one"}]},
            {"name": "B", "children": [{"name": "B1"}]}]})");
        assets.Write("Scenes/Two.json", R"({"kind": "scene", "roots": [{"name": "C"}]})");
    }
};

} // namespace

TEST_F(SceneTest, LoadSceneReplacesTheLoadedSceneButKeepsSurvivors) {
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    GameObject* keeper = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    // Refs test false once their object is destroyed, so they can be checked after the load, when
    // a raw pointer to A would dangle.
    Ref<GameObject> a(GameObject::Find("A")), keep(keeper);
    ASSERT_TRUE(a);
    EXPECT_EQ(FindObjectOfType<Probe>()->label, "one");

    ASSERT_TRUE(SceneManager::LoadScene("Two"));
    EXPECT_FALSE(a);
    EXPECT_TRUE(keep);
    EXPECT_NE(GameObject::Find("C"), nullptr);
    // B1 is a child of root B, so this shows that whole hierarchies go, not only roots.
    EXPECT_EQ(GameObject::Find("B1"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
}

TEST_F(SceneTest, UnknownSceneLogsAnErrorAndDestroysNothing) {
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    Ref<GameObject> a(GameObject::Find("A"));
    EXPECT_FALSE(SceneManager::LoadScene("Level9"));
    auto op = SceneManager::LoadSceneAsync("Level9");
    StepFrames(10);
    EXPECT_TRUE(a);
    EXPECT_TRUE(op->failed());
    // A failed load never counts as done: code that waits on isDone() alone would wait forever, so
    // it must check failed() too.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    // One error from the synchronous call and one from the asynchronous one.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "Scene 'Level9' couldn't be loaded"));
}

TEST_F(SceneTest, AsyncProgressRisesOverFramesAndIsOneOnlyOnceTheSceneIsActive) {
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    auto op = SceneManager::LoadSceneAsync("Two");
    std::vector<float> seen;
    // The cap of 20 frames turns a stalled load into a failure instead of a hang.
    for (int frame = 0; frame < 20 && !op->isDone(); ++frame) {
        seen.push_back(op->progress());
        bool newSceneThere = GameObject::Find("C") != nullptr;
        EXPECT_FALSE(newSceneThere) << "scene active before progress reached 1";
        StepFrames(1);
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("C"), nullptr);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
    ASSERT_GE(seen.size(), 3u) << "progress must rise over several frames";
    // Equal neighbours pass, so progress may pause between frames but not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen.back(), 1.0f);
}

TEST_F(SceneTest, SyncLoadInsideAFrameHappensAtTheEndOfThatFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    struct Loader : Behaviour {
        ENGINE_COMPONENT(Loader)
    public:
        bool sawOldScene = false;
        void Update() override {
            if (done) return;
            done = true;
            SceneManager::LoadScene("Two");
            sawOldScene = GameObject::Find("A") != nullptr;
        }
        bool done = false;
    };
    GameObject* host = GameObject::Create("host");
    // The host must outlive the load, since the loader is read after the frame that replaces the
    // scene.
    SceneManager::DontDestroyOnLoad(host);
    auto* loader = host->AddComponent<Loader>();
    StepFrames(1);
    EXPECT_TRUE(loader->sawOldScene);
    EXPECT_NE(GameObject::Find("C"), nullptr);
}

TEST(EngineStartup, AnUnusableSaveLocationIsAClearErrorNotACrash) {
    testsupport::TempDir dir;
    auto file = dir.Write("not-a-folder", "x");
    EngineOptions o;
    o.headless = true;
    o.assetRoot = dir.Path();
    // The parent of this path is a regular file, so no folder can be created there.
    o.saveDir = file / "sub";
    o.logLevel = "";
    Engine e(o);
    EXPECT_FALSE(e.Ok());
    EXPECT_NE(e.Error().find("Cannot open the save store"), std::string::npos) << e.Error();
}
