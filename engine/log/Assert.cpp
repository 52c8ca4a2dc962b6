/*
 * Reports a failed check on stderr and ends the program; the flush comes first because abort need
 * not flush open streams.
 */
#include "engine/log/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* condition, const std::string& message, const char* file, int line) {
    std::fprintf(stderr, "Engine assertion failed: %s (%s at %s:%d)\n", message.c_str(), condition, file,
                 line);
    std::fflush(stderr);
    std::abort();
}

} // namespace engine::detail
