// The track bar: how much of the track's length lies behind the player, measured along
// the move points up to the one it heads for.
#include "game/screens/PlayHud.h"

#include "game/core/ISingleton.h"
#include "game/tables/GameText.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vector3;

TEST(PlayHudTest, TheBarIsThePartOfTheTrackWalked) {
    // Three segments of 10, 10 and 20 units: 40 in all.
    const std::vector<Vector3> track = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 40}};
    struct Case {
        const char* name;
        Vector3 target, player;
        float walked;
    };
    const Case cases[] = {
        {"at the first move point", {0, 0, 0}, {0, 0, 0}, 0},
        {"half way to the second", {0, 0, 10}, {0, 0, 5}, 0.125f},
        {"at the third", {0, 0, 20}, {0, 0, 20}, 0.5f},
        {"a quarter into the last segment", {0, 0, 40}, {0, 0, 25}, 0.625f},
        {"at the end", {0, 0, 40}, {0, 0, 40}, 1},
        {"pushed back behind its segment", {0, 0, 20}, {0, 0, -30}, 0.25f},
        {"a target off the track", {5, 0, 5}, {0, 0, 5}, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PlayHud::TrackProgress(track, c.target, c.player), c.walked) << c.name;
    EXPECT_EQ(PlayHud::TrackProgress({{0, 0, 0}}, {0, 0, 0}, {0, 0, 0}), 0) << "a track of one point";
}

TEST(PlayHudTest, CaptionsNameTheLevelInTheInterfaceLanguage) {
    GameText& texts = GameText::Instance();
    texts.Use({{"en", {{"hud.level", "Level {0}"}}}, {"zh", {{"hud.level", "第{0}关"}}}});
    EXPECT_EQ(PlayHud::LevelCaption(2), "Level 2");
    texts.SetLanguage("zh");
    EXPECT_EQ(PlayHud::LevelCaption(2), "第2关");
    SingletonRegistry::ResetAllForTests();
}

} // namespace
} // namespace game
