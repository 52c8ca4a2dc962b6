// The ground track: move points recorded in order with their blockers, the last marked
// "End", the player placed at the first, and move points handed out one at a time as
// each becomes free.
#include "BattleFixture.h"

#include "engine/physics/Collider.h"
#include "game/battle/TriggerProxy.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// The tests record the GetMovePos messages and compare them, in order, with the positions written
// into the track.
class GroundTrackTest : public testsupport::BattleFixture {
protected:
    /// Positions handed out so far.
    static std::vector<Vector3> HandedOut(const testsupport::MsgRecorder<SendType::GetMovePos>& r) {
        std::vector<Vector3> out;
        for (const auto& msg : r.msgs)
            out.push_back(msg.position);
        return out;
    }
    // This overload finds a built move point by number. It would hide the base class's function of
    // the same name, which writes a move point's text, so the using declaration brings that one
    // back.
    static Transform* MovePoint(int n) { return At("MovePos" + std::to_string(n))->transform(); }
    using BattleFixture::MovePoint;
};

TEST_F(GroundTrackTest, MovePointsAreHandedOutInTrackOrderAsEachBecomesFree) {
    WriteEnvironment(GroundNode() + ", " + MovePoint(1, {0, 0, 0}) + ", " + MovePoint(2, {0, 0, 6}) + ", " +
                     MovePoint(3, {1, 0, 12}) + ", " + MovePoint(4, {0, 0, 18}) + ", " +
                     MovePoint(5, {-1, 0, 24}) + R"(, {"name": "FxLevelUp"})");
    // Created before the level starts, since a recorder holds only what is sent during its own
    // lifetime.
    testsupport::MsgRecorder<SendType::GetMovePos> handOuts;
    StartLevel();
    const std::vector<Vector3> track{{0, 0, 0}, {0, 0, 6}, {1, 0, 12}, {0, 0, 18}, {-1, 0, 24}};
    EXPECT_EQ(Ground().movePosList, track);
    ASSERT_EQ(Ground().movePosDic.Count(), 5u);
    for (size_t i = 0; i < track.size(); ++i)
        EXPECT_EQ(Ground().movePosDic.Entries()[i].first, track[i]);
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(MovePoint(n)->CompareTag("End")) << n;
    EXPECT_TRUE(MovePoint(5)->CompareTag("End"));
    EXPECT_EQ(Player().spawnPos, track[0]);
    EXPECT_EQ(Player().player->transform()->position(), track[0]);
    // currentNum counts the move points handed out: 0 before the first, 5 after the last.
    EXPECT_EQ(Ground().currentNum, 0);

    // 59 frames of a sixtieth of a second stop just short of the one-second delay.
    StepFrames(59);
    EXPECT_EQ(handOuts.Count(), 0u) << "the first hand-out waits one second";
    // Up to 15 seconds for the player to walk the 24 units of track.
    for (int i = 0; i < 900 && handOuts.Count() < 5; ++i)
        StepFrames(1);
    EXPECT_EQ(HandedOut(handOuts), track);
    EXPECT_NEAR(handOuts.times[0], 1.0f, 1.5f / 60);
    EXPECT_LE(handOuts.times[1] - handOuts.times[0], 1.0f / 60 + 1e-5f)
        << "the player stands at the first: its next step arrives and moves on";
    EXPECT_EQ(Ground().currentPos, track[4]);
    EXPECT_EQ(Ground().currentNum, 5);
}

