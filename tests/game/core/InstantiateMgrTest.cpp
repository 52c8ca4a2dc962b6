// The object pool: first in, first out; grows by 10 whenever fewer than 2 are idle;
// rebuilt under a new "ObjectPool" object on every game start.
#include "support/GameFixture.h"

#include "engine/core/Scene.h"
#include "game/core/InstantiateMgr.h"
#include "game/core/Send.h"

using namespace engine;

namespace game {
namespace {

// Takes bullets from the object pool and gives them back, checking the order, the growth and what
// happens to entries when the game or the scene starts anew. SetUp writes the prefabs and the
// scene and loads it, but sends no game start, so each test decides whether the pool has been
// filled before the first take. The tests look straight into the pool's list, where idle objects
// wait from the front, next to go, to the back, last returned.
class InstantiateMgrTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The template stands at (5, 5, 5) so that a clone found at the origin proves that the
        // template's position is not taken over.
        assets.Write("Prefab/Bullt/Bullt.json",
                     R"({"name": "Bullt", "tag": "Bullt", "position": [5, 5, 5]})");
        assets.Write("Prefab/Balloon/Balloon1.json", R"({"name": "Balloon1"})");
        assets.Write("Scenes/Level1.json", R"({"roots": [{"name": "Ground"}]})");
        ASSERT_TRUE(SceneManager::LoadScene("Level1"));
        InstantiateMgr::Instance().InitMsg();
    }
    static InstantiateMgr& Mgr() { return InstantiateMgr::Instance(); }
    // Counts list entries, not living objects: entries whose object went with its scene are
    // counted until a take drops them.
    static size_t Idle() { return Mgr().ObjectPoolDic["Bullt"].size(); }
};

TEST_F(InstantiateMgrTest, GameStartFillsTenInactiveBulletsUnderAFreshPoolObject) {
    Send::SendMsg<SendType::OnGameStart>();
    Transform* pool = Mgr().poolTF.Get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->name, "ObjectPool");
    ASSERT_EQ(Idle(), 10u);
    for (auto& b : Mgr().ObjectPoolDic["Bullt"]) {
        EXPECT_EQ(b->name, "Bullt(Clone)");
        EXPECT_FALSE(b->activeSelf());
        EXPECT_EQ(b->transform()->parent(), pool);
        EXPECT_EQ(b->transform()->position(), Vector3(0, 0, 0)) << "clones are made at the origin";
    }
}

TEST_F(InstantiateMgrTest, TakingGrowsByTenOnlyWhenFewerThanTwoAreIdle) {
    Send::SendMsg<SendType::OnGameStart>();
    // The order is copied first, because each take removes an entry from the list itself.
    std::vector<Ref<GameObject>> order(Mgr().ObjectPoolDic["Bullt"].begin(),
                                       Mgr().ObjectPoolDic["Bullt"].end());
    // The nine takes find 10 down to 2 idle, never fewer than 2, so none of them makes the pool
    // grow. The tenth finds 1 and does.
    for (int i = 0; i < 9; ++i) {
        GameObject* b = Mgr().GetFromObjectPool("Bullt");
        EXPECT_EQ(Ref<GameObject>(b), order[static_cast<size_t>(i)]) << "the one idle longest goes first";
        EXPECT_TRUE(b->activeSelf());
        EXPECT_EQ(b->transform()->parent(), Mgr().poolTF.Get()) << "a taken object stays under the pool";
    }
    EXPECT_EQ(Idle(), 1u);
    GameObject* tenth = Mgr().GetFromObjectPool("Bullt");
    EXPECT_EQ(Ref<GameObject>(tenth), order[9]) << "the old idle one goes before the new ones";
    EXPECT_EQ(Idle(), 10u) << "10 were added to 1 (11), then one handed out";
}

