// A headless engine with a fresh save folder, no singletons left from earlier tests,
// no developer key in the environment, and a reader for the analytics journal.
#pragma once

#include "game/analytics/AnalyticsJournal.h"
#include "game/core/ISingleton.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

class AnalyticsFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        SingletonRegistry::ResetAllForTests();
        unsetenv("LIFTSHOT_ATTRIBUTION_DEV_KEY");
        EngineFixture::SetUp();
    }
    void TearDown() override {
        SingletonRegistry::ResetAllForTests();
        unsetenv("LIFTSHOT_ATTRIBUTION_DEV_KEY");
        EngineFixture::TearDown();
    }

    std::string JournalText() const {
        std::ifstream in(saves.Path() / AnalyticsJournal::FILE_NAME, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    /// Every journal line, parsed.
    std::vector<nlohmann::json> Journal() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(saves.Path() / AnalyticsJournal::FILE_NAME);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    /// "sdk call event params" of each journal line (params as JSON text, absent: "-").
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const auto& j : Journal()) {
            std::string s = j["sdk"].get<std::string>() + " " + j["call"].get<std::string>();
            if (j.contains("event")) s += " " + j["event"].get<std::string>();
            s += " " + (j.contains("params") ? j["params"].dump() : std::string("-"));
            out.push_back(s);
        }
        return out;
    }
};

} // namespace game
