// The shipped game in-process: an engine over the real app package (a fresh save folder
// per test), the game's components, a play session (the autoplay bot when asked) and the
// start scene, stepped at fixed 1/60 s frames.
#pragma once

#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/autoplay/LevelReport.h"
#include "game/autoplay/PlaySession.h"
#include "game/core/GameStateMgr.h"
#include "game/core/ISingleton.h"
#include "game/screens/GameOverWindow.h"
#include "game/startup/GameComponents.h"
#include "game/startup/GameFlow.h"
#include "support/TempDir.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace e2e {

class PlayFixture : public ::testing::Test {
protected:
    void TearDown() override {
        session.reset();
        eng.reset();
        game::SingletonRegistry::ResetAllForTests();
        if (out) std::fclose(out);
    }

    /// Builds the run; `configure` may change the options first.
    void Start(bool autoplay, const std::function<void(engine::EngineOptions&)>& configure = {}) {
        game::SingletonRegistry::ResetAllForTests();
        engine::EngineOptions o;
        o.headless = true;
        o.assetRoot = LIFTSHOT_ASSET_DIR;
        o.saveDir = saves.Path();
        o.logLevel = "";
        o.autoplay = autoplay;
        o.seed = 1;
        if (configure) configure(o);
        options = o;
        eng = std::make_unique<engine::Engine>(game::PlaySession::EngineOptionsFor(o));
        ASSERT_TRUE(eng->Ok()) << eng->Error();
        game::RegisterGameComponents();
        game::GameFlow::Wire();
        out = std::tmpfile();
        session = std::make_unique<game::PlaySession>(*eng, o, out);
        ASSERT_TRUE(session->Ok()) << session->Error();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Start"));
    }

    game::GameState State() const { return game::GameStateMgr::Instance().curState; }
    engine::KeyValueStore& Store() { return eng->runtime().Store(); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            eng->StepFrame();
    }

    /// Ends the level as won or lost the way the game does (the window learns the result,
    /// then the state opens it) and lets its open animation finish.
    game::GameOverWindow* ShowGameOver(bool won) {
        game::GameFlow::ShowResult(won);
        game::GameStateMgr::Instance().SwitchState(game::GameState::GameOver);
        Steps(40);
        return game::GameOverWindow::Instance();
    }

    /// Steps until `done` holds (checked before each frame); false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            eng->StepFrame();
        }
        return done();
    }

    /// The report's lines so far.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        std::fflush(out);
        std::rewind(out);
        char buf[256];
        while (std::fgets(buf, sizeof buf, out)) {
            std::string s(buf);
            if (!s.empty() && s.back() == '\n') s.pop_back();
            lines.push_back(s);
        }
        std::fseek(out, 0, SEEK_END);
        return lines;
    }

    testsupport::TempDir saves;
    engine::LogCapture log;
    engine::EngineOptions options;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<game::PlaySession> session;
    std::FILE* out = nullptr;
};

} // namespace e2e
