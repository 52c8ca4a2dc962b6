// Enemies: a blocker of the current move point is sent running when the player comes
// near (unless a bridge is the first blocker), and every frame a running enemy is pushed
// horizontally toward the player until a balloon holds it.
#include "BattleFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

// Move point 2's volume reaches far back, so the player comes near while the enemy is far.
const char* kLongVolume =
    R"({"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [3, 2, 10]})";

// The long volume is centred on move point 2 at z 8 and is 10 deep, so it spans z 3 to 13. The
// enemy at z 12 stands inside from the start, and the player, coming from z 0, enters it about 9
// units away from the enemy.
class EnemyTest : public testsupport::BattleFixture {
protected:
    void Track(const std::string& movePoint2Children) {
        std::string mp2 =
            R"({"name": "MovePos2", "position": [0, 0, 8], "components": [)" + std::string(kLongVolume) + "]";
        // Without children the key is left out altogether. With them, the text must be a
        // comma-separated list of nodes.
        if (!movePoint2Children.empty()) mp2 += R"(, "children": [)" + movePoint2Children + "]";
        mp2 += "}";
        WriteEnvironment(
            GroundNode() + ", " + MovePoint(1, {0, 0, 0}) + ", " + mp2 + ", " + MovePoint(3, {0, 0, 40}) +
            R"(, {"prefab": "Prefab/Enemy/Enemy", "name": "Runner", "position": [0, 0, 12]}, {"name": "FxLevelUp"})");
    }
    /// Steps until the player's collider has entered move point 2's volume (the announcement).
    bool StepUntilAnnounced() {
        // At most five seconds of game time. A false result means the player never got there, so
        // callers assert on it before they read the lists.
        for (int i = 0; i < 300; ++i) {
            StepFrames(1);
            if (!Player().enemyList.empty()) return true;
        }
        return false;
    }
    static GameObject* Runner() { return At("Runner"); }
    static Rigidbody* Body(GameObject* go) { return go->GetComponent<Rigidbody>(); }
};

TEST_F(EnemyTest, ABlockerRunsAtThePlayerOnceThePlayerComesNear) {
    Track("");
    StartLevel();
    // The enemy becomes a blocker through the volume's trigger, which takes physics steps; it is
    // not recorded while the level is set up.
    StepFrames(5);
    ASSERT_NE(Ground().movePosDic.Find({0, 0, 8}), nullptr);
    EXPECT_TRUE(MovePosDic::Contains(*Ground().movePosDic.Find({0, 0, 8}), Runner()))
        << "standing in the volume";
    EXPECT_FALSE(Runner()->GetComponent<engine::Animator>()->GetBool("isRun"));

    ASSERT_TRUE(StepUntilAnnounced());
    ASSERT_EQ(Enemies().enemyList.size(), 1u);
    EXPECT_EQ(Enemies().enemyList[0].Get(), Runner());
    EXPECT_TRUE(Runner()->GetComponent<engine::Animator>()->GetBool("isRun"));
    EXPECT_EQ(Player().enemyList[0].Get(), Runner()) << "and it is the player's target";
    for (Rigidbody* rb : Runner()->GetComponentsInChildren<Rigidbody>())
        EXPECT_EQ(rb->constraints(), RigidbodyConstraints::None) << rb->gameObject()->name << " moves freely";

    for (int frame = 0; frame < 20; ++frame) {
        StepFrames(1);
        const Vector3 p = Player().player->transform()->position();
        const Vector3 e = Runner()->transform()->position();
        // Height is dropped before normalising, so the speed along the ground is 0.8 whatever the
        // difference in height. The direction is worked out anew each frame because both of them
        // move.
        const Vector3 toward = glm::normalize(Vector3(p.x - e.x, 0, p.z - e.z)) * 0.8f;
        EXPECT_LT(glm::distance(Body(Runner())->velocity(), toward), 1e-4f) << "frame " << frame;
    }
}

TEST_F(EnemyTest, ABalloonStopsTheDriveEvenForAnEnemyHeldTwice) {
    Track("");
    StartLevel();
    ASSERT_TRUE(StepUntilAnnounced());
    // The announcement is repeated by hand to get the enemy into the list a second time.
    Send::SendMsg<SendType::FindPlayer>({Runner()});
    ASSERT_EQ(Enemies().enemyList.size(), 2u) << "announced twice, held twice";
    Hit(LiveBullet(), At("Runner", "Head"));
    EXPECT_EQ(Enemies().enemyList.size(), 1u) << "one hit removes one entry";
    EXPECT_EQ(Body(Runner())->velocity(), Vector3(0, 0, 0));
    // The player is at a lower z, so a drive from the entry left would turn this into a negative z
    // velocity. The bound of 1 tells the two apart even if the body's joints slow it.
    Body(Runner())->SetVelocity({0, 0, 5});
    StepFrames(1);
    EXPECT_GT(Body(Runner())->velocity().z, 1) << "the entry left is skipped: a balloon holds it";
}

// The bridge comes first because trap parts are recorded while the level is set up, and the enemy
// only once physics runs. Both still become the player's targets, in that order.
TEST_F(EnemyTest, NoEnemyRunsWhileABridgeIsTheFirstBlockerButAllBecomeTargets) {
    Track(R"({"prefab": "Prefab/Trap/Bridge", "position": [0, 0, -2]})");
    StartLevel();
    ASSERT_TRUE(StepUntilAnnounced());
    StepFrames(1);
    EXPECT_TRUE(Enemies().enemyList.empty());
    EXPECT_FALSE(Runner()->GetComponent<engine::Animator>()->GetBool("isRun"));
    ASSERT_EQ(Player().enemyList.size(), 2u);
    EXPECT_TRUE(Player().enemyList[0]->CompareTag("Brige"));
    EXPECT_EQ(Player().enemyList[1].Get(), Runner());
}

TEST_F(EnemyTest, TheDriveIsHorizontalTowardThePlayerAndStopsWithoutOne) {
    QuietTrack(R"({"prefab": "Prefab/Enemy/Enemy", "name": "Runner", "position": [3, 0, 4]})");
    StartLevel();
    StepFrames(2);
    Send::SendMsg<SendType::FindEnemy>({Runner()}); // its parts follow it
    // The list is set directly, so it holds exactly one entry whatever the announcement did.
    Enemies().enemyList = {Runner()};
    struct Case {
        Vector3 at;
        // With the player at the origin, 5 units away, the direction is (-3/5, 0, -4/5), and times
        // 0.8 that is (-0.48, 0, -0.64). Straight above, no horizontal direction is left to
        // normalise, and the result must be zero and not NaN.
        Vector3 velocity;
    } cases[] = {
        {{3, 0, 4}, {-0.48f, 0, -0.64f}}, {{0, 5, 0}, {0, 0, 0}}, // straight above the player
    };
    for (const Case& c : cases) {
        Runner()->transform()->SetPosition(c.at);
        Body(Runner())->SetVelocity({0, 3, 0});
        // Called directly, without a physics step, so the velocity read next is just what the
        // drive has set.
        Enemies().Tick();
        EXPECT_LT(glm::distance(Body(Runner())->velocity(), c.velocity), 1e-4f)
            << "vertical velocity is reset";
    }
    engine::Object::DestroyImmediate(Player().player.Get());
    // Without a player the drive leaves velocities as they are; it does not zero them, so the 5
    // must survive.
    Body(Runner())->SetVelocity({0, 0, 5});
    Enemies().Tick();
    EXPECT_EQ(Body(Runner())->velocity(), Vector3(0, 0, 5)) << "nobody is driven once the player is gone";
}

} // namespace
} // namespace game
