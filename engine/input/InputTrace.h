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
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// False (with a message) when the file cannot be created or take the header. Never
    /// blocks: a named pipe nobody reads is refused at once.
    bool Open(const std::filesystem::path& file, std::string* error);
    /// Appends one frame; false, with the reason in Error(), when the file refused it (a
    /// full disk). Once refused, later frames are not written.
    bool Write(const PointerState& s);
    const std::string& Error() const { return error; }

private:
    bool WriteAll(const std::string& text);
    int fd = -1;
    std::string name;
    std::string error;
    bool lastHeld = false; // a press after a held frame is a new one only when the line says so
};

/// Plays a recorded trace back; after its last frame the pointer is released.
class ReplayInputSource : public InputSource {
public:
    /// Lines longer than this are refused: a trace line is a few dozen bytes.
    static constexpr size_t kMaxLineLength = 256;
    /// Ten hours of frames at 60 per second.
    static constexpr size_t kMaxFrames = 10 * 3600 * 60;

    /// False (with a message naming file and line) when the trace cannot be read. Only a
    /// regular file is read: a named pipe or a device could block the start for ever.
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
        if (!recorder->Write(s) && !reported) Refused();
        return s;
    }
    InputSource& Inner() { return *inner; }

private:
    // A trace that lost a frame cannot replay the run: the run ends with an error line.
    void Refused();
    std::unique_ptr<InputSource> inner;
    std::unique_ptr<InputRecorder> recorder;
    bool reported = false;
};

} // namespace engine
