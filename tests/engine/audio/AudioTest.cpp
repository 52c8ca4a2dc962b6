#include "support/EngineFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// How a WAV file is laid out: its sample format, and how much of the sound the file holds
// (a cut-off file holds less than its header says).
struct WavLayout {
    int rate = 22050;
    int channels = 1;
    int bits = 16;
    int tag = 1;            // 1: integer PCM, 3: floating point
    float heldSeconds = -1; // below 0: all of it
};

// A WAV file of `seconds` of a quiet tone (16-bit mono PCM unless told otherwise).
std::string Wav(float seconds, WavLayout l = {}) {
    // A frame is one sample for every channel: 16-bit mono takes 2 bytes, 24-bit stereo 2 * 24 / 8
    // = 6.
    const uint32_t frameBytes = static_cast<uint32_t>(l.channels * l.bits / 8);
    // The cast drops any part frame before multiplying, so the size is a whole number of frames:
    // 0.5 s at 22050 is 11025 frames, or 22050 bytes in 16-bit mono. This is the size the header
    // claims, even when less is held.
    const uint32_t dataBytes = static_cast<uint32_t>(seconds * l.rate) * frameBytes;
    const float held = l.heldSeconds < 0 ? seconds : l.heldSeconds;
    std::string out;
    // Appends the lowest bytes of v, least significant first, which is the byte order WAV uses on
    // any host.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>(v >> (8 * i)));
    };
    out += "RIFF";
    // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of format chunk with its
    // header, 8 of data chunk header, then the samples.
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(static_cast<uint32_t>(l.tag), 2);
    put(static_cast<uint32_t>(l.channels), 2);
    put(static_cast<uint32_t>(l.rate), 4);
    // Bytes per second, then bytes per frame. Both must agree with the rate, channels and bits
    // around them for the header to be consistent.
    put(static_cast<uint32_t>(l.rate) * frameBytes, 4);
    put(frameBytes, 2);
    put(static_cast<uint32_t>(l.bits), 2);
    out += "data";
    put(dataBytes, 4);
    // Only the samples written are cut, not the size in the header: at 22050 Hz, 1 s declared with
    // 0.3 s held claims 22050 frames but has about 6615.
    const uint32_t frames = static_cast<uint32_t>(held * l.rate);
    // The data is written as 16-bit words whatever the sample format, so the count is bytes
    // divided by 2. The value switches every 25 words, which gives the tone.
    for (uint32_t i = 0; i < frames * frameBytes / 2; ++i)
        put(i % 50 < 25 ? 0x0320 : 0x0310, 2); // small values in every sample format
    return out;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AudioTest : public testsupport::EngineFixture {
public:
    // The base SetUp comes first. Tests that restart the fixture run this again, so the three
    // sounds are there after each restart.
    void SetUp() override {
        EngineFixture::SetUp();
        assets.Write("Sound/shoot.wav", Wav(0.5f));
        assets.Write("Sound/long.wav", Wav(5));
        assets.Write("Sound/tone.ogg", ReadFile(std::string(LIFTSHOT_TEST_DATA_DIR) + "/audio/tone.ogg"));
    }
    AudioSource* Source() { return GameObject::Create("soundGo")->AddComponent<AudioSource>(); }
    std::shared_ptr<AudioClip> Clip(const char* path) { return Resources::Load<AudioClip>(path); }
};

