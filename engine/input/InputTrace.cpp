/*
 * Turns pointer states into text lines and back, so that a run's input can be repeated. Recording
 * goes through a plain file descriptor: Open prepares the file and puts the header down, then each
 * Write appends one line, and the first failure is kept as text that stops later writes. Replay
 * parses the whole trace into memory in Load, and Poll then hands out one frame per call. HeldCode
 * and the decoding in Load are two halves of one format and must change together.
 */
#include "engine/input/InputTrace.h"

#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <istream>
#include <sstream>

namespace engine {
namespace {
constexpr const char* kHeader = "liftshot-input 1";
}

InputRecorder::~InputRecorder() {
    if (fd >= 0) ::close(fd);
}

bool InputRecorder::Open(const std::filesystem::path& file, std::string* error) {
    name = file.string();
    // O_NONBLOCK: a named pipe without a reader fails here (ENXIO) instead of waiting.
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st {};
    bool ok = fd >= 0 && ::fstat(fd, &st) == 0;
    // Truncated only now that it is known to be a file (a device is never cut).
    if (ok && S_ISREG(st.st_mode)) ok = ::ftruncate(fd, 0) == 0;
    // Back to blocking mode: on a full pipe a non-blocking write would fail with EAGAIN, which
    // WriteAll treats as a refusal.
    if (ok) ok = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
    if (ok) ok = WriteAll(std::string(kHeader) + "\n");
    if (!ok) {
        // errno is read before close, which may overwrite it.
        if (error) *error = "cannot write the input trace " + name + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    return ok;
}

bool InputRecorder::WriteAll(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so done advances by what was taken. Zero counts
        // as failure, or the loop could spin for ever.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

namespace {

// The held column: a frame's press shows only where the end states do not imply it.
int HeldCode(const PointerState& s, bool lastHeld) {
    if (!s.held) return s.pressed ? 2 : 0;
    // A press that begins a hold is written as 1, since the change from up to held already shows
    // it. Pressing, holding, then letting go and pressing again within one frame gives 1, 1, 3.
    return s.pressed && lastHeld ? 3 : 1;
}

} // namespace

bool InputRecorder::Write(const PointerState& s) {
    // A failed write may have left half a line behind, and a later frame would run on from it.
    if (fd < 0 || !error.empty()) return false;
    // Nine significant digits round-trip a float exactly, so a replay is bit-identical.
    std::ostringstream line;
    line.precision(9);
    line << s.position.x << ' ' << s.position.y << ' ' << HeldCode(s, lastHeld) << '\n';
    lastHeld = s.held;
    if (WriteAll(line.str())) return true;
    error = "cannot write the input trace " + name + ": " + std::strerror(errno ? errno : ENOSPC);
    return false;
}

void RecordingInputSource::Refused() {
    reported = true;
    Log::Error(recorder->Error() + "; the run stops");
    CoreContext::Current().Quit(1);
}

namespace {

enum class LineRead { Ok, End, TooLong };

// One line without its end, read a byte at a time so that a file without line ends
// (a device, a binary file) is refused after kMaxLineLength bytes instead of filling memory.
LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n') return LineRead::Ok;
        // Tested before the byte is added: a line of exactly 256 bytes passes, and a 257th byte
        // that is not a line end is refused.
        if (line.size() == ReplayInputSource::kMaxLineLength) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    // A last line without a line end still counts; only when no bytes are left is it the end.
    return line.empty() ? LineRead::End : LineRead::Ok;
}

std::string TooLong(const std::string& name, int lineNo) {
    return name + ":" + std::to_string(lineNo) + ": line longer than " +
           std::to_string(ReplayInputSource::kMaxLineLength) + " bytes: not an input trace";
}

} // namespace

bool ReplayInputSource::Load(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // A missing file passes this test and is reported by the failed open below.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (error) *error = "cannot read the input trace " + file.string() + ": not a regular file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the input trace " + file.string();
        return false;
    }
    return Load(in, file.string(), error);
}

bool ReplayInputSource::Load(std::istream& in, const std::string& name, std::string* error) {
    // Dropping the frames read so far means a refused trace never plays in part: Poll then gives a
    // released pointer.
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        frames.clear();
        return false;
    };
    std::string line;
    LineRead got = ReadLine(in, line);
    if (got == LineRead::TooLong) return fail(TooLong(name, 1));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (got == LineRead::End || line != kHeader)
        return fail(name + ":1: not an input trace (expected \"" + kHeader + "\")");
    frames.clear();
    int lineNo = 1;
    while ((got = ReadLine(in, line)) != LineRead::End) {
        ++lineNo;
        if (got == LineRead::TooLong) return fail(TooLong(name, lineNo));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines add no frame but are counted in lineNo, so messages match the file.
        if (line.empty()) continue;
        if (frames.size() == kMaxFrames)
            return fail(name + ":" + std::to_string(lineNo) + ": more than " + std::to_string(kMaxFrames) +
                        " frames");
        std::istringstream ls(line);
        PointerState s;
        int held = 0;
        if (!(ls >> s.position.x >> s.position.y >> held) || held < 0 || held > 3 || !std::isfinite(s.position.x) ||
            !std::isfinite(s.position.y))
            return fail(name + ":" + std::to_string(lineNo) + ": expected \"x y held\" (held 0 to 3)");
        // Code 1 replays with pressed false; codes 2 and 3 set it, and 3 sets both flags.
        s.held = held == 1 || held == 3;
        s.pressed = held >= 2;
        frames.push_back(s);
    }
    next = 0;
    return true;
}

PointerState ReplayInputSource::Poll() {
    if (next < frames.size()) return frames[next++];
    // The last position is kept so the pointer does not jump: after a final "10 20 1" it stays at
    // 10, 20, no longer held.
    PointerState released = frames.empty() ? PointerState{} : frames.back();
    released.held = released.pressed = false;
    return released;
}

} // namespace engine