// The player walks toward a move point handed out and counts as there once within 0.5 units
// of it: it stops there, not closer, and asks the track to move on.
TEST_F(GroundTrackTest, ThePlayerArrivesWithinHalfAUnitOfTheMovePoint) {
    QuietTrack();
    StartLevel();
    // 70 frames are more than the one-second delay, so the level's own first hand-out is over
    // before the recorder starts and the test's target is set.
    StepFrames(70); // past the first hand-out (the bridge keeps the player at the start)
    testsupport::MsgRecorder<SendType::MoveCheck> checks;
    const Vector3 target(0, 0, 6);
    Send::SendMsg<SendType::GetMovePos>({target});
    float distance = 0;
    for (int i = 0; i < 600 && checks.Count() == 0; ++i) {
        StepFrames(1);
        distance = glm::distance(Player().player->transform()->position(), target);
        // The distance is checked only while no arrival has been reported: being closer than 0.5
        // without a message is the failure.
        if (checks.Count() == 0) {
            EXPECT_GE(distance, 0.5f) << "arrived without telling the track";
        }
    }
    ASSERT_EQ(checks.Count(), 1u);
    EXPECT_FALSE(Player().isMove);
    EXPECT_LT(distance, 0.5f);
    // A frame's step is less than 0.02 units, so a player that stops in the frame it crosses 0.5
    // is still more than 0.48 away.
    EXPECT_GT(distance, 0.48f) << "one frame's step past the half unit, no closer";
    StepFrames(30);
    // Compared exactly, because a player that has stopped must not move at all.
    EXPECT_EQ(glm::distance(Player().player->transform()->position(), target), distance) << "it stays there";
}

TEST_F(GroundTrackTest, AFirstHandOutLeftOverFromAnEarlierStartHandsOutNothing) {
    QuietTrack(); // move point 1 stays blocked, so each hand-out shows
    StartLevel();
    // Half of the one-second delay has passed when the level is loaded again.
    StepFrames(30);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Level1"));
    testsupport::MsgRecorder<SendType::GetMovePos> handOuts;
    const float restartedAt = engine::Time::time();
    StartLevel(); // the level starts again before its first hand-out
    // The old delay would end half a second after the restart and the new one after a full second.
    // 90 frames cover both, so a leftover would show as a second hand-out.
    StepFrames(90);
    ASSERT_EQ(handOuts.Count(), 1u) << "the earlier start's delay must not hand out this track's move point";
    EXPECT_NEAR(handOuts.times[0] - restartedAt, 1.0f, 1.5f / 60);
    EXPECT_EQ(Ground().currentNum, 1);
}

// Move points are looked up by rising number until one is missing. With 1, 2 and 4 the search ends
// at 3, so 2 becomes the end.
TEST_F(GroundTrackTest, ANumberingGapEndsTheTrack) {
    WriteEnvironment(GroundNode() + ", " + MovePoint(1, {0, 0, 0}) + ", " + MovePoint(2, {0, 0, 6}) + ", " +
                     MovePoint(4, {0, 0, 18}) + R"(, {"name": "FxLevelUp"})");
    StartLevel();
    EXPECT_EQ(Ground().movePosList, (std::vector<Vector3>{{0, 0, 0}, {0, 0, 6}}));
    EXPECT_TRUE(MovePoint(2)->CompareTag("End"));
    EXPECT_FALSE(MovePoint(4)->CompareTag("End"));
    EXPECT_EQ(MovePoint(4)->GetComponent<TriggerProxy>(), nullptr) << "move point 4 is never used";
}

