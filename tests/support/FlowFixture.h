// Game-flow tests: the window fixture plus level scenes "Level1" to "Level3" (each with
// a marker object named after it), a recorder of the LoadingProgress and OnGameStart
// messages, and helpers over the save store and the states.
#pragma once

#include "support/WindowFixture.h"

#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/CoDelegator.h"
#include "game/core/GameStateMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/Send.h"

#include <vector>

namespace testsupport {

class FlowFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The routine host lives on the start-up object in the game, which survives loads.
        engine::SceneManager::DontDestroyOnLoad(game::CoDelegator::Instance().gameObject());
        for (int level = 1; level <= 3; ++level) {
            const std::string name = "Level" + std::to_string(level);
            assets.Write("Scenes/" + name + ".json",
                         R"({"kind": "scene", "roots": [{"name": ")" + name + R"("}]})");
        }
        Progress().clear();
        GameStarts() = 0;
        game::Send::RegisterMsg(game::Subscribe<game::SendType::LoadingProgress>(&RecordProgress));
        game::Send::RegisterMsg(game::Subscribe<game::SendType::OnGameStart>(&CountGameStart));
    }

    static std::vector<float>& Progress() {
        static std::vector<float> values;
        return values;
    }
    static int& GameStarts() {
        static int count = 0;
        return count;
    }

    engine::KeyValueStore& Store() { return rt().Store(); }
    game::GameState State() { return game::GameStateMgr::Instance().curState; }
    std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }
    /// The start-up order: state Loading, then the level manager loads the stored level.
    void StartUpLevels() {
        game::GameStateMgr::Instance().SwitchState(game::GameState::Loading);
        game::LevelMgr::Instance().Init();
    }
    /// Steps frames until the state is `state` (at most `maxFrames`); true when reached.
    bool StepUntilState(game::GameState state, int maxFrames = 120) {
        for (int i = 0; i < maxFrames && State() != state; ++i)
            StepFrames(1);
        return State() == state;
    }

private:
    static void RecordProgress(const game::MsgOf<game::SendType::LoadingProgress>& msg) {
        Progress().push_back(msg.progress);
    }
    static void CountGameStart() { ++GameStarts(); }
};

} // namespace testsupport
