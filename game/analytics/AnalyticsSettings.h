// The analytics SDKs' own settings, read once from "settings.json" in the save folder
// (and the environment): the attribution developer key and a switch that makes the
// social SDK's initialisation fail, for tests and for trying the game offline.
#pragma once

#include "game/core/Singleton.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game {

class AnalyticsSettings : public Singleton<AnalyticsSettings> {
public:
    /// Name of the settings file inside the save folder.
    static constexpr const char* FILE_NAME = "settings.json";
    /// Environment variable that overrides the file's developer key.
    static constexpr const char* DEV_KEY_ENV = "LIFTSHOT_ATTRIBUTION_DEV_KEY";

    /// Reads the settings of the current runtime's save folder (constructor of the singleton).
    AnalyticsSettings();

    /// Reads `folder`/settings.json and the environment. A missing file gives the defaults
    /// silently; an unreadable or malformed one logs one error line and gives the defaults.
    /// Never writes the file. Never logs the developer key.
    static AnalyticsSettings Read(const std::filesystem::path& folder);

    /// The attribution SDK's developer key ("attributionDevKey"), none when not set.
    std::optional<std::string> attributionDevKey;
    /// "socialSdkInitFails": the social SDK reports itself not initialised after its callback.
    bool socialSdkInitFails = false;

private:
    struct NoRead {};
    explicit AnalyticsSettings(NoRead) {}
    void ReadFile(const std::filesystem::path& file);
};

} // namespace game
