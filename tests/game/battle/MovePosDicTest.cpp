// The track's blocker map: keys in the order added, found only by the exact position,
// blockers compared by identity.
#include "game/battle/MovePosDic.h"

#include "support/EngineFixture.h"

#include <cmath>

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// The map is built by hand here; the engine fixture is needed only so that GameObject::Create can
// supply blockers.
class MovePosDicTest : public testsupport::EngineFixture {};

TEST_F(MovePosDicTest, KeysKeepTheirOrderAndAreMatchedBitForBit) {
    MovePosDic dic;
    const Vector3 a(1, 0, 2), b(0.1f, 0, 5), c(-3, 0, 9);
    dic.Add(a);
    dic.Add(b);
    dic.Add(c);
    // Add returns the list stored under the key, so adding b again must hand back the existing
    // list for the blocker to land in.
    dic.Add(b).push_back(GameObject::Create("Blocker"));
    ASSERT_EQ(dic.Count(), 3u) << "adding a present key keeps one entry";
    EXPECT_EQ(dic.Entries()[0].first, a);
    EXPECT_EQ(dic.Entries()[1].first, b);
    EXPECT_EQ(dic.Entries()[2].first, c);
    EXPECT_EQ(dic.Find(b)->size(), 1u) << "and its list";

    const float nextUp = std::nextafter(0.1f, 1.0f);
    EXPECT_FALSE(dic.ContainsKey(Vector3(nextUp, 0, 5))) << "one ulp away is another position";
    // Floats compare -0.0f equal to 0.0f, so a lookup by operator== would find c here; only the
    // bits differ.
    EXPECT_FALSE(dic.ContainsKey(Vector3(-3, -0.0f, 9))) << "negative zero has other bits";
    EXPECT_EQ(dic.Find(Vector3(7, 7, 7)), nullptr);
}

TEST_F(MovePosDicTest, BlockersAreRemovedOneOccurrenceAtATimeByIdentity) {
    GameObject* enemy = GameObject::Create("Enemy");
    GameObject* twin = GameObject::Create("Enemy");
    // Both objects are named "Enemy", so a match by name would confuse them. Removing enemy once
    // turns {enemy, twin, enemy} into {twin, enemy}.
    MovePosDic::Blockers list{enemy, twin, enemy};
    EXPECT_TRUE(MovePosDic::Contains(list, twin));
    EXPECT_TRUE(MovePosDic::RemoveFirst(list, enemy));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Get(), twin);
    EXPECT_EQ(list[1].Get(), enemy);
    EXPECT_FALSE(MovePosDic::RemoveFirst(list, nullptr));
}

} // namespace
} // namespace game