TEST_F(InstantiateMgrTest, GivingBackAppendsAndDeactivatesOnlyPooledNames) {
    Send::SendMsg<SendType::OnGameStart>();
    GameObject* b = Mgr().GetFromObjectPool("Bullt");
    Mgr().RecoveryObject(b);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Mgr().ObjectPoolDic["Bullt"].back(), Ref<GameObject>(b));
    EXPECT_EQ(Idle(), 10u);
    // Nothing checks whether the object is already idle, so a caller that returns it twice has it
    // queued twice, and two later takes can hand out the same bullet.
    Mgr().RecoveryObject(b);
    EXPECT_EQ(Idle(), 11u) << "the same object given back twice is in the pool twice";

    GameObject* balloon = Mgr().GetObject("Balloon", "Balloon1");
    ASSERT_NE(balloon, nullptr);
    Mgr().RecoveryObject(balloon);
    EXPECT_TRUE(balloon->activeSelf()) << "an object of no pool is left alone";
    // Asked with contains, which unlike the index operator adds no entry of its own: giving back
    // an unknown object must not start a pool.
    EXPECT_FALSE(Mgr().ObjectPoolDic.contains("Balloon1"));

    // The pool is found by the name without its "(Clone)" ending. This bare name is even shorter
    // than that ending, so it is reported and the object stays active.
    GameObject* shortName = GameObject::Create("Bullt");
    Mgr().RecoveryObject(shortName);
    EXPECT_TRUE(shortName->activeSelf());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"RecoveryObject: \"Bullt\" is not a pooled clone"});
}

TEST_F(InstantiateMgrTest, ASecondGameStartForgetsTheOldPool) {
    Send::SendMsg<SendType::OnGameStart>();
    // Both references are taken before the second start, which replaces the pool transform and the
    // list they come from.
    Ref<Transform> firstPool = Mgr().poolTF;
    Ref<GameObject> oldBullet = Mgr().ObjectPoolDic["Bullt"].front();
    Send::SendMsg<SendType::OnGameStart>();
    EXPECT_NE(Mgr().poolTF, firstPool);
    EXPECT_EQ(Idle(), 10u);
    for (auto& b : Mgr().ObjectPoolDic["Bullt"])
        EXPECT_NE(b, oldBullet);
    EXPECT_TRUE(firstPool) << "the old pool object belongs to its scene; the game start does not destroy it";
}

TEST_F(InstantiateMgrTest, EntriesOfAReplacedSceneAreNeverHandedOut) {
    Send::SendMsg<SendType::OnGameStart>();
    // Loading the scene again destroys the objects of the old one, so the ten references in the
    // list are now dead.
    ASSERT_TRUE(SceneManager::LoadScene("Level1"));
    EXPECT_EQ(Idle(), 10u) << "the stale entries stay until the next game start";
    GameObject* b = Mgr().GetFromObjectPool("Bullt");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
    // Dropping the 10 dead entries leaves 0, fewer than 2, so 10 are made and one is handed out:
    // 9.
    EXPECT_EQ(Idle(), 9u) << "the dead entries were dropped and 10 new ones made";
}

TEST_F(InstantiateMgrTest, APoolWithoutListIsMadeOnFirstTakeUnlessTheTemplateIsMissing) {
    // No game start was sent, so there is no list yet. This take makes one with 10 clones and
    // hands out the first.
    GameObject* b = Mgr().GetFromObjectPool("Bullt");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Idle(), 9u);
    // The clone made to test the template stays where it was made, active, outside the pool.
    int loose = 0;
    // Idle clones are inactive and the bullet just taken is left out by identity, so only the
    // clone made for the template test can be counted.
    rt().objects.ForEachObject([&](GameObject* g) {
        if (g->name == "Bullt(Clone)" && g->activeSelf() && !g->transform()->parent() && g != b) ++loose;
    });
    EXPECT_EQ(loose, 1);

    // With no template to load, the take gives null and logs the path it tried, so callers must be
    // ready for a null result.
    EXPECT_EQ(Mgr().GetFromObjectPool("Rocket"), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Failed Load_UIPrefab from Prefab/Rocket/Rocket"});
}

} // namespace
} // namespace game
