// The made levels played by the bot: what each gives stays within the most the unlock
// check allows for it (its length, its enemies), and the bot's own play meets every
// condition of the shipped shop and task tables.
#include "PlayFixture.h"

#include "engine/core/GameObject.h"
#include "game/battle/PlayerMgr.h"
#include "game/check/UnlockReach.h"
#include "game/screens/LevelReward.h"

namespace {
class UnlockReachPlayTest : public e2e::PlayFixture {};
} // namespace

TEST_F(UnlockReachPlayTest, TheBotsPlayStaysWithinTheMostAndReachesEveryUnlock) {
    Start(true, [](engine::EngineOptions& o) { o.levels = 3; });
    using game::GameState;
    std::vector<game::LevelMost> most, played;
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 1200)) << level;
        const int enemies = static_cast<int>(engine::GameObject::FindGameObjectsWithTag("Enemy").size());
        int frames = 0;
        ASSERT_TRUE(StepUntil([&] { return ++frames, State() == GameState::GameOver; }, 60 * 90)) << level;
        ASSERT_TRUE(StepUntil([] { return game::LevelReward::Instance().Applied(); }, 120)) << level;
        const game::LevelResult& r = game::LevelReward::Instance().LastResult();
        ASSERT_TRUE(r.won) << level;
        const float seconds = static_cast<float>(frames) / 60.0f;
        most.push_back(game::UnlockReach::MostOf(level, seconds, game::PlayerMgr::Instance().coolingTime, enemies));
        played.push_back({level, r.score, r.gold, r.exp});
        EXPECT_LE(r.score, most.back().score) << "level " << level;
        EXPECT_LE(r.gold, most.back().gold) << "level " << level;
        EXPECT_GT(r.score, 0) << "level " << level;
    }
    EXPECT_EQ(game::UnlockReach::Unreachable(most), std::vector<std::string>{});
    EXPECT_EQ(game::UnlockReach::Unreachable(played), std::vector<std::string>{}) << "met by the bot's own play";
}
