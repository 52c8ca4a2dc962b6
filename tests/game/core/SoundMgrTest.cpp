// The sound player: its two channels, music that loops, effects limited per name on
// game time (also while the time scale is 0), and volumes that close to silence.
#include "support/GameFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"
#include "game/core/SoundMgr.h"

#include <cmath>
#include <filesystem>

using namespace engine;

namespace game {
namespace {

// Plays effects and music on a real sound player and looks at its audio sources, the log and the
// game clock. The set-up copies a few clips into the asset directory before the player is created
// and then steps one frame, without which the channels would not exist. Effects are limited per
// name by the time since the last accepted request. Requests for a clip that does not exist make
// this countable, since each accepted one leaves an error in the log.
class SoundMgrTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::filesystem::create_directories(assets.Path() / "Sound");
        for (const char* clip : {"pop", "shoot", "bgm"})
            std::filesystem::copy_file(std::filesystem::path(LIFTSHOT_ASSET_DIR) / "Sound" /
                                           (std::string(clip) + ".wav"),
                                       assets.Path() / "Sound" / (std::string(clip) + ".wav"));
        sound = &SoundMgr::Instance();
        StepFrames(1); // its first frame builds the channels
    }
    void TearDown() override {
        // The time scale is shared by the process and one test sets it to 0, so it goes back to 1
        // before the next test starts.
        Time::SetTimeScale(1);
        GameFixture::TearDown();
    }
    // Every accepted request of a missing clip logs the load's error once.
    size_t Accepted(const std::string& name) {
        size_t n = 0;
        // The comparison gives a bool, which adds 1 for a matching line and 0 for any other.
        for (const auto& t : log.Texts(LogLevel::Error))
            n += t == "Failed Load_Music from Sound/" + name;
        return n;
    }
    SoundMgr* sound = nullptr;
};

TEST_F(SoundMgrTest, ChannelsAreChildrenWithAudioSources) {
    Transform* root = sound->transform();
    ASSERT_NE(root->Find("musicBg"), nullptr);
    ASSERT_NE(root->Find("soundGo"), nullptr);
    // The fields must point at the very components on the child objects and not at a second pair
    // of sources.
    EXPECT_EQ(sound->bgSource.Get(), root->Find("musicBg")->gameObject()->GetComponent<AudioSource>());
    EXPECT_EQ(sound->soundSource.Get(), root->Find("soundGo")->gameObject()->GetComponent<AudioSource>());
    EXPECT_TRUE(sound->bgSource->loop);
    EXPECT_FALSE(sound->soundSource->loop);
}

TEST_F(SoundMgrTest, TheSameEffectPlaysAtMostOncePerTenthOfASecond) {
    sound->PlaySound("missing");
    StepSeconds(0.05f);
    sound->PlaySound("missing");
    EXPECT_EQ(Accepted("missing"), 1u) << "0.05 s after the first";
    StepSeconds(0.05f);
    // Only 0.05 s after the refused request but 0.1 s after the accepted one, so a refusal must
    // not restart the limit.
    sound->PlaySound("missing");
    EXPECT_EQ(Accepted("missing"), 2u) << "0.1 s after the first";
    sound->PlaySound("other");
    EXPECT_EQ(Accepted("other"), 1u) << "names are limited independently";
}

// The limit is a game-time boundary: a request exactly playCD after the last accepted one
// plays, one a hair sooner does not (binary fractions keep the differences exact).
TEST_F(SoundMgrTest, AnEffectPlaysAgainExactlyWhenItsLimitHasPassed) {
    sound->playCD = 0.25f;
    // The clock is written directly because stepping frames could not hit the boundary exactly.
    rt().time.time = 10.5;
    sound->PlaySound("missing");
    // The nearest float below 10.75 is about a millionth of a second less, so the difference to
    // 10.5 falls just short of 0.25.
    rt().time.time = std::nextafter(10.75f, 0.0f);
    sound->PlaySound("missing");
    EXPECT_EQ(Accepted("missing"), 1u) << "a hair inside the limit";
    rt().time.time = 10.75;
    sound->PlaySound("missing");
    EXPECT_EQ(Accepted("missing"), 2u) << "exactly at the limit";
}

TEST_F(SoundMgrTest, AtTimeScaleZeroOnePlayGoesThroughUntilGameTimeMovesOn) {
    Time::SetTimeScale(0);
    StepFrames(1);
    // Fifty frames pass while the game time stands still. The first request is accepted and the
    // other four see no time gone by since then; a limit on real time or on frames could let more
    // through.
    for (int i = 0; i < 5; ++i) {
        sound->PlaySound("missing");
        StepFrames(10);
    }
    EXPECT_EQ(Accepted("missing"), 1u);
    Time::SetTimeScale(1);
    StepSeconds(0.1f);
    sound->PlaySound("missing");
    EXPECT_EQ(Accepted("missing"), 2u);
}

TEST_F(SoundMgrTest, EffectsOverlapOnTheEffectChannel) {
    sound->PlaySound("pop");
    sound->PlaySound("shoot");
    EXPECT_EQ(sound->soundSource->playingCount(), 2);
    // No frame has been stepped since the first "pop", so it falls under the limit and the count
    // stays at 2.
    sound->PlaySound("pop");
    EXPECT_EQ(sound->soundSource->playingCount(), 2) << "rate-limited";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SoundMgrTest, MusicTakesTheClipAndVolumesClose) {
    sound->PlayMusic("bgm");
    ASSERT_NE(sound->bgSource->clip(), nullptr);
    EXPECT_TRUE(sound->bgSource->isPlaying());
    EXPECT_FLOAT_EQ(sound->GetMusicLength(), sound->bgSource->clip()->length());
    EXPECT_GT(sound->GetMusicLength(), 0.0f);
    // The failed load must leave the source untouched, so the clip checked below is still the one
    // set before.
    sound->PlayMusic("nothing");
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Failed Load_Music from Sound/nothing"});
    EXPECT_EQ(sound->bgSource->clip()->name(), "bgm") << "a missing clip leaves the music as it was";

    // The flag wins over the number: true gives silence whatever volume is passed, and the next
    // call with false brings 0.7 back.
    sound->SetMusicVol(0.7f, true);
    EXPECT_EQ(sound->bgSource->volume(), 0.0f);
    sound->SetMusicVol(0.7f, false);
    EXPECT_FLOAT_EQ(sound->bgSource->volume(), 0.7f);
    sound->SetSoundVo(0.4f, false);
    EXPECT_FLOAT_EQ(sound->soundSource->volume(), 0.4f);
    sound->SetSoundVo(0.4f, true);
    EXPECT_EQ(sound->soundSource->volume(), 0.0f);
}

} // namespace
} // namespace game
