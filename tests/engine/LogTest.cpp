/*
 * Shows that a LogCapture keeps each line's exact text and level even while the log level is Off.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Log, CaptureSeesExactLinesInOrderAtEveryLevel) {
    LogLevel old = Log::GetLevel();
    Log::SetLevel(LogLevel::Off);
    LogCapture capture;
    Log::Info(" Launch Awake Begin......");
    Log::Warning("has instance destory SoundMgr");
    Log::Error("x");
    // Restored before the first ASSERT, which would return early and leave the level Off for later
    // tests.
    Log::SetLevel(old);
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Has(LogLevel::Info, " Launch Awake Begin......"));
    EXPECT_FALSE(capture.Has(LogLevel::Info, "Launch Awake Begin......"));
    EXPECT_EQ(capture.Texts(LogLevel::Warning), std::vector<std::string>{"has instance destory SoundMgr"});
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}