// Blockers are stored by position, so four move points make only three keys, while the list of
// positions keeps all four.
TEST_F(GroundTrackTest, MovePointsAtOnePositionShareAKeyAndItsBlockers) {
    const std::string bridge = Node("Prefab/Trap/Bridge", {3, 0, 0});
    WriteEnvironment(GroundNode() + ", " + MovePoint(1, {0, 0, 0}) + ", " + MovePoint(2, {0, 0, 6}, bridge) +
                     ", " + MovePoint(3, {0, 0, 6}, bridge) + ", " + MovePoint(4, {0, 0, 12}) +
                     R"(, {"name": "FxLevelUp"})");
    testsupport::MsgRecorder<SendType::GetMovePos> handOuts;
    StartLevel();
    EXPECT_EQ(Ground().movePosList.size(), 4u);
    ASSERT_EQ(Ground().movePosDic.Count(), 3u);
    const MovePosDic::Blockers& shared = *Ground().movePosDic.Find({0, 0, 6});
    ASSERT_EQ(shared.size(), 2u) << "both move points' trap parts block the one key";
    // A trap part hangs in a group under its move point, hence the two steps up. The order shows
    // that blockers are added in track order.
    EXPECT_EQ(shared[0]->transform()->parent()->parent(), MovePoint(2));
    EXPECT_EQ(shared[1]->transform()->parent()->parent(), MovePoint(3));

    for (int i = 0; i < 300 && handOuts.Count() < 2; ++i)
        StepFrames(1);
    testsupport::MsgRecorder<SendType::MoveCheck> checks;
    // A copy, because each removal below takes an entry out of the shared list while the loop
    // runs.
    const std::vector<Ref<GameObject>> decks = shared;
    for (const auto& deck : decks)
        Send::SendMsg<SendType::RemoveTrap>({deck->transform()});
    EXPECT_EQ(checks.Count(), 2u) << "one arrival check per removal";
    for (int i = 0; i < 600 && !Player().isGameOver; ++i)
        StepFrames(1);
    // The shared position is handed out once for both of its move points, so the player goes
    // straight on to the last one.
    EXPECT_EQ(HandedOut(handOuts), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 6}, {0, 0, 12}}))
        << "one hand-out fewer than move points";
    EXPECT_TRUE(MovePoint(4)->CompareTag("End"));
}

TEST_F(GroundTrackTest, AMovePointFreedWhileThePlayerIsOnTheWayIsSkippedAtOnce) {
    WriteEnvironment(GroundNode() + ", " + MovePoint(1, {0, 0, 0}) + ", " +
                     MovePoint(2, {0, 0, 20}, Node("Prefab/Trap/Bridge", {4, 0, 0})) + ", " +
                     MovePoint(3, {2, 0, 30}) + R"(, {"name": "FxLevelUp"})");
    testsupport::MsgRecorder<SendType::GetMovePos> handOuts;
    StartLevel();
    for (int i = 0; i < 300 && handOuts.Count() < 2; ++i)
        StepFrames(1);
    ASSERT_EQ(handOuts.Count(), 2u);
    // Twenty frames put the player on the move but still far from move point 2, which the next two
    // checks confirm before the removal.
    StepFrames(20);
    ASSERT_TRUE(Player().isMove);
    const Vector3 before = Player().player->transform()->position();
    EXPECT_GT(glm::distance(before, Vector3(0, 0, 20)), 5) << "well on the way";
    // Picked before the send, because the removal makes the next move point, and so another set of
    // blockers, the current one.
    GameObject* deck = (*Ground().CurrentBlockers())[0].Get();
    Send::SendMsg<SendType::RemoveTrap>({deck->transform()});
    // No frame is stepped between the send and these checks, so the hand-out has to happen inside
    // the send itself.
    ASSERT_EQ(handOuts.Count(), 3u) << "handed out within the removal's send";
    EXPECT_EQ(Player().movePos, Vector3(2, 0, 30));
    EXPECT_TRUE(Player().isMove);
    EXPECT_EQ(Player().player->transform()->position(), before) << "without first reaching move point 2";
}

