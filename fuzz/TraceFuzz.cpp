// Fuzz entry over the input trace reader (--replay): any bytes must give a trace or a
// message naming the line, never a crash, a hang or a frame that is not a pointer state.
// Built with libFuzzer by scripts/fuzz, and with a replay main over fuzz/corpus/trace.
#include "engine/input/InputTrace.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    engine::ReplayInputSource replay;
    std::string error;
    const bool ok = replay.Load(in, "fuzz.trace", &error);
    if (ok == !error.empty() || replay.FrameCount() > engine::ReplayInputSource::kMaxFrames) {
        std::fprintf(stderr, "trace invariant broken: ok=%d error=%s\n", ok, error.c_str());
        std::abort();
    }
    for (size_t i = 0; i <= replay.FrameCount(); ++i) {
        const engine::PointerState s = replay.Poll();
        if (!std::isfinite(s.position.x) || !std::isfinite(s.position.y)) std::abort();
    }
    if (!replay.Finished() || replay.Poll().held) std::abort(); // past its end the pointer is up
    return 0;
}
