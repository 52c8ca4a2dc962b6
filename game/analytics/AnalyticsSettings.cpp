/*
 * Layers the settings: member defaults first, then the JSON file, then the environment, each later
 * source overriding the earlier. The public constructor delegates to Read with the current save
 * folder, and Read has ReadFile fill in the keys it finds.
 */
#include "game/analytics/AnalyticsSettings.h"

#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {

namespace {
std::filesystem::path CurrentSaveDir() {
    engine::CoreContext* rt = engine::CoreContext::TryCurrent();
    return rt != nullptr ? rt->options.saveDir : std::filesystem::path();
}
} // namespace

AnalyticsSettings::AnalyticsSettings() : AnalyticsSettings(Read(CurrentSaveDir())) {}

AnalyticsSettings AnalyticsSettings::Read(const std::filesystem::path& folder) {
    // The NoRead constructor is needed here: the default one calls Read and would recurse without
    // end.
    AnalyticsSettings settings{NoRead{}};
    if (!folder.empty()) settings.ReadFile(folder / FILE_NAME);
    // Checked even when there is no folder. An empty variable counts as unset, so it does not wipe
    // the file's key.
    if (const char* env = std::getenv(DEV_KEY_ENV); env != nullptr && *env != '\0')
        settings.attributionDevKey = env;
    return settings;
}

void AnalyticsSettings::ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The file's text is never echoed: it holds the developer key.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    // With exceptions off, a parse error gives a discarded value. Valid JSON such as [1] is
    // refused too, since the lookups below need an object.
    if (!in.is_open() || doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Analytics settings: " + file.string() +
                           " is not a readable JSON object; using the defaults");
        return;
    }
    // Keys are judged separately: {"attributionDevKey": 5, "socialSdkInitFails": true} logs one
    // error, leaves the key unset and still turns the switch on.
    if (auto it = doc.find("attributionDevKey"); it != doc.end()) {
        if (it->is_string())
            attributionDevKey = it->get<std::string>();
        else
            engine::Log::Error("Analytics settings: \"attributionDevKey\" in " + file.string() +
                               " is not a text; ignored");
    }
    if (auto it = doc.find("socialSdkInitFails"); it != doc.end()) {
        if (it->is_boolean())
            socialSdkInitFails = it->get<bool>();
        else
            engine::Log::Error("Analytics settings: \"socialSdkInitFails\" in " + file.string() +
                               " is not true or false; ignored");
    }
}

} // namespace game
