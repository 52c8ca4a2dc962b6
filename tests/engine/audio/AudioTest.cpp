#include "support/EngineFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A 16-bit mono PCM WAV file of a quiet tone.
std::string Wav(float seconds, int rate = 22050) {
    uint32_t samples = static_cast<uint32_t>(seconds * rate);
    uint32_t dataBytes = samples * 2;
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i)
            out.push_back(static_cast<char>(v >> (8 * i)));
    };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(i % 50 < 25 ? 800 : -800));
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AudioTest : public testsupport::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        assets.Write("Sound/shoot.wav", Wav(0.5f));
        assets.Write("Sound/long.wav", Wav(5));
        assets.Write("Sound/tone.ogg", ReadFile(std::string(LIFTSHOT_TEST_DATA_DIR) + "/audio/tone.ogg"));
    }
    AudioSource* Source() { return GameObject::Create("soundGo")->AddComponent<AudioSource>(); }
    std::shared_ptr<AudioClip> Clip(const char* path) { return Resources::Load<AudioClip>(path); }
};

// Runs the engine with SDL_AUDIODRIVER naming a driver that does not exist.
class NoDeviceAudioTest : public AudioTest {
protected:
    void Configure(EngineOptions&) override {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        saved = old ? old : "";
        hadDriver = old != nullptr;
        setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    }
    void TearDown() override {
        AudioTest::TearDown();
        if (hadDriver)
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    std::string saved;
    bool hadDriver = false;
};

} // namespace

TEST_F(AudioTest, ClipsOfBothFormatsLoadWithTheirLength) {
    auto wav = Clip("Sound/shoot");
    ASSERT_TRUE(wav);
    EXPECT_NEAR(wav->length(), 0.5f, 0.01f);
    EXPECT_EQ(wav->name(), "shoot");
    auto ogg = Clip("Sound/tone");
    ASSERT_TRUE(ogg);
    EXPECT_NEAR(ogg->length(), 0.5f, 0.01f);
    EXPECT_EQ(rt().GetOrAdd<AudioSystem>().DriverName(), "dummy") << "headless runs use the dummy driver";

    assets.Write("Sound/broken.wav", "RIFF....WAVEnot really");
    EXPECT_FALSE(Clip("Sound/broken"));
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "Cannot decode the sound "));
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "broken.wav"));
}

TEST_F(AudioTest, PlayingFollowsTheClipLengthOnUnscaledTime) {
    AudioSource* s = Source();
    s->SetClip(Clip("Sound/shoot"));
    StepFrames(1);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Time::SetTimeScale(0); // sounds go on when the game stands still
    StepSeconds(0.4f);
    EXPECT_TRUE(s->isPlaying());
    StepSeconds(0.2f);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->Play();
    StepSeconds(2);
    EXPECT_TRUE(s->isPlaying()) << "a looping clip plays until stopped";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndPlayRestartsOnlyTheMainClip) {
    AudioSystem& audio = rt().GetOrAdd<AudioSystem>();
    AudioSource* s = Source();
    auto shot = Clip("Sound/long");
    s->PlayOneShot(shot);
    StepFrames(6);
    s->PlayOneShot(shot);
    EXPECT_EQ(s->playingCount(), 2) << "the second shot does not cut off the first";
    EXPECT_EQ(audio.SoundingCount(), 2) << "both are on the mixer";
    s->SetClip(shot);
    s->Play();
    s->Play();
    EXPECT_EQ(s->playingCount(), 3) << "Play restarts its own clip and leaves the shots alone";
    EXPECT_EQ(audio.SoundingCount(), 3);
    s->gameObject()->SetActive(false);
    EXPECT_EQ(s->playingCount(), 0) << "deactivation stops the source";
    EXPECT_EQ(audio.SoundingCount(), 0);
    s->PlayOneShot(shot);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "AudioSource on \"soundGo\" is not active and enabled; PlayOneShot does nothing"));
}

TEST_F(NoDeviceAudioTest, AMissingDeviceIsOneWarningAndSoundGoesOnSilently) {
    AudioSource* s = Source();
    s->SetClip(Clip("Sound/shoot"));
    ASSERT_TRUE(s->clip());
    s->Play();
    s->PlayOneShot(Clip("Sound/tone"));
    EXPECT_EQ(s->playingCount(), 2);
    StepSeconds(0.6f);
    EXPECT_FALSE(s->isPlaying());
    auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("No audio device (", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("); sound is silent"), std::string::npos);
    EXPECT_EQ(rt().GetOrAdd<AudioSystem>().DriverName(), "dummy");
}

TEST_F(AudioTest, SourcesAreReadFromContent) {
    assets.Write("Prefab/Music.json", R"({"name": "musicBg", "components": [
        {"type": "AudioSource", "clip": "Sound/tone", "loop": true, "volume": 0.5, "mute": true}]})");
    auto prefab = Resources::Load<PrefabAsset>("Prefab/Music");
    ASSERT_TRUE(prefab);
    auto* s = Object::Instantiate(prefab->Root())->GetComponent<AudioSource>();
    EXPECT_EQ(s->clip(), Clip("Sound/tone"));
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->volume(), 0.5f);
    EXPECT_TRUE(s->mute());
    EXPECT_FALSE(s->isPlaying()) << "nothing plays unless asked";

    struct Case {
        const char* fields;
        const char* error;
    } cases[] = {
        {R"("clip": "Sound/none")", "AudioSource: field \"clip\": no sound at \"Sound/none\""},
        {R"("clip": "Prefab/Music")", "AudioSource: field \"clip\": \"Prefab/Music\" is not a sound"},
        {R"("volume": 2)", "AudioSource: field \"volume\" must be between 0 and 1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        std::string path = "Prefab/Bad" + std::to_string(n++);
        assets.Write(path + ".json", std::string(R"({"name": "B", "components": [{"type": "AudioSource", )") +
                                         c.fields + "}]}");
        EXPECT_FALSE(Resources::Load<PrefabAsset>(path));
        EXPECT_TRUE(log.HasSubstring(LogLevel::Error, c.error)) << c.error;
    }
}