TEST_F(GroundTrackTest, EnemiesLeavingTheCurrentMovePointStopBlockingIt) {
    WriteEnvironment(GroundNode() + ", " + MovePoint(1, {0, 0, 0}) + ", " + MovePoint(2, {0, 0, 30}) + ", " +
                     MovePoint(3, {0, 0, 60}) +
                     R"(, {"prefab": "Prefab/Enemy/Enemy", "name": "Here", "position": [-1.1, 0, -1]})"
                     R"(, {"prefab": "Prefab/Enemy/Enemy", "name": "There", "position": [0, 0, 30]})"
                     R"(, {"name": "FxLevelUp"})");
    StartLevel();
    // Enemies block through the trigger volumes, so physics has to run before either of them is
    // recorded.
    StepFrames(3);
    GameObject* here = At("Here");
    GameObject* there = At("There");
    ASSERT_TRUE(MovePosDic::Contains(*Ground().CurrentBlockers(), here));
    ASSERT_TRUE(MovePosDic::Contains(*Ground().movePosDic.Find({0, 0, 30}), there));

    testsupport::MsgRecorder<SendType::MoveCheck> checks;
    testsupport::MsgRecorder<SendType::RemoveEnemy> removals;
    testsupport::MsgRecorder<SendType::ClearEnemyList> clears;
    // The handler is called directly for an enemy of a later move point. It must stay recorded
    // there, and nothing may be sent.
    Ground().OnGroundTriggerExit(there->GetComponent<engine::Collider>());
    EXPECT_TRUE(MovePosDic::Contains(*Ground().movePosDic.Find({0, 0, 30}), there))
        << "only the current move point's blockers are touched";
    EXPECT_EQ(checks.Count() + removals.Count(), 0u);

    Ground().currentNum = 1; // move point 1 is the current one, as after its hand-out
    // Moved out of the volume, so the next physics step reports the exit by itself.
    here->transform()->SetPosition({-6, 0, -1});
    StepFrames(1);
    EXPECT_TRUE(Ground().movePosDic.Find({0, 0, 0})->empty());
    ASSERT_EQ(checks.Count(), 1u);
    ASSERT_EQ(removals.Count(), 1u);
    EXPECT_EQ(removals.msgs[0].enemy, Ref<Transform>(here->transform()));
    EXPECT_EQ(Ground().currentPos, Vector3(0, 0, 30)) << "the freed move point was left at once";
    ASSERT_EQ(clears.Count(), 1u);
    // The order numbers can be compared across recorders. The check comes first and moves the
    // track on, and the targets are cleared before the removal is announced, so the removal meets
    // an empty list.
    EXPECT_LT(checks.order[0], removals.order[0]);
    EXPECT_LT(clears.order[0], removals.order[0]) << "the targets were emptied before the removal arrives";

    // A new recorder starts at zero; the earlier one already holds the check from the enemy's
    // exit.
    testsupport::MsgRecorder<SendType::MoveCheck> more;
    GameObject* loose = GameObject::Create("Loose");
    Send::SendMsg<SendType::RemoveTrap>({loose->transform()});
    EXPECT_EQ(more.Count(), 0u) << "a part that blocks nothing sends nothing";
}

} // namespace
} // namespace game

namespace game {
namespace {

class GroundSetUpTest : public testsupport::BattleFixture {};

TEST_F(GroundSetUpTest, ABrokenTrackStopsItsSetUpWithAnError) {
    struct Case {
        std::string children;
        std::string error;
        // Without "MovePos1" nothing is recorded. In the second case both positions are already in
        // the list when the missing "Group/Trap" stops the set-up, so 2 remain.
        size_t recorded; // move points recorded before the stop
    } cases[] = {
        {MovePoint(2, {0, 0, 6}), "GroundMgr: environment \"Enviroment 1(Clone)\" has no \"MovePos1\"", 0},
        {MovePoint(1, {0, 0, 0}) + ", " +
             MovePoint(2, {0, 0, 6}, R"({"name": "Group", "children": [{"name": "Switch"}]})"),
         "GroundMgr: \"MovePos2\" has children but no \"Group/Trap\"", 2},
    };
    for (const Case& c : cases) {
        WriteEnvironment(GroundNode() + ", " + c.children + R"(, {"name": "FxLevelUp"})");
        // The environment has been rewritten under the same name, so the loaded assets are dropped
        // to have the new text read.
        rt().assets.Clear();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Level1"));
        // Cleared after the load, so that only errors from starting the level are compared.
        log.Clear();
        StartLevel();
        EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_EQ(Ground().movePosList.size(), c.recorded);
        // One and a half seconds go past the time of the first hand-out. The stopped set-up must
        // not have scheduled one, and the frames must add no further error.
        StepFrames(90);
        EXPECT_EQ(Ground().currentNum, 0) << "nothing is handed out";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
}

} // namespace
} // namespace game
