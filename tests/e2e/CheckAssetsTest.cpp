// --check-assets on the real binary: the shipped app package passes with no line; a
// package with deliberate faults gets one line per fault, with file and node path, and
// exit code 1. The broken package is the shipped one with the files of
// tests/e2e/data/broken-package laid over it and the scene of level 3 removed.
#include "BinaryRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

// Each test runs the checker as a separate process through BinaryRun::Of and judges it by two
// results only: the exit code and the lines on standard output; standard error is collected but
// not looked at. The passing case points the checker straight at the shipped folder. The failing
// cases first copy that folder into a temporary one and damage the copy, so the faults of one test
// never reach another. Copying must come before damaging, since the copy brings in the intact
// files.
TEST(CheckAssetsTest, TheShippedPackagePasses) {
    const e2e::BinaryRun run = e2e::BinaryRun::Of({"--check-assets", "--assets", LIFTSHOT_ASSET_DIR});
    EXPECT_EQ(run.exitCode, 0);
    // The message after << is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(run.out.empty()) << run.out.front();
}

TEST(CheckAssetsTest, ABrokenPackageGetsOneLinePerFault) {
    testsupport::TempDir package;
    fs::copy(LIFTSHOT_ASSET_DIR, package.Path(), fs::copy_options::recursive);
    // parent_path() steps from the test data folder to the folder around it, where e2e/data lies
    // beside it. Without overwrite_existing the copy would throw at the first file that the
    // shipped package already holds.
    fs::copy(fs::path(LIFTSHOT_TEST_DATA_DIR).parent_path() / "e2e/data/broken-package", package.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(package.Path() / "Scenes/Level3.json");

    const e2e::BinaryRun run = e2e::BinaryRun::Of({"--check-assets", "--assets", package.Path().string()});
    // A checker killed by a signal cannot pass for one that found faults: OfProgram then yields -1
    // or the shell's 128 plus the signal number, not 1.
    EXPECT_EQ(run.exitCode, 1);
    // The colour code is counted from 1: characters 9 to 11 of "BallMat_Grn" are "Grn", which is
    // no known colour, while "Ball" ends at character 4 and so gets the other message.
    const std::vector<std::string> expected = {
        R"(Prefab/Balloon/Balloon2.json: node "Balloon2": SphereCollider: unknown field "radiuss")",
        "refdata/shop.txt: 字段名UnLockType:填写错误 UnLockType枚举不存在Diamond这个值, 将返回一个默认值",
        R"(Prefab/Player/Player.json: node "Player/Main Camera/Gun/Sphere006": material "Ball" is too short to hold a colour code (characters 9 to 11): its bullets leave no balloon)",
        R"(Prefab/Player/Player.json: node "Player/Main Camera/Gun/Sphere007": material "BallMat_Grn" names no balloon colour ("Red", "Blu" or "Yel" at characters 9 to 11): its bullets leave no balloon)",
        R"(Prefab/Player/Player.json: node "Player/Main Camera/Gun": no child "BulltSpawnPos": bullets have no muzzle to start from)",
        R"(Prefab/Bullt/Bullt.json: node "Bullt": carries a ColliderProxy of its own: the bullet manager only wires bullets without one, so hits would never count)",
        // Instanced many times, reported once, in the enemy's own file.
        R"(Prefab/Enemy/Enemy.json: node "Enemy/ArmL": enemy part without a rigid body of its own: a balloon cannot lift it)",
        R"(Prefab/Enviroment/Enviroment 2.json: node "Enviroment 2/MovePos1": no trigger collider: nothing ever enters this move point)",
        R"(Prefab/Enviroment/Enviroment 2.json: node "Enviroment 2/MovePos2/Rocks": the move point's first child has no child "Trap": the track set-up stops here)",
        R"(Prefab/Enviroment/Enviroment 2.json: node "Enviroment 2/MovePos3/DropBall/Trap": blocks its move point for good: only a bridge deck (tagged "Brige", with a rigid body) is ever taken off)",
        R"(Prefab/Enviroment/Enviroment 2.json: node "Enviroment 2/MovePos5": never used: the track ends at "MovePos3")",
        R"(Prefab/Enviroment/Enviroment 2.json: node "Enviroment 2": no child "FxLevelUp": the track set-up stops before the level-up effects)",
        R"(Prefab/Enviroment/Enviroment 2.json: node "Enviroment 2/Sign": scenery tagged "Decorate" needs a rigid body that is not kinematic to rise with its balloon)",
        R"(Prefab/Enviroment/Enviroment 2.json: node "Enviroment 2/Lever/RollingWoodTrap": trap switch without a sibling "Trap": shooting it starts nothing)",
        R"(Prefab/Enviroment/Enviroment 2.json: node "Enviroment 2/Spikes/SpikeTrap": trap switch of no known kind (its name is none of "DropBallTrap", "RollingWoodTrap", "mubiaodian" or "Brige"): shooting it starts nothing)",
        R"(Scenes/Level3.json: missing: the level manager loads "Level3")",
        R"(ui/Win_GameOverWindow.json: node "GameOverWindow": no text at "BG/Title")",
    };
    // Compares the whole list, so an extra line, a repeated one or a changed order fails too. The
    // order is the checker's own, not alphabetical: refdata/shop.txt comes between two prefabs.
    EXPECT_EQ(run.out, expected);
}

// Sounds, fonts and sprites are checked too: a missing or undecodable one once passed
// with exit code 0.
TEST(CheckAssetsTest, SoundsFontsAndSpritesAreChecked) {
    testsupport::TempDir package;
    fs::copy(LIFTSHOT_ASSET_DIR, package.Path(), fs::copy_options::recursive);
    fs::remove(package.Path() / "Sound/shoot.wav");
    package.Write("Sound/pop.wav", "RIFF garbage, not a sound");
    package.Write("Fonts/DejaVuSans-Bold.ttf", "not a font");
    package.Write("Atlas/UI/Bar.png", "not a picture");

    const e2e::BinaryRun run = e2e::BinaryRun::Of({"--check-assets", "--assets", package.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    // Joined into one text so that each fault can be looked up by a fragment, in whatever order
    // the lines come. The picture's entry stops after the path and colon, which leaves the wording
    // of its error open.
    std::string all;
    for (const auto& l : run.out) all += l + "\n";
    for (const char* expected : {"Sound/shoot.wav: missing: the game plays it", "Sound/pop.wav: Cannot decode the sound",
                                 "Fonts/DejaVuSans-Bold.ttf: Cannot read the font", "Atlas/UI/Bar.png: "})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;

    // The font was present but unreadable in the first run and is now gone, which has a message of
    // its own. The sound and picture faults are still in the package, so the exit code alone would
    // not show that the font was noticed.
    fs::remove(package.Path() / "Fonts/DejaVuSans-Bold.ttf");
    const e2e::BinaryRun noFont = e2e::BinaryRun::Of({"--check-assets", "--assets", package.Path().string()});
    EXPECT_EQ(noFont.exitCode, 1);
    // std::find compares whole lines here, unlike the fragment search above.
    EXPECT_NE(std::find(noFont.out.begin(), noFont.out.end(),
                        "Fonts/DejaVuSans-Bold.ttf: missing: every label is drawn with it"),
              noFont.out.end());
}

// Generated levels are held to the same rules: the pine stands only in generated levels, so
// its fault is found through their environments, built from their plans as a level start does.
TEST(CheckAssetsTest, GeneratedLevelsAreCheckedByTheSameRules) {
    testsupport::TempDir package;
    fs::copy(LIFTSHOT_ASSET_DIR, package.Path(), fs::copy_options::recursive);
    package.Write("Prefab/Enviroment/Props/Pine.json",
                  R"({"name": "Pine", "tag": "Decorate", "components": [{"type": "Rigidbody", "isKinematic": true},
                      {"type": "CapsuleCollider", "center": [0, 1.72, 0], "radius": 0.75, "height": 3.2}]})");
    const e2e::BinaryRun run = e2e::BinaryRun::Of({"--check-assets", "--assets", package.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    // The two adjacent literals join into a single string, so exactly one line is expected; a
    // comma between them would make it two. The line names the pine's own file, not a level that
    // uses it.
    EXPECT_EQ(run.out, std::vector<std::string>{R"(Prefab/Enviroment/Props/Pine.json: node "Pine": scenery tagged )"
                                                R"("Decorate" needs a rigid body that is not kinematic to rise with its balloon)"});
}
