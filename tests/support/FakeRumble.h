// A rumble device that records what it was asked to play.
#pragma once

#include "engine/app/Runtime.h"
#include "engine/platform/Rumble.h"

#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

class FakeRumble : public engine::RumbleDevice {
public:
    bool Play(float strength, uint32_t ms) override {
        plays->emplace_back(strength, ms);
        return true;
    }
    /// Shared with the test, which keeps it after the runtime owns the device.
    std::shared_ptr<std::vector<std::pair<float, uint32_t>>> plays =
        std::make_shared<std::vector<std::pair<float, uint32_t>>>();

    /// Gives the current runtime a fake device; returns its record of plays.
    static std::shared_ptr<std::vector<std::pair<float, uint32_t>>> Install() {
        auto device = std::make_unique<FakeRumble>();
        auto record = device->plays;
        engine::Runtime::Current().GetOrAdd<engine::Rumble>().SetDevice(std::move(device));
        return record;
    }
};

} // namespace testsupport
