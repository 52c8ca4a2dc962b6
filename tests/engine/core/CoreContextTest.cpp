// The core context on its own, without the runtime above it: scenes come from whatever
// source it is given (the runtime gives it the asset database's scene files).
#include "engine/core/CoreContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(CoreContextTest, LoadsScenesFromTheSourceItIsGivenAndKnowsNoneWithout) {
    LogCapture log;
    CoreContext context(RuntimeOptions{});
    EXPECT_FALSE(SceneManager::LoadScene("Forest"));

    GameObject* tree = context.objects.NewGameObject("Tree", 0); // a template, in no scene
    auto roots = std::make_shared<std::vector<Ref<GameObject>>>(std::vector<Ref<GameObject>>{tree});
    std::vector<std::string> asked;
    context.scenes.SetSource([&](const std::string& name) -> SceneRoots {
        asked.push_back(name);
        return name == "Forest" ? roots : nullptr;
    });
    EXPECT_EQ(GameObject::Find("Tree"), nullptr);
    ASSERT_TRUE(SceneManager::LoadScene("Forest"));
    GameObject* live = GameObject::Find("Tree");
    ASSERT_NE(live, nullptr);
    EXPECT_NE(live, tree);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Forest");

    EXPECT_FALSE(SceneManager::LoadScene("Desert"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Forest");
    EXPECT_EQ(asked, (std::vector<std::string>{"Forest", "Desert"}));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Scene 'Forest' couldn't be loaded because it is not in the asset package (Scenes/Forest)",
                  "Scene 'Desert' couldn't be loaded because it is not in the asset package (Scenes/Desert)"}));
}