// Sets an environment variable for the life of the object (the audio system reads the
// driver's name when its device would first open), then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // The old value is copied at once, because a later setenv may invalidate the pointer
        // getenv returned. The separate flag tells a variable that was set but empty from one that
        // was not set.
        const char* old = std::getenv(name);
        had = old != nullptr;
        if (had) saved = old;
        // A null value removes the variable for the scope, which is how a test runs without any
        // driver named.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had)
            setenv(name, saved.c_str(), 1);
        else
            unsetenv(name);
    }
    // A copy would restore the variable a second time, when the copy died.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do. The value
    // may be a temporary, since setenv copies it.
    const char* name;
    std::string saved;
    bool had = false;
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

    for (const char* broken : {"Sound/broken.wav", "Sound/broken.ogg"}) {
        assets.Write(broken, "RIFF....WAVEnot really");
        // Resources takes paths without an extension, so the part from the dot on is cut off,
        // while the error must name the file with it.
        EXPECT_FALSE(
            Resources::Load<AudioClip>(std::string(broken).substr(0, std::string(broken).find('.'))));
        EXPECT_TRUE(log.HasSubstring(LogLevel::Error, std::string("Cannot decode the sound ")));
        EXPECT_TRUE(log.HasSubstring(LogLevel::Error, broken)) << broken;
    }
}

// Without a device a WAV clip's length is read from its header; it is the length the
// mixer gives the decoded sound when a device is open (here the disk driver's).
TEST_F(AudioTest, AClipIsAsLongWithoutADeviceAsTheMixerMakesIt) {
    // The expected length is what the file really holds: "cutoff" declares 1 s but holds 0.3 s,
    // and 0.3 is right.
    struct Case {
        const char* name;
        float seconds;
        WavLayout layout;
        float expected;
    } cases[] = {
        {"mono16", 0.5f, {}, 0.5f},
        {"stereo8", 0.25f, {44100, 2, 8}, 0.25f},
        {"stereo24", 0.4f, {22050, 2, 24}, 0.4f},
        {"float32", 1.0f, {11025, 1, 32, 3}, 1.0f},
        {"cutoff", 1.0f, {22050, 1, 16, 1, 0.3f}, 0.3f},
    };
    for (const Case& c : cases)
        assets.Write(std::string("Sound/") + c.name + ".wav", Wav(c.seconds, c.layout));
    // Lengths are kept as plain numbers, since the clips belong to the run that is torn down
    // below.
    std::vector<float> silent;
    for (const Case& c : cases) {
        auto clip = Clip((std::string("Sound/") + c.name).c_str());
        ASSERT_TRUE(clip) << c.name;
        EXPECT_FALSE(clip->IsPlayable());
        EXPECT_NEAR(clip->length(), c.expected, 0.002f) << c.name << " without a device";
        silent.push_back(clip->length());
    }
    ScopedEnv env("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", (saves.Path() / "out.raw").c_str());
    // The restart makes the next load meet the disk driver. The files written above are not
    // written again, only loaded anew and compared with the silent lengths.
    TearDown();
    SetUp();
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto clip = Clip((std::string("Sound/") + cases[i].name).c_str());
        ASSERT_TRUE(clip && clip->IsPlayable()) << cases[i].name;
        EXPECT_NEAR(clip->length(), silent[i], 0.002f) << cases[i].name << " decoded by the mixer";
    }
}

// A pitched copy of a clip is resampled once: an octave up lasts half as long, an octave
// down twice, with a device (where it plays) as without (where it only knows its length).
TEST_F(AudioTest, APitchedCopyOfAClipLastsAsItsPitchSays) {
    for (bool device : {false, true}) {
        SCOPED_TRACE(device ? "disk driver" : "no device");
        ScopedEnv env("SDL_AUDIODRIVER", device ? "disk" : nullptr);
        ScopedEnv file("SDL_DISKAUDIOFILE", (saves.Path() / "out.raw").c_str());
        TearDown();
        SetUp();
        AudioSystem& audio = rt().GetOrAdd<AudioSystem>();
        auto clip = Clip("Sound/shoot");
        ASSERT_TRUE(clip);
        for (float semitones : {12.0f, -12.0f, 1.0f}) {
            auto pitched = audio.PitchShifted(*clip, semitones);
            ASSERT_TRUE(pitched);
            EXPECT_NEAR(pitched->length(), clip->length() / std::exp2(semitones / 12), 2.0f / 22050) << semitones;
            EXPECT_EQ(pitched->IsPlayable(), device);
            EXPECT_EQ(pitched->name(), "shoot");
            AudioSource* s = Source();
            s->PlayOneShot(pitched);
            EXPECT_EQ(s->playingCount(), 1);
        }
    }
}

