// The browser build plays the same game as the desktop: run headless under node (scripts/web-node,
// the build scripts/web makes), the bot prints the desktop's level lines and frame count for a
// seed and records the desktop's trace frame for frame, and a trace recorded on the desktop
// replays in the browser build to the desktop's lines. Skipped, with the reason, where the
// browser build has not been made.
#include "BinaryRun.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

std::string FrameLine(const std::vector<std::string>& err) {
    for (const std::string& line : err)
        if (line.find("Stopped after ") != std::string::npos) return line;
    return "";
}

class WebBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(LIFTSHOT_WEB_DIR) / "liftshot.js"))
            GTEST_SKIP() << LIFTSHOT_WEB_DIR << "/liftshot.js is missing: scripts/web builds the browser version";
    }

    /// The bot through three levels of seed 1, its trace recorded to `trace`.
    static std::vector<std::string> Bot(const testsupport::TempDir& dir, const std::string& save,
                                        const std::string& trace) {
        return {"--headless", "--autoplay", "--levels", "3", "--seed", "1", "--save-dir", (dir.Path() / save).string(),
                "--record", trace};
    }

    static e2e::BinaryRun Web(const std::vector<std::string>& args) {
        return e2e::BinaryRun::OfProgram(LIFTSHOT_WEB_NODE, args);
    }
};

TEST_F(WebBuildTest, TheBotPlaysTheDesktopsGameForASeed) {
    testsupport::TempDir dir;
    const std::string desktopTrace = (dir.Path() / "desktop.trace").string();
    const std::string webTrace = (dir.Path() / "web.trace").string();
    const e2e::BinaryRun desktop = e2e::BinaryRun::Of(Bot(dir, "a", desktopTrace));
    const e2e::BinaryRun web = Web(Bot(dir, "b", webTrace));
    ASSERT_EQ(desktop.exitCode, 0);
    ASSERT_EQ(desktop.out.size(), 3u);
    EXPECT_EQ(web.exitCode, 0);
    EXPECT_EQ(web.out, desktop.out);
    EXPECT_NE(FrameLine(desktop.err), "");
    EXPECT_EQ(FrameLine(web.err), FrameLine(desktop.err));
    // Frame for frame: the bot put the pointer on the same pixels, so the same game was seen.
    const std::vector<std::string> desktopFrames = e2e::BinaryRun::ReadLines(desktopTrace);
    const std::vector<std::string> webFrames = e2e::BinaryRun::ReadLines(webTrace);
    ASSERT_EQ(webFrames.size(), desktopFrames.size());
    for (size_t i = 0; i < desktopFrames.size(); ++i)
        ASSERT_EQ(webFrames[i], desktopFrames[i]) << "the traces part at line " << i + 1;
}

TEST_F(WebBuildTest, ADesktopTraceReplaysToTheSameLines) {
    testsupport::TempDir dir;
    const std::string trace = (dir.Path() / "desktop.trace").string();
    const e2e::BinaryRun desktop = e2e::BinaryRun::Of(Bot(dir, "a", trace));
    ASSERT_EQ(desktop.exitCode, 0);
    const e2e::BinaryRun replayed = Web({"--headless", "--replay", trace, "--levels", "3", "--seed", "1",
                                        "--save-dir", (dir.Path() / "b").string()});
    EXPECT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.out, desktop.out);
    EXPECT_EQ(FrameLine(replayed.err), FrameLine(desktop.err));
}

} // namespace
