// The engine test fixture: a headless engine over a fresh asset folder (tests write
// the content they need into it) with a log capture. Steps fixed frames.
#pragma once

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

/// Minimal project settings: the standard tags plus the game's, layer 7 "Enemy".
inline const char* kFixtureProjectSettings = R"({
  "tags": ["Untagged", "MainCamera", "Player", "Enemy", "End", "Trap", "Decorate", "Balloon", "Bullt", "Brige"],
  "layers": {"0": "Default", "5": "UI", "7": "Enemy", "8": "Obstacle", "9": "Trap"}
})";

class EngineFixture : public ::testing::Test {
public:
    engine::Runtime& rt() { return eng->runtime(); }
    void StepFrames(int n) { eng->StepFrames(n); }
    void StepSeconds(float s) { eng->StepSeconds(s); }

protected:
    /// Override to change options before the engine is built.
    virtual void Configure(engine::EngineOptions& /*options*/) {}

    void SetUp() override {
        assets.Write("ProjectSettings.json", kFixtureProjectSettings);
        engine::EngineOptions o;
        o.headless = true;
        o.assetRoot = assets.Path();
        o.saveDir = saves.Path();
        o.inMemoryStore = true;
        o.logLevel = ""; // keep the level the test runner chose
        Configure(o);
        eng = std::make_unique<engine::Engine>(o);
        ASSERT_TRUE(eng->Ok()) << eng->Error();
    }
    void TearDown() override { eng.reset(); }

    TempDir assets;
    TempDir saves;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> eng;
};

} // namespace testsupport
