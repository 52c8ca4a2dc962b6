// The relays: trigger and contact events reach the listeners present; a trigger relay at
// a move point's position registers an enemy that enters as a blocker, once.
#include "BattleFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/battle/TriggerProxy.h"

namespace game {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Vector3;

// The tests call the relay handlers directly with the walker's own colliders, so no physical
// contact has to be arranged first.
class RelayTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        QuietTrack(R"({"prefab": "Prefab/Enemy/Enemy", "name": "Walker", "position": [5, 0, 30]})");
        StartLevel();
        StepFrames(2);
    }
    // The colliders sit on parts below the walker's root, so a handler given one has to climb to
    // the root to know the enemy.
    static Collider* Part(const std::string& path) { return At("Walker", path)->GetComponent<Collider>(); }
};

TEST_F(RelayTest, AMovePointRegistersAnEnteringEnemyOnceAndOtherRelaysRegisterNothing) {
    // The blocker map finds a key only by its exact bits, so the move point has to stand at
    // precisely this position for the lookups below to work.
    const Vector3 key(0, 0, 70);
    GameObject* movePoint = At("MovePos2");
    ASSERT_EQ(movePoint->transform()->position(), key);
    TriggerProxy* relay = movePoint->GetComponent<TriggerProxy>();
    // Three enters come from two parts of one enemy. They all lead to the same root, so the list
    // ends with one entry, not two or three.
    relay->OnTriggerEnter(Part("Head"));
    relay->OnTriggerEnter(Part("ArmL"));
    relay->OnTriggerEnter(Part("Head"));
    ASSERT_EQ(Ground().movePosDic.Find(key)->size(), 1u);
    EXPECT_EQ((*Ground().movePosDic.Find(key))[0].Get(), At("Walker"));

    // A bare relay elsewhere: no listeners, nothing registered, nothing logged.
    GameObject* loose = GameObject::Create("Loose");
    // One unit past move point 2 at z 70: near it, but no key of the map.
    loose->transform()->SetPosition({0, 0, 71});
    TriggerProxy* bare = loose->AddComponent<TriggerProxy>();
    bare->OnTriggerEnter(Part("ArmR"));
    bare->OnTriggerExit(Part("ArmR"));
    EXPECT_EQ(bare->enemy.Get(), At("Walker")->transform()) << "the enemy root is found all the same";
    EXPECT_EQ(Ground().movePosDic.Find(key)->size(), 1u);

    // The gun's relay calls the player's hit zone and registers nothing anywhere.
    size_t before = 0;
    for (const auto& [pos, list] : Ground().movePosDic.Entries())
        before += list.size();
    Player().triggerProxy->OnTriggerEnter(Part("ArmR"));
    size_t after = 0;
    for (const auto& [pos, list] : Ground().movePosDic.Entries())
        after += list.size();
    EXPECT_EQ(after, before);
    EXPECT_EQ(Player().enemyTF.Get(), At("Walker")->transform()) << "the hit zone saw it";
    // The walker was registered under move point 2's key, and an enemy loses the level only when
    // it blocks the current move point.
    EXPECT_FALSE(Player().isGameOver);
    EXPECT_TRUE(log.AllTexts().empty());
}

TEST_F(RelayTest, AnEnemyLayerColliderWithoutAnEnemyRootIsAnErrorNotACrash) {
    GameObject* stray = GameObject::Create("Stray");
    stray->SetLayer(7);
    Collider* c = stray->AddComponent<engine::BoxCollider>();
    At("MovePos1")->GetComponent<TriggerProxy>()->OnTriggerEnter(c);
    Player().OnPlayerTriggerEnter(c);
    Ground().OnGroundTriggerExit(c);
    const std::string line = "No transform tagged \"Enemy\" at or above \"Stray\"";
    // The move point's relay, the hit zone and the ground's exit handler each log the same line
    // once, then give up on the collider.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{line, line, line}));
    EXPECT_FALSE(Player().isGameOver);
    EXPECT_EQ(Ground().CurrentBlockers()->size(), 1u) << "only the bridge deck";
}

} // namespace
} // namespace game
