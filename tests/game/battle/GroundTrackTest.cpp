// The ground track: move points recorded in order with their blockers, the end marked,
// the player placed at the first, and move points handed out one at a time as each
// becomes free.
#include "BattleFixture.h"

#include "engine/physics/Collider.h"
#include "game/battle/TriggerProxy.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

class GroundTrackTest : public testsupport::BattleFixture {};

TEST_F(GroundTrackTest, FixtureTrackSetsUp) {
    StartLevel();
    StepFrames(2);
    EXPECT_EQ(Ground().movePosDic.Count(), 3u);
    ASSERT_TRUE(Player().player);
    EXPECT_EQ(Player().player->transform()->position(), Vector3(0, 0, 0));
    for (const auto& l : log.AllTexts()) ADD_FAILURE() << l;
}

} // namespace
} // namespace game
