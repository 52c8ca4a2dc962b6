// Enemy variants and level skies from content: a look recolours the parts drawn in the
// enemy materials it names and leaves the rest, an enemy's speed factor scales its run, a
// bad factor is refused with a clear line, and a level's sky is what the camera clears to.
#include "BattleFixture.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/battle/EnemyLook.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

// Writes small material and prefab files, builds levels from them and checks the colours drawn,
// the run speed and the camera's clear colour. The prefabs build on each other: Drawn adds three
// visible parts to the enemy template, and Quick adds a look to Drawn. Tests name them by path in
// a track and read the result from the renderer, the body or the camera after a few frames.
class EnemyLookTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        assets.Write("Materials/EnemyBody.json", R"({"kind": "material", "name": "EnemyBody", "color": "#8E5BD6"})");
        assets.Write("Materials/EnemySkin.json", R"({"kind": "material", "name": "EnemySkin", "color": "#FFD2A6"})");
        // The template with a drawn shirt, face and hat, as the shipped enemy has them.
        assets.Write("Prefab/Enemy/Drawn.json", R"({"prefab": "Prefab/Enemy/Enemy", "name": "Drawn", "children": [
            {"name": "Shirt", "components": [{"type": "MeshRenderer", "mesh": "Capsule", "material": "Materials/EnemyBody"}]},
            {"name": "Face", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": "Materials/EnemySkin"}]},
            {"name": "Hat", "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#1E1E26"}]}]})");
        // Names a body colour and a speed factor but no skin, so one enemy shows both a replaced
        // colour and one left as it was.
        assets.Write("Prefab/Enemy/Quick.json", R"({"prefab": "Prefab/Enemy/Drawn", "name": "Quick",
            "components": [{"type": "EnemyLook", "body": "#FF0000FF", "speedFactor": 1.5}]})");
    }
    static Color Drawn(const std::string& enemy, const std::string& part) {
        return At(enemy, part)->GetComponent<engine::MeshRenderer>()->DrawnMaterial().color;
    }
};

TEST_F(EnemyLookTest, ALookRecoloursItsPartsAndScalesTheRun) {
    QuietTrack(R"({"prefab": "Prefab/Enemy/Drawn", "name": "Plain", "position": [-2, 0, 8]},)"
               R"({"prefab": "Prefab/Enemy/Quick", "name": "Quick", "position": [2, 0, 8]})");
    StartLevel();
    StepFrames(2);
    EXPECT_EQ(Drawn("Quick", "Shirt"), Color(1, 0, 0, 1));
    EXPECT_EQ(Drawn("Quick", "Face"), Drawn("Plain", "Face")) << "no skin colour given: the template's";
    // The hat has a colour of its own instead of an enemy material, so the look does not touch it.
    EXPECT_EQ(Drawn("Quick", "Hat"), Drawn("Plain", "Hat"));
    EXPECT_NE(Drawn("Plain", "Shirt"), Color(1, 0, 0, 1)) << "the plain enemy keeps its colours";

    // Puts both enemies into the running list by hand, so the next frame drives them without the
    // player having to come near.
    Enemies().enemyList = {At("Plain"), At("Quick")};
    StepFrames(1);
    const float plain = glm::length(At("Plain")->GetComponent<engine::Rigidbody>()->velocity());
    const float quick = glm::length(At("Quick")->GetComponent<engine::Rigidbody>()->velocity());
    EXPECT_NEAR(plain, Enemies().moveSpeed, 1e-4f);
    EXPECT_NEAR(quick, Enemies().moveSpeed * 1.5f, 1e-4f);
    // Plain's prefab adds no EnemyLook, and an enemy without one runs at a factor of 1.
    EXPECT_FLOAT_EQ(EnemyLook::SpeedFactorOf(At("Plain")), 1);
}

TEST_F(EnemyLookTest, ASpeedFactorThatIsNotAboveZeroIsRefused) {
    // Zero is the limit itself, so this pins it as refused. The whole prefab then fails to load,
    // not just the component.
    assets.Write("Prefab/Enemy/Frozen.json", R"({"prefab": "Prefab/Enemy/Enemy", "name": "Frozen",
        "components": [{"type": "EnemyLook", "speedFactor": 0}]})");
    EXPECT_FALSE(engine::Resources::Load<engine::PrefabAsset>("Prefab/Enemy/Frozen"));
    EXPECT_TRUE(log.HasSubstring(engine::LogLevel::Error, "EnemyLook: field \"speedFactor\" must be above 0"));
}

TEST_F(EnemyLookTest, TheLevelsSkyIsWhatTheCameraClearsTo) {
    // Written out in full because LevelSky sits on the environment's root, beside the usual ground
    // and move points.
    assets.Write("Prefab/Enviroment/Enviroment 1.json",
                 R"({"name": "Enviroment 1", "components": [{"type": "LevelSky", "color": "#E9A08AFF"}], "children": [)" +
                     GroundNode() + ", " + MovePoint(1, {0, 0, 0}) + ", " + MovePoint(2, {0, 0, 70}) +
                     R"(, {"name": "FxLevelUp"}]})");
    StartLevel();
    StepFrames(1);
    ASSERT_TRUE(engine::Camera::main());
    // Each pair of hex digits is divided by 255: E9 is 233, so red is about 0.914, and the closing
    // FF gives an alpha of 1.
    EXPECT_EQ(engine::Camera::main()->backgroundColor, Color(0xE9 / 255.0f, 0xA0 / 255.0f, 0x8A / 255.0f, 1));
}

} // namespace
} // namespace game
