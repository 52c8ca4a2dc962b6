// The game test fixture: the engine fixture (headless engine, fresh asset and save
// folders, in-memory save store, log capture) with the game's component types
// registered and no game singleton left over from another test.
#pragma once

#include "game/core/ISingleton.h"
#include "game/startup/GameComponents.h"
#include "game/startup/GameFlow.h"
#include "support/EngineFixture.h"

namespace testsupport {

class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        game::SingletonRegistry::ResetAllForTests();
        EngineFixture::SetUp();
        game::RegisterGameComponents();
        game::GameFlow::Wire();
    }
    // The engine goes first: components it destroys may still reach managers.
    void TearDown() override {
        EngineFixture::TearDown();
        game::SingletonRegistry::ResetAllForTests();
    }
};

} // namespace testsupport
