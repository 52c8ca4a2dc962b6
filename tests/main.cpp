// Test entry point: quiet log by default (captures still see every line);
// LIFTSHOT_TEST_LOG=info shows the log while debugging a test.
#include "engine/log/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::LogLevel level = engine::LogLevel::Off;
    if (const char* env = std::getenv("LIFTSHOT_TEST_LOG")) engine::Log::ParseLevel(env, level);
    engine::Log::SetLevel(level);
    return RUN_ALL_TESTS();
}
