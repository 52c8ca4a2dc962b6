/*
 * Checks and stores the developer key at initialisation, and turns the start and each event into
 * journal lines. StartSdk and SendEvent do not look at the stored key or its validity, so
 * recording does not depend on InitSdk's outcome.
 */
#include "game/analytics/AttributionSdk.h"

#include "engine/log/Log.h"
#include "game/analytics/AnalyticsJournal.h"

#include <algorithm>

namespace game {

bool AttributionSdk::IsWellFormedDevKey(std::string_view key) {
    auto alnum = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    return key.size() == DEV_KEY_LENGTH && std::all_of(key.begin(), key.end(), alnum);
}

void AttributionSdk::InitSdk(const std::optional<std::string>& key, ConversionDataListener listener) {
    devKey = key.value_or("");
    // The presence test must come first, because an empty optional may not be dereferenced.
    devKeyValid = key && IsWellFormedDevKey(*key);
    conversionListener = std::move(listener);
    // An empty key would also fail the length check, but is reported as not set; a key of 21
    // letters is reported as malformed.
    if (!key || key->empty())
        engine::Log::Warning("AttributionSdk: no developer key is set (\"attributionDevKey\" in "
                             "settings.json or LIFTSHOT_ATTRIBUTION_DEV_KEY); events are recorded "
                             "without one");
    else if (!devKeyValid)
        engine::Log::Warning("AttributionSdk: the developer key is malformed (expected 22 letters or "
                             "digits); events are recorded without one");
}

void AttributionSdk::StartSdk() {
    AnalyticsJournal::Instance().Append(NAME, "Start", "", nullptr);
}

void AttributionSdk::SendEvent(std::string_view eventName, const AttributionParams& values) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The map is walked in name order, so parameters are written sorted by name. With no entries,
    // "params" is still written, as {}.
    for (const auto& [name, value] : values)
        params[name] = value;
    AnalyticsJournal::Instance().Append(NAME, "SendEvent", eventName, {{"params", params}});
}

} // namespace game
