// A test fixture drawn in a real window (Xvfb under ./test): wraps another fixture,
// opens the window at a given size, skips the test where there is no display, captures a
// frame (also written as a PNG to LIFTSHOT_SHOT_DIR when that is set) and reads its pixels.
#pragma once

#include "engine/app/Engine.h"
#include "engine/platform/Display.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

struct Pixel {
    int r, g, b;
};

template <class Base, int Width, int Height>
class Windowed : public Base {
protected:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;

    void Configure(engine::EngineOptions& o) override {
        Base::Configure(o);
        o.headless = false;
        o.width = kWidth;
        o.height = kHeight;
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run the suite through ./test, under Xvfb)";
        Base::SetUp();
        // Windowed tests share one display: another test's window taking the focus does not pause this one.
        engine::Runtime::Current().GetOrAdd<engine::Display>().followWindowFocus = false;
    }
    /// Renders one frame and keeps its pixels; `shotName` names the PNG kept on request.
    void Capture(const char* shotName = nullptr) {
        engine::Renderer& r = engine::Renderer::Current();
        r.CaptureNextFrame();
        this->StepFrames(1);
        ASSERT_EQ(r.CapturedWidth(), kWidth);
        ASSERT_EQ(r.CapturedHeight(), kHeight);
        const char* dir = std::getenv("LIFTSHOT_SHOT_DIR");
        if (dir && shotName) {
            std::string why;
            r.WriteCapture(std::filesystem::path(dir) / shotName, &why);
        }
    }
    /// A pixel of the last capture by screen coordinates (origin bottom-left, as the engine counts).
    Pixel At(int x, int y) const {
        const auto& px = engine::Renderer::Current().CapturedPixels();
        const size_t i = (size_t(kHeight - 1 - y) * kWidth + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
};

} // namespace testsupport
