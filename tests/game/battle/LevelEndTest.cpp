// The end of a level: an enemy that still blocks the current move point reaching the hit
// zone loses it, once, the window coming after a moment of standing still; touching the
// last move point wins it one second of game time later, the camera holding still
// meanwhile; after either, the time scale stays 0 until the next level start.
#include "BattleFixture.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/analytics/SocialEventMgr.h"
#include "game/battle/TriggerProxy.h"
#include "game/core/GameStateMgr.h"
#include "game/screens/GameOverWindow.h"

namespace game {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class LevelEndTest : public testsupport::BattleFixture {
protected:
    bool WithWindows() const override { return true; }

    static std::string Caption() { return GameOverWindow::Instance()->txtGameOver->text; }
    static std::string Title() { return GameOverWindow::Instance()->txtTitle->text; }
    /// Social events queued with the given name (the SDK is not up in tests, so all queue).
    static int Reported(const std::string& name) {
        int n = 0;
        for (const auto& [event, params] : SocialEventMgr::Instance().storedComplexEvent)
            n += event == name;
        return n;
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }
    /// Move point 1 at the start, move point 2 (the end) `endZ` ahead.
    static std::string ShortTrack(float endZ, const std::string& extra = "") {
        return GroundNode() + ", " + MovePoint(1, {0, 0, 0}) + ", " + MovePoint(2, {0, 0, endZ}) + ", " +
               R"({"name": "FxLevelUp", "children": [)"
               R"({"name": "Fx1", "components": [{"type": "ParticleSystem"}]},)"
               R"({"name": "Fx2", "components": [{"type": "ParticleSystem"}]}]})" +
               (extra.empty() ? "" : ", " + extra);
    }
};

TEST_F(LevelEndTest, ABlockerReachingTheHitZoneLosesTheLevelOnce) {
    StartLevel(); // the fixture track: the enemy of move point 2 runs at the player
    EXPECT_EQ(Reported("开始"), 1);
    ASSERT_TRUE(StepUntil([] { return Player().isGameOver; }));
    // The loss's moment: the game stands still, the result is known and reported, and the
    // window comes once the moment is over.
    EXPECT_EQ(Reported("失败"), 1);
    EXPECT_EQ(Caption(), "Restart");
    const float lostAt = engine::Time::unscaledTime();
    EXPECT_NE(GameStateMgr::Instance().curState, GameState::GameOver);
    ASSERT_TRUE(StepUntil([] { return GameStateMgr::Instance().curState == GameState::GameOver; }));
    EXPECT_NEAR(engine::Time::unscaledTime() - lostAt, Player().lossMomentTime, 1.5f / 60);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(Title(), "YOU LOSE!");
    EXPECT_EQ(Reported("失败"), 1);
    ASSERT_TRUE(Player().enemyTF);
    GameObject* enemy = Player().enemyTF->gameObject();
    EXPECT_EQ(enemy->transform()->parent()->gameObject(), Ground().enviroment.Get()) << "the track's enemy";

    for (int frame = 0; frame < 30; ++frame) {
        engine::Time::SetTimeScale(1); // something else sets it: the player holds it at 0
        Player().OnPlayerTriggerEnter(enemy->transform()->Find("Head")->GetComponent<Collider>());
        StepFrames(1);
        EXPECT_EQ(engine::Time::timeScale(), 0) << "frame " << frame;
    }
    EXPECT_EQ(Reported("失败"), 1) << "the loss is reported once";
    EXPECT_EQ(Caption(), "Restart");
}

TEST_F(LevelEndTest, AnEnemyThatBlocksNothingHereRunsThroughTheHitZone) {
    QuietTrack(R"({"prefab": "Prefab/Enemy/Enemy", "name": "Stranger", "position": [0.3, 0, 4]})");
    StartLevel();
    StepFrames(2);
    GameObject* stranger = At("Stranger");
    Send::SendMsg<SendType::FindEnemy>({stranger});
    Enemies().enemyList = {stranger};
    int enemyEnters = 0;
    // Stopped once it is in the hit zone, before it runs on into the player's own move point.
    Player().triggerProxy->triggerEnter.Add([&](Collider* c) {
        if (c->gameObject()->layer() != 7) return;
        ++enemyEnters;
        Enemies().enemyList.clear();
        stranger->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
    });
    StepFrames(240);
    EXPECT_GT(enemyEnters, 0) << "it did reach the hit zone";
    EXPECT_FALSE(Player().isGameOver);
    EXPECT_EQ(Reported("失败"), 0);
}

TEST_F(LevelEndTest, TheEndWinsOneSecondLaterWithTheEffectsAtOnce) {
    WriteEnvironment(ShortTrack(6));
    testsupport::MsgRecorder<SendType::PlayLevelUpFX> fx;
    StartLevel();
    ASSERT_TRUE(StepUntil([&] { return fx.Count() > 0; }));
    for (const auto& ps : Ground().levelUpParticleSystemsList)
        EXPECT_TRUE(ps->isPlaying());
    const float touchedAt = fx.times[0];
    EXPECT_FALSE(Player().isGameOver);
    // A target appears during the win's moment: the camera does not turn toward it.
    GameObject* late = engine::Object::Instantiate(engine::Resources::Load<engine::PrefabAsset>("Prefab/Enemy/Enemy")->Root());
    late->transform()->SetPosition({-6, 0, 9});
    Player().enemyList.emplace_back(late);
    const engine::Quaternion held = Player().player->transform()->localRotation();
    StepFrames(20);
    EXPECT_EQ(Player().player->transform()->localRotation(), held);
    Player().enemyList.clear();
    ASSERT_TRUE(StepUntil([] { return Player().isGameOver; }));
    EXPECT_NEAR(engine::Time::time() - touchedAt, 1.0f, 1.5f / 60);
    EXPECT_EQ(Caption(), "Next");
    EXPECT_EQ(Title(), "YOU WIN!");
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameOver);
    EXPECT_EQ(Reported("失败"), 0) << "a win is reported from the game-over window, not here";
    StepFrames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(LevelEndTest, AWinPendingWhenTheLevelIsLostEndsNeitherThatLevelNorTheNext) {
    WriteEnvironment(
        ShortTrack(6, R"({"prefab": "Prefab/Enemy/Enemy", "name": "Late", "position": [8, 0, 6]})"));
    testsupport::MsgRecorder<SendType::PlayLevelUpFX> fx;
    StartLevel();
    ASSERT_TRUE(StepUntil([&] { return fx.Count() > 0; }));
    StepFrames(20);
    // An enemy of the end move point reaches the hit zone within the second.
    GameObject* late = At("Late");
    Ground().CurrentBlockers()->emplace_back(late);
    Player().OnPlayerTriggerEnter(late->GetComponent<Collider>());
    ASSERT_TRUE(Player().isGameOver);
    EXPECT_EQ(Caption(), "Restart");
    StepFrames(120);
    EXPECT_EQ(Caption(), "Restart") << "the pending win does not turn the loss into a win";

    // The next level starts (a quiet one); time runs again and the old wait completes.
    LevelMgr::Instance().SetLevel(2);
    WriteEnvironment(GroundNode() + ", " + MovePoint(1, {0, 0, 0}, Node("Prefab/Trap/Bridge", {0, 0, -5})) +
                         ", " + MovePoint(2, {0, 0, 70}) + R"(, {"name": "FxLevelUp"})",
                     2);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Level1"));
    WindowMgr::Instance().CloseWindow<GameOverWindow>(); // as its button does
    StartLevel();
    EXPECT_FALSE(Player().isGameOver);
    StepFrames(120);
    EXPECT_FALSE(Player().isGameOver) << "a win left over from the last level does not end this one";
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

} // namespace
} // namespace game
