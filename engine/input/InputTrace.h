// Input traces: one pointer state per frame, written by --record and read by --replay.
// Text format: a header line "liftshot-input 1", then one line per frame "x y held", where
// held is 0 (up), 1 (held as the frame ends), 2 (pressed and released within the frame) or
// 3 (let go and pressed again within the frame, held as it ends). Traces written before
// the last two existed hold only 0 and 1 and read the same as ever.
#pragma once

#include "engine/input/Input.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

/// Appends each frame's pointer state to a file as it happens.
class InputRecorder {
public:
    /// False (with a message) when the file cannot be created.
    bool Open(const std::filesystem::path& file, std::string* error);
    void Write(const PointerState& s);

private:
    std::ofstream out;
    bool lastHeld = false; // a press after a held frame is a new one only when the line says so
};

/// Plays a recorded trace back; after its last frame the pointer is released.
class ReplayInputSource : public InputSource {
public:
    /// Lines longer than this are refused: a trace line is a few dozen bytes.
    static constexpr size_t kMaxLineLength = 256;
    /// Ten hours of frames at 60 per second.
    static constexpr size_t kMaxFrames = 10 * 3600 * 60;

    /// False (with a message naming file and line) when the trace cannot be read.
    bool Load(const std::filesystem::path& file, std::string* error);
    /// The same from a stream; `name` stands for the file in messages.
    bool Load(std::istream& in, const std::string& name, std::string* error);
    PointerState Poll() override;
    size_t FrameCount() const { return frames.size(); }
    bool Finished() const { return next >= frames.size(); }

private:
    std::vector<PointerState> frames;
    size_t next = 0;
};

/// Wraps a source and records what it gives.
class RecordingInputSource : public InputSource {
public:
    RecordingInputSource(std::unique_ptr<InputSource> inner, std::unique_ptr<InputRecorder> recorder)
        : inner(std::move(inner)), recorder(std::move(recorder)) {}
    PointerState Poll() override {
        PointerState s = inner->Poll();
        recorder->Write(s);
        return s;
    }
    InputSource& Inner() { return *inner; }

private:
    std::unique_ptr<InputSource> inner;
    std::unique_ptr<InputRecorder> recorder;
};

} // namespace engine
