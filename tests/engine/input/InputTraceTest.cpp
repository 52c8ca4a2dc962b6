// Input traces and the frame's pointer: a recorded run replays to the same presses and
// releases frame for frame, a tap within one frame included; a trace written before a
// frame could say "pressed and released" (only 0 and 1) reads as it always did.
#include "support/EngineFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputTrace.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;
using namespace testsupport;

namespace {

// What a frame's code sees of the pointer.
struct Seen {
    bool held, down, up;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

class InputTraceTest : public EngineFixture {
protected:
    /// Runs one frame per state polled from `source` and returns what each frame saw.
    std::vector<Seen> Play(std::unique_ptr<InputSource> source, size_t frames) {
        rt().inputSource = std::move(source);
        std::vector<Seen> seen;
        for (size_t i = 0; i < frames; ++i) {
            StepFrames(1);
            seen.push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)});
        }
        return seen;
    }
    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

// Plays a fixed list of states, as a window would report them.
class ListSource : public InputSource {
public:
    explicit ListSource(std::vector<PointerState> states) : states(std::move(states)) {}
    PointerState Poll() override { return next < states.size() ? states[next++] : PointerState{}; }

private:
    std::vector<PointerState> states;
    size_t next = 0;
};

} // namespace

TEST_F(InputTraceTest, ARecordedFrameSaysWhenAPressBeganAndEndedWithinItAndReplaysSo) {
    const Vector2 a(10, 20), b(30.5f, 40.25f);
    const struct {
        PointerState state;
        const char* line;
        Seen seen;
    } frames[] = {
        {{a, false, false}, "10 20 0", {false, false, false}},
        {{a, true, true}, "10 20 1", {true, true, false}},       // a press
        {{a, true, false}, "10 20 1", {true, false, false}},     // held
        {{b, false, true}, "30.5 40.25 2", {true, true, true}},  // let go, then a tap on b
        {{b, false, true}, "30.5 40.25 2", {true, true, true}},  // another tap
        {{b, true, false}, "30.5 40.25 1", {true, true, false}}, // a press a source did not mark
        {{b, true, true}, "30.5 40.25 3", {true, true, true}},   // let go and pressed again
        {{b, false, false}, "30.5 40.25 0", {false, false, true}},
    };
    std::vector<PointerState> states;
    std::vector<std::string> lines = {"liftshot-input 1"};
    std::vector<Seen> expected;
    for (const auto& f : frames) {
        states.push_back(f.state);
        lines.push_back(f.line);
        expected.push_back(f.seen);
    }
    const std::filesystem::path file = saves.Path() / "run.trace";
    auto recorder = std::make_unique<InputRecorder>();
    std::string error;
    ASSERT_TRUE(recorder->Open(file, &error)) << error;
    const std::vector<Seen> live =
        Play(std::make_unique<RecordingInputSource>(std::make_unique<ListSource>(states), std::move(recorder)),
             states.size());
    EXPECT_EQ(live, expected);
    EXPECT_EQ(Lines(file), lines);

    auto replay = std::make_unique<ReplayInputSource>();
    ASSERT_TRUE(replay->Load(file, &error)) << error;
    EXPECT_EQ(Play(std::move(replay), states.size()), expected) << "the replay sees what the run saw";
}

TEST_F(InputTraceTest, ATraceOfHeldAndUpOnlyReadsAsItAlwaysDid) {
    // As an earlier build wrote it: a window's quick tap was one held frame, then up.
    std::istringstream old("liftshot-input 1\n5 6 0\n5 6 1\n5 6 1\n5 6 0\n7 8 1\n7 8 0\n7 8 0\n");
    auto replay = std::make_unique<ReplayInputSource>();
    std::string error;
    ASSERT_TRUE(replay->Load(old, "old.trace", &error)) << error;
    ASSERT_EQ(replay->FrameCount(), 7u);
    const std::vector<Seen> expected = {{false, false, false}, {true, true, false},  {true, false, false},
                                        {false, false, true},  {true, true, false},  {false, false, true},
                                        {false, false, false}, {false, false, false}};
    EXPECT_EQ(Play(std::move(replay), expected.size()), expected);

    for (const char* bad : {"1 2 4", "1 2 -1", "1 2"}) {
        std::istringstream in(std::string("liftshot-input 1\n") + bad + "\n");
        ReplayInputSource r;
        EXPECT_FALSE(r.Load(in, "bad.trace", &error)) << bad;
        EXPECT_EQ(error, "bad.trace:2: expected \"x y held\" (held 0 to 3)") << bad;
    }
}
