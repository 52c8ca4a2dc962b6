// Stars of a won level from its shots against the par, and the best stars of each level:
// kept per level, only ever raised, summed over the levels reached.
#include "support/FlowFixture.h"

#include "game/progress/LevelPar.h"
#include "game/progress/LevelStars.h"

using namespace testsupport;
using game::LevelStars;

TEST(LevelStarsRule, ShotsAgainstParGiveOneTwoOrThreeStars) {
    struct Case {
        int shots, par, stars;
    };
    // Three within par, two within half as many again (rounded up), one for any other win.
    const Case cases[] = {{0, 10, 3},  {9, 10, 3},  {10, 10, 3}, {11, 10, 2}, {15, 10, 2}, {16, 10, 1},
                          {200, 10, 1}, {1, 1, 3},  {2, 1, 2},   {3, 1, 1},   {32, 32, 3}, {48, 32, 2},
                          {49, 32, 1}, {7, 5, 2},  {8, 5, 2},   {9, 5, 1},   {3, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelStars::StarsFor(c.shots, c.par), c.stars) << c.shots << " shots against par " << c.par;
}

TEST(LevelStarsRule, TheMadeLevelsHaveTheirPar) {
    EXPECT_EQ(game::LevelPar::Of(1), 10);
    EXPECT_EQ(game::LevelPar::Of(2), 20);
    EXPECT_EQ(game::LevelPar::Of(3), 32);
    EXPECT_GE(game::LevelPar::Of(0), 1);
}

namespace {
class LevelStarsTest : public FlowFixture {};
} // namespace

TEST_F(LevelStarsTest, TheBestStarsOfALevelNeverGoDown) {
    LevelStars& stars = LevelStars::Instance();
    stars.Init(5);
    EXPECT_EQ(stars.Total(), 0);
    EXPECT_TRUE(stars.Record(2, 2));
    EXPECT_FALSE(stars.Record(2, 1)) << "a worse win keeps the best";
    EXPECT_FALSE(stars.Record(2, 2));
    EXPECT_EQ(Store().GetInt("LevelStars2", -1), 2);
    EXPECT_TRUE(stars.Record(2, 3));
    EXPECT_TRUE(stars.Record(4, 1));
    EXPECT_EQ(Store().GetInt("LevelStars2", -1), 3);
    EXPECT_EQ(stars.Total(), 4);
    EXPECT_EQ(stars.HighestStarred(), 4);
    EXPECT_FALSE(Store().HasKey("LevelStars1")) << "a level never won has no key";

    // Read back as the next run does; a damaged value reads as the nearest of 0 to 3.
    Store().SetInt("LevelStars3", 9);
    Store().SetInt("LevelStars5", -4);
    stars.Init(5);
    EXPECT_EQ(stars.Best(3), 3);
    EXPECT_EQ(stars.Best(5), 0);
    EXPECT_EQ(stars.Total(), 3 + 3 + 1);
    EXPECT_FALSE(stars.Record(3, 2));
    EXPECT_EQ(Store().GetInt("LevelStars3", -1), 9) << "nothing stored is overwritten by a lower result";
}
