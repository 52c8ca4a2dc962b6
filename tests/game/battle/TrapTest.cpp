// Traps: a shot switch sets its part going; enemies the part touches leave the current
// move point, go limp and are knocked away; a fallen bridge leaves the blockers 1.5 s
// later; a tilted baffle turns back upright.
#include "BattleFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

#include <cmath>

namespace game {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::Transform;
using engine::Vector3;

// Sends trap switches their hit message and checks what the moving part then does to enemies,
// blockers and itself. A test starts a level with Begin, makes a trap group, shoots its switch,
// and then either lets physics bring about the contact or hands it over with Touch. The shot must
// come before the contact, because shooting is what adds the contact handler to the part. The trap
// manager reached through Traps() holds the state of the latest shot trap, so the order of shots
// within a test decides how later contacts are handled.
class TrapTest : public testsupport::BattleFixture {
protected:
    // The extra text is JSON for further scene objects. It goes into the track before the level
    // starts, so that the objects are there when the move points gather their blockers.
    void Begin(const std::string& extra = "") {
        QuietTrack(extra);
        StartLevel();
        StepFrames(2);
    }
    // The yaw matters beyond looks: the manager picks the rolling direction of a drop ball from
    // the turn of its group.
    static GameObject* Group(const std::string& prefab, const Vector3& at, float yaw = 0) {
        GameObject* g = InstantiateMgr::Instance().GetObject("Trap", prefab);
        g->transform()->SetPosition(at);
        g->transform()->SetLocalEulerAngles({0, yaw, 0});
        return g;
    }
    // The message carries the transform of the switch, not of the group. The manager looks for the
    // moving part among the siblings of that switch, so the name must be that of a child of the
    // group.
    static void Shoot(GameObject* group, const std::string& switchName) {
        Send::SendMsg<SendType::GetTrapRotation>({group->transform()->Find(switchName)});
    }
    static Rigidbody* Body(GameObject* go) { return go->GetComponent<Rigidbody>(); }
    static GameObject* Child(GameObject* go, const std::string& path) {
        return go->transform()->Find(path)->gameObject();
    }
    /// The trap part's relay receives a contact with `other`, as from the physics step.
    static void Touch(GameObject* part, GameObject* other) {
        // The relay is called directly, so the handlers have run when Touch returns and a test can
        // read velocities without stepping a frame. The position of the other object serves as the
        // contact point.
        part->GetComponent<ColliderProxy>()->OnCollisionEnter(Touching(
            part->GetComponent<Collider>(), other->GetComponent<Collider>(), other->transform()->position()));
    }
};

::testing::AssertionResult Near(const Vector3& a, const Vector3& b) {
    // A NaN in either vector makes the comparison false and so counts as a failure.
    if (glm::distance(a, b) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

TEST_F(TrapTest, TheDropBallRollsByItsGroupsTurn) {
    Begin();
    struct Case {
        float yaw;
        Vector3 velocity;
    } cases[] = {
        {120, {-3, -3, 0}}, {180, {-3, -3, 0}}, {90, {3, -3, 0}}, {200, {3, -3, 0}}, {0, {3, -3, 0}}};
    // The bounds lie between the listed turns: 90 still rolls to +x while 120 and 180 roll to -x,
    // and 200 is back at +x. No frame is stepped, so gravity has not yet changed the velocity that
    // is read.
    for (const Case& c : cases) {
        GameObject* group = Group("DropBall", {10, 0, 20}, c.yaw);
        Shoot(group, "DropBallTrap");
        EXPECT_TRUE(Near(Body(Child(group, "Trap"))->velocity(), c.velocity)) << c.yaw;
        EXPECT_EQ(Traps().ball->gameObject(), Child(group, "Trap"));
    }
}

TEST_F(TrapTest, TheDropBallKnocksAnEnemyAndGoesOnAtAThirdOfItsSpeed) {
    // Beside the far move point: the enemy blocks that one, not the current one.
    Begin(R"({"prefab": "Prefab/Enemy/Enemy", "name": "Victim", "position": [2, 0, 70]})");
    GameObject* victim = At("Victim");
    // This precondition gives the later check its meaning: the victim must be a blocker of the far
    // point before the ball hits it.
    ASSERT_TRUE(MovePosDic::Contains(*Ground().movePosDic.Find({0, 0, 70}), victim));
    Send::SendMsg<SendType::FindEnemy>({victim}); // announced: its parts are free
    // The group is unturned, so the ball starts with (3, -3, 0) and rolls towards the victim,
    // which stands at x = 2.
    GameObject* group = Group("DropBall", {0, 0, 70});
    GameObject* ball = Child(group, "Trap");
    Shoot(group, "DropBallTrap");
    std::vector<Vector3> afterContact;
    std::vector<Ref<GameObject>> touched;
    // Added after the shot, this handler runs behind the one of the trap, so it records the
    // velocity the trap has already set. Later physics steps may change it again, which is why it
    // is stored here.
    ball->GetComponent<ColliderProxy>()->colliderEnter.Add([&](const engine::Collision& c) {
        afterContact.push_back(Body(ball)->velocity());
        touched.push_back(c.gameObject);
    });
    testsupport::MsgRecorder<SendType::MoveCheck> checks;
    // Real frames are stepped until the first contact, with 90 as the limit so that a miss ends in
    // a failed assertion and not in an endless loop.
    for (int i = 0; i < 90 && touched.empty(); ++i)
        StepFrames(1);
    ASSERT_FALSE(touched.empty());
    ASSERT_EQ(touched[0]->layer(), 7) << touched[0]->name;
    // The start velocity (3, -3, 0) is the direction (1, -1, 0) times a speed of 3, so setting the
    // bare direction leaves a third.
    EXPECT_TRUE(Near(afterContact[0], {1, -1, 0})) << "speedDir itself, not times the speed";
    EXPECT_FALSE(victim->GetComponent<engine::Animator>()->enabled()) << "the body goes limp";
    EXPECT_GT(Body(touched[0].Get())->velocity().x, 5) << "knocked along the ball's way";
    EXPECT_TRUE(MovePosDic::Contains(*Ground().movePosDic.Find({0, 0, 70}), victim))
        << "a blocker of another move point stays one";
    // The check of the current move point is asked for when one of its own blockers goes, and this
    // victim belongs to another.
    EXPECT_EQ(checks.Count(), 0u);
}

TEST_F(TrapTest, AnEnemyTouchedLeavesTheCurrentMovePointButKeepsRunning) {
    // This test writes its own track in place of Begin, because the enemy has to stand at the
    // first move point, where it is both a blocker and a runner.
    WriteEnvironment(GroundNode() + ", " + MovePoint(1, {0, 0, 0}) + ", " + MovePoint(2, {0, 0, 70}) +
                     R"(, {"prefab": "Prefab/Enemy/Enemy", "name": "Here", "position": [-1.1, 0, -1]})"
                     R"(, {"name": "FxLevelUp"})");
    StartLevel();
    for (int i = 0; i < 10 && Enemies().enemyList.empty(); ++i)
        StepFrames(1);
    GameObject* here = At("Here");
    ASSERT_EQ(Enemies().enemyList.size(), 1u) << "the player stands in its move point: it runs";
    ASSERT_EQ(Player().enemyList.size(), 1u);
    GameObject* hammer = Group("Hammer", {-3, 0, -1});
    Shoot(hammer, "mubiaodian");
    // The animator sits on "Trap", but the contact relay sits on the hammer head below it, so the
    // head is what the manager keeps as its ball.
    GameObject* head = Child(hammer, "Trap/BaiChui");
    EXPECT_EQ(Traps().ball->gameObject(), head);
    EXPECT_TRUE(Child(hammer, "Trap")->GetComponent<engine::Animator>()->enabled()) << "the hammer swings";

    // The recorders start only now, so that they count what the contact sends and nothing from the
    // start of the level.
    testsupport::MsgRecorder<SendType::MoveCheck> checks;
    testsupport::MsgRecorder<SendType::RemoveEnemy> removals;
    GameObject* arm = Child(here, "ArmL");
    Touch(head, arm);
    EXPECT_TRUE(Ground().movePosDic.Find({0, 0, 0})->empty());
    ASSERT_EQ(checks.Count(), 1u);
    ASSERT_EQ(removals.Count(), 1u);
    // The order numbers run across both recorders, which lets the test show that the move check
    // goes out before the enemy is removed.
    EXPECT_LT(checks.order[0], removals.order[0]);
    EXPECT_TRUE(Player().enemyList.empty()) << "no longer the player's target";
    EXPECT_FALSE(here->GetComponent<engine::Animator>()->enabled());
    // Impulse over mass gives 30 / 1 = 30. Either sign passes here; the next check settles the
    // side.
    EXPECT_TRUE(Near(Body(arm)->velocity(), {30, 0, 0}) || Near(Body(arm)->velocity(), {-30, 0, 0}))
        << "an impulse of 30 on a part of mass 1";
    EXPECT_GT(Body(arm)->velocity().x, 0) << "the arm is right of the hammer head: knocked to the right";

    ASSERT_EQ(Enemies().enemyList.size(), 1u) << "still in the running list";
    StepFrames(1);
    // The expected velocity is the flat direction to the player, with y left at 0, scaled to a
    // length of 0.8.
    const Vector3 p = Player().player->transform()->position();
    const Vector3 e = here->transform()->position();
    EXPECT_TRUE(Near(Body(here)->velocity(), glm::normalize(Vector3(p.x - e.x, 0, p.z - e.z)) * 0.8f))
        << "and still driven";
    // The same trigger with a part of a current blocker would lose the game, so this shows that
    // the enemy no longer counts as one.
    Player().OnPlayerTriggerEnter(arm->GetComponent<Collider>());
    EXPECT_FALSE(Player().isGameOver) << "not a blocker of the current move point any more";
}

TEST_F(TrapTest, ContactsOfAnEarlierTrapAreHandledAsTheLatestTrap) {
    Begin(R"({"prefab": "Prefab/Enemy/Enemy", "name": "Victim", "position": [20, 0, 40]})");
    GameObject* drop = Group("DropBall", {22, 0, 40});
    GameObject* wood = Group("RollingWood", {-10, 0, 40});
    Shoot(drop, "DropBallTrap");
    Shoot(wood, "RollingWoodTrap");
    EXPECT_EQ(Traps().trapTF->gameObject()->name, "RollingWoodTrap");
    GameObject* head = Child(At("Victim"), "Head");
    Send::SendMsg<SendType::FindEnemy>({At("Victim")});
    // The ball is touched while the log is the latest trap. The side is still taken from the
    // touched ball: the enemy at x = 20 is left of the group at 22, hence -30. Measured from the
    // log near -10, it would have been +30.
    Touch(Child(drop, "Trap"), head);
    EXPECT_TRUE(Near(Body(head)->velocity(), {-30, 0, 0})) << "knocked as by a log, left of the ball";
    EXPECT_TRUE(Near(Body(Child(wood, "Trap"))->velocity(), {-3, -3, 0})) << "the log is steered";
    EXPECT_TRUE(Near(Body(Child(drop, "Trap"))->velocity(), {3, -3, 0})) << "the ball keeps its way";
}

// An enemy exactly level with the log (the same x) counts as on its left: knocked left,
// and the log is steered left too.
TEST_F(TrapTest, ALogHittingAnEnemyAtTheSameXKnocksItLeft) {
    Begin(R"({"prefab": "Prefab/Enemy/Enemy", "name": "Victim", "position": [20, 0, 40]})");
    GameObject* wood = Group("RollingWood", {-10, 0, 40});
    Shoot(wood, "RollingWoodTrap");
    GameObject* head = Child(At("Victim"), "Head");
    Send::SendMsg<SendType::FindEnemy>({At("Victim")});
    GameObject* log = Child(wood, "Trap");
    const Vector3 at = log->transform()->position();
    log->transform()->SetPosition({head->transform()->position().x, at.y, at.z});
    // The tie needs exactly equal floats, and a world position set on a child may be rounded on
    // its way through the parent. Without this check a tiny difference would test one side and not
    // the tie.
    ASSERT_EQ(log->transform()->position().x, head->transform()->position().x);
    Touch(log, head);
    EXPECT_TRUE(Near(Body(head)->velocity(), {-30, 0, 0}));
    EXPECT_TRUE(Near(Body(log)->velocity(), {-3, -3, 0}));
}

TEST_F(TrapTest, ContactsWithBulletsBodilessObjectsAndOtherLayersAreIgnored) {
    Begin();
    GameObject* drop = Group("DropBall", {10, 0, 40});
    Shoot(drop, "DropBallTrap");
    struct Case {
        const char* tag;
        int layer;
        bool body;
    } cases[] = {{"Bullt", 7, true}, {"Untagged", 7, false}, {"Untagged", 0, true}};
    // Each case breaks one condition only: the tag, the body or the layer. Layer 7 is the one
    // enemy parts carry, so a dropped condition shows up in its own case.
    testsupport::MsgRecorder<SendType::MoveCheck> checks;
    for (const Case& c : cases) {
        GameObject* other = GameObject::Create("Other");
        other->SetTag(c.tag);
        other->SetLayer(c.layer);
        other->AddComponent<engine::BoxCollider>();
        if (c.body) other->AddComponent<Rigidbody>()->SetUseGravity(false);
        log.Clear();
        Touch(Child(drop, "Trap"), other);
        EXPECT_TRUE(Near(Body(Child(drop, "Trap"))->velocity(), {3, -3, 0})) << c.tag << " " << c.layer;
        EXPECT_FALSE(Traps().enemy) << c.tag << " " << c.layer;
        EXPECT_TRUE(log.AllTexts().empty()) << c.tag << " " << c.layer;
        if (c.body) {
            EXPECT_EQ(Body(other)->velocity(), Vector3(0, 0, 0));
        }
    }
    EXPECT_EQ(checks.Count(), 0u);
}

TEST_F(TrapTest, AFallenBridgeLeavesTheBlockers1Point5SecondsLaterWhateverIsShotMeanwhile) {
    Begin();
    GameObject* deck = (*Ground().CurrentBlockers())[0].Get();
    ASSERT_TRUE(deck->CompareTag("Brige"));
    GameObject* bridge = deck->transform()->parent()->gameObject();
    testsupport::MsgRecorder<SendType::RemoveTrap> removals;
    // The time is read before the shot, so the delay is measured from the shot itself.
    const float shotAt = engine::Time::time();
    Shoot(bridge, "Brige");
    EXPECT_EQ(Body(deck)->constraints(), engine::RigidbodyConstraints::None) << "the deck falls";
    StepFrames(30);
    // The second shot makes the ball the latest trap while the bridge is still waiting. The
    // removal must name the deck all the same.
    Shoot(Group("DropBall", {10, 0, 20}), "DropBallTrap");
    // At 60 frames a second 1.5 s is 90 frames. The 30 + 53 = 83 frames so far are short of it,
    // and the next 8 make 91, just past it.
    StepFrames(53);
    EXPECT_EQ(removals.Count(), 0u);
    EXPECT_TRUE(MovePosDic::Contains(*Ground().movePosDic.Find({0, 0, 0}), deck));
    StepFrames(8);
    ASSERT_EQ(removals.Count(), 1u);
    EXPECT_NEAR(removals.times[0] - shotAt, 1.5f, 1.5f / 60);
    EXPECT_EQ(removals.msgs[0].part, Ref<Transform>(deck->transform()));
    EXPECT_TRUE(Ground().movePosDic.Find({0, 0, 0})->empty());
}

TEST_F(TrapTest, ATiltedBaffleTurnsBackUprightOneDegreeAFrameWhateverTheTimeScale) {
    Begin();
    GameObject* wood = Group("RollingWood", {10, 0, 40});
    Shoot(wood, "RollingWoodTrap");
    Transform* baffle = Traps().baffle.Get();
    ASSERT_EQ(baffle, wood->transform()->Find("Baffle"));
    baffle->SetLocalEulerAngles({0, 0, 300});
    // With the time scale at 0 the baffle still gains 30 degrees in 30 frames, from 300 to 330, so
    // the turn goes by frames and not by scaled time.
    engine::Time::SetTimeScale(0);
    StepFrames(30);
    EXPECT_NEAR(baffle->localEulerAngles().z, 330, 1e-2f);
    engine::Time::SetTimeScale(1);
    StepFrames(30);
    const float z = baffle->localEulerAngles().z;
    // The remainder maps 359.9999 and 0.0001 both to nearly 0, so an upright baffle passes on
    // whichever side of the wrap its angle is reported.
    EXPECT_LT(std::abs(std::remainder(z, 360.0f)), 1e-3f) << z;
    StepFrames(10);
    EXPECT_LT(std::abs(std::remainder(baffle->localEulerAngles().z, 360.0f)), 1e-3f) << "and stays there";
}

TEST_F(TrapTest, ShootingASwitchAgainAddsItsContactHandlerAgain) {
    Begin();
    GameObject* hammer = Group("Hammer", {10, 0, 40});
    Shoot(hammer, "mubiaodian");
    Shoot(hammer, "mubiaodian");
    // Handlers are not checked for duplicates, so the two shots leave two entries on the same
    // relay.
    EXPECT_EQ(Child(hammer, "Trap/BaiChui")->GetComponent<ColliderProxy>()->colliderEnter.Count(), 2u);

    // A switch without a parent group has no sibling to set going. The shot then ends in a single
    // logged error that names the switch and the part looked for.
    GameObject* lone = GameObject::Create("DropBallTrap");
    Send::SendMsg<SendType::GetTrapRotation>({lone->transform()});
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"TrapMgr: switch \"DropBallTrap\" has no sibling \"Trap\""});
}

} // namespace
} // namespace game
