#include "engine/input/InputTrace.h"

#include <sstream>

namespace engine {
namespace {
constexpr const char* kHeader = "liftshot-input 1";
}

bool InputRecorder::Open(const std::filesystem::path& file, std::string* error) {
    out.open(file, std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot write the input trace " + file.string();
        return false;
    }
    out << kHeader << '\n';
    out.flush();
    return true;
}

void InputRecorder::Write(const PointerState& s) {
    // Nine significant digits round-trip a float exactly, so a replay is bit-identical.
    out.precision(9);
    out << s.position.x << ' ' << s.position.y << ' ' << (s.held ? 1 : 0) << '\n';
    out.flush();
}

bool ReplayInputSource::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot read the input trace " + file.string();
        return false;
    }
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        if (error) *error = file.string() + ":1: not an input trace (expected \"" + kHeader + "\")";
        return false;
    }
    frames.clear();
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream ls(line);
        PointerState s;
        int held = 0;
        if (!(ls >> s.position.x >> s.position.y >> held) || (held != 0 && held != 1)) {
            if (error) *error = file.string() + ":" + std::to_string(lineNo) + ": expected \"x y held\"";
            return false;
        }
        s.held = held == 1;
        frames.push_back(s);
    }
    next = 0;
    return true;
}

PointerState ReplayInputSource::Poll() {
    if (next < frames.size()) return frames[next++];
    PointerState released = frames.empty() ? PointerState{} : frames.back();
    released.held = false;
    return released;
}

} // namespace engine