// Nothing is heard from a headless run, nor from the dummy driver: no device opens (no
// audio thread, no mixer, nothing to wait for at exit), yet sounds play by their lengths.
TEST_F(AudioTest, AHeadlessRunOpensNoDeviceAndItsSoundsStillPlay) {
    // The cast gives both list elements the same type; a bare nullptr beside a string would not
    // compile here.
    for (const char* driver : {static_cast<const char*>(nullptr), "dummy"}) {
        SCOPED_TRACE(driver ? driver : "no SDL_AUDIODRIVER");
        ScopedEnv env("SDL_AUDIODRIVER", driver);
        TearDown();
        SetUp();
        // Cleared after the restart, so the checks for no warnings and no errors cover only what
        // the sounds cause.
        log.Clear();
        AudioSystem& audio = rt().GetOrAdd<AudioSystem>();
        AudioSource* s = Source();
        s->SetClip(Clip("Sound/shoot"));
        ASSERT_TRUE(s->clip());
        s->Play();
        s->PlayOneShot(Clip("Sound/long"));
        EXPECT_FALSE(audio.HasDevice());
        EXPECT_EQ(audio.DriverName(), "");
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio is not even started";
        EXPECT_EQ(audio.SoundingCount(), 2);
        // 0.6 s is past the 0.5 s of the main clip and well within the 5 s of the one-shot.
        StepSeconds(0.6f);
        EXPECT_EQ(s->playingCount(), 1) << "the short clip has ended, the long one plays on";
        EXPECT_EQ(audio.SoundingCount(), 1);
        EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    }
}

// A headless run whose SDL_AUDIODRIVER names a driver that plays somewhere (the disk driver
// writes to a file) opens it.
TEST_F(AudioTest, AHeadlessRunOpensTheDriverItIsToldToPlayThrough) {
    // Both variables are in place before the test first asks for audio, so no restart is needed.
    ScopedEnv env("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", (saves.Path() / "out.raw").c_str());
    AudioSystem& audio = rt().GetOrAdd<AudioSystem>();
    AudioSource* s = Source();
    s->SetClip(Clip("Sound/shoot"));
    s->Play();
    EXPECT_TRUE(audio.HasDevice());
    EXPECT_EQ(audio.DriverName(), "disk");
    EXPECT_TRUE(s->clip()->IsPlayable()) << "decoded by the mixer";
    EXPECT_EQ(audio.SoundingCount(), 1);
}

