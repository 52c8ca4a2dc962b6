// The score of play: a balloon scores 10 times its combo, a hit within 1 s of game time of
// the one before going on the combo (up to 4) and a later one starting it again; an enemy
// knocked off its move point scores 25 and 5 coins once, however often it is reported; a
// figure and coins wait for the screens.
#include "support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/battle/PlayScore.h"
#include "game/core/Send.h"

using namespace engine;
using game::PlayScore;

namespace {
class PlayScoreTest : public testsupport::GameFixture {
protected:
    PlayScore& Score() { return PlayScore::Instance(); }
    static void Report(GameObject* enemy) {
        game::Send::SendMsg<game::SendType::RemoveEnemy>({Ref<Transform>(enemy->transform())});
    }
};
} // namespace

TEST_F(PlayScoreTest, HitsInQuickSuccessionMakeACombo) {
    Score().OnLevelStart();
    struct Hit {
        float after; // game seconds since the hit before
        int combo;
        int32_t points;
    };
    const Hit hits[] = {{0.0f, 1, 10}, {0.5f, 2, 20}, {0.9f, 3, 30}, {0.2f, 4, 40}, {0.2f, 4, 40},
                        {1.2f, 1, 10}, {0.3f, 2, 20}};
    int32_t total = 0;
    for (const Hit& h : hits) {
        StepSeconds(h.after);
        Score().OnBalloon(Vector3(1, 2, 3));
        total += h.points;
        EXPECT_EQ(Score().Combo(), h.combo) << "after " << h.after << " s";
        EXPECT_EQ(Score().Points(), total);
    }
    EXPECT_EQ(Score().BestCombo(), 4);
    EXPECT_EQ(Score().Balloons(), 7);
    const std::vector<PlayScore::Popup> popups = Score().TakePopups();
    ASSERT_EQ(popups.size(), 7u);
    EXPECT_EQ(popups[3].points, 40);
    EXPECT_EQ(popups[3].at, Vector3(1, 2, 3));
    EXPECT_TRUE(Score().TakePopups().empty()) << "taken once";

    // A new level starts from nothing.
    Score().OnLevelStart();
    EXPECT_EQ(Score().Points(), 0);
    StepSeconds(0.1f);
    Score().OnBalloon(Vector3(0, 0, 0));
    EXPECT_EQ(Score().Combo(), 1);
}

TEST_F(PlayScoreTest, AnEnemyKnockedOutCountsOnceAndShotsAreCounted) {
    Score().OnLevelStart();
    GameObject* a = GameObject::Create("Enemy");
    GameObject* b = GameObject::Create("Enemy");
    Report(a);
    Report(a); // off a move point again (a trap after the balloons): still one knock-out
    Report(b);
    EXPECT_EQ(Score().Knockouts(), 2);
    EXPECT_EQ(Score().Points(), 50);
    EXPECT_EQ(Score().Gold(), 10);
    EXPECT_EQ(Score().TakeCoinFlights().size(), 2u);
    for (int i = 0; i < 3; ++i) game::Send::SendMsg<game::SendType::OnBulltEnable>({Ref<GameObject>()});
    EXPECT_EQ(Score().Shots(), 3);
}
