// Test entry point: quiet log by default (captures still see every line);
// LIFTSHOT_TEST_LOG=info shows the log while debugging a test.
#include "engine/log/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The leak checker's own record of dynamic thread-local blocks goes wrong for the software GL
// driver's libraries (loaded with the first window): it notes a block at a small bogus
// address, and the check at exit then faults reading it ("Tracer caught signal 11"), failing
// a test that passed. Whether it happens depends on the build's layout. Without that record
// the checker still scans every thread's static block and the heap, where the dynamic blocks
// are allocated.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::LogLevel level = engine::LogLevel::Off;
    if (const char* env = std::getenv("LIFTSHOT_TEST_LOG")) engine::Log::ParseLevel(env, level);
    engine::Log::SetLevel(level);
    return RUN_ALL_TESTS();
}