TEST_F(AudioTest, PlayingFollowsTheClipLengthOnUnscaledTime) {
    AudioSource* s = Source();
    s->SetClip(Clip("Sound/shoot"));
    StepFrames(1);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Time::SetTimeScale(0); // sounds go on when the game stands still
    // 0.4 s is within the clip's 0.5 s; the 0.2 s that follow bring it to 0.6 s and past the end.
    StepSeconds(0.4f);
    EXPECT_TRUE(s->isPlaying());
    StepSeconds(0.2f);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->Play();
    // Four times the clip's length, so it must have started over several times.
    StepSeconds(2);
    EXPECT_TRUE(s->isPlaying()) << "a looping clip plays until stopped";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndPlayRestartsOnlyTheMainClip) {
    AudioSystem& audio = rt().GetOrAdd<AudioSystem>();
    AudioSource* s = Source();
    // At 5 s the clip outlasts the few frames stepped here, so counts change only through the
    // calls.
    auto shot = Clip("Sound/long");
    s->PlayOneShot(shot);
    StepFrames(6);
    s->PlayOneShot(shot);
    EXPECT_EQ(s->playingCount(), 2) << "the second shot does not cut off the first";
    EXPECT_EQ(audio.SoundingCount(), 2) << "both sound";
    s->SetClip(shot);
    s->Play();
    // Two shots and one main clip make 3; if Play stacked like a one-shot, this second call would
    // make it 4.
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

// A driver that cannot open, or a mixer library that is not there: one line says so and
// sound goes on silently, clips knowing their lengths.
TEST_F(AudioTest, AMissingDeviceOrMixerIsOneLineAndSoundGoesOnSilently) {
    // The first row's driver cannot open and gives a warning. The second names a driver that
    // works, so that the missing mixer alone is the cause, and gives an error.
    struct Case {
        const char* driver;
        const char* mixer; // nullptr: the one the build found
        LogLevel level;
        const char* start;
    } cases[] = {
        {"nosuchdriver", nullptr, LogLevel::Warning, "No audio device ("},
        {"disk", "libliftshot-no-such-mixer.so.0", LogLevel::Error,
         "Cannot load the sound mixer libliftshot-no-such-mixer.so.0 ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        ScopedEnv env("SDL_AUDIODRIVER", c.driver);
        ScopedEnv file("SDL_DISKAUDIOFILE", (saves.Path() / "out.raw").c_str());
        TearDown();
        SetUp();
        log.Clear();
        AudioSystem& audio = rt().GetOrAdd<AudioSystem>();
        // Set before the first clip is loaded, while nothing has yet needed the mixer.
        if (c.mixer) audio.SetMixerLibrary(c.mixer);
        AudioSource* s = Source();
        s->SetClip(Clip("Sound/shoot"));
        ASSERT_TRUE(s->clip());
        EXPECT_NEAR(s->clip()->length(), 0.5f, 0.01f);
        s->Play();
        s->PlayOneShot(Clip("Sound/tone"));
        EXPECT_EQ(s->playingCount(), 2);
        EXPECT_EQ(audio.SoundingCount(), 2);
        StepSeconds(0.6f);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FALSE(audio.HasDevice());
        EXPECT_EQ(audio.DriverName(), "");
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        auto lines = log.Texts(c.level);
        ASSERT_EQ(lines.size(), 1u);
        // rfind from position 0 tests that the line begins with the text. What stands between the
        // brackets is the system's own reason and varies, so only the parts around it are checked.
        EXPECT_EQ(lines[0].rfind(c.start, 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("); sound is silent"), std::string::npos) << lines[0];
        // Counts both levels together, so a second line at the other level would fail too.
        EXPECT_EQ(log.Texts(LogLevel::Warning).size() + log.Texts(LogLevel::Error).size(), 1u);
    }
}

TEST_F(AudioTest, SourcesAreReadFromContent) {
    assets.Write("Prefab/Music.json", R"({"name": "musicBg", "components": [
        {"type": "AudioSource", "clip": "Sound/tone", "loop": true, "volume": 0.5, "mute": true,
         "panStereo": -0.25}]})");
    auto prefab = Resources::Load<PrefabAsset>("Prefab/Music");
    ASSERT_TRUE(prefab);
    auto* s = Object::Instantiate(prefab->Root())->GetComponent<AudioSource>();
    EXPECT_EQ(s->clip(), Clip("Sound/tone"));
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->volume(), 0.5f);
    EXPECT_TRUE(s->mute());
    EXPECT_EQ(s->panStereo, -0.25f);
    EXPECT_FALSE(s->isPlaying()) << "nothing plays unless asked";

    struct Case {
        const char* fields;
        const char* error;
    } cases[] = {
        {R"("clip": "Sound/none")", "AudioSource: field \"clip\": no sound at \"Sound/none\""},
        {R"("clip": "Prefab/Music")", "AudioSource: field \"clip\": \"Prefab/Music\" is not a sound"},
        {R"("volume": 2)", "AudioSource: field \"volume\" must be between 0 and 1"},
        {R"("panStereo": 1.5)", "AudioSource: field \"panStereo\" must be between -1 and 1"},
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
