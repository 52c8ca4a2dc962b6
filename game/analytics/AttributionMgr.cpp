/*
 * Turns game events into name-to-text maps and passes them on to AttributionSdk at once, with no
 * queue. Both Log_Event overloads end in TrackEvent, which makes the SendEvent call.
 */
#include "game/analytics/AttributionMgr.h"

#include "game/analytics/AnalyticsSettings.h"

namespace game {

void AttributionMgr::Init() {
    InitData();
}

void AttributionMgr::InitData() {
    AttributionSdk& sdk = AttributionSdk::Instance();
    sdk.InitSdk(AnalyticsSettings::Instance().attributionDevKey, nullptr);
    sdk.StartSdk();
}

std::string AttributionMgr::ValueText(const nlohmann::json& value) {
    // dump would wrap a string in quotes, so strings skip it; the number 5 becomes the text 5.
    if (value.is_string()) return value.get<std::string>();
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AttributionMgr::Log_Event(const std::string& eventName, const std::optional<nlohmann::json>& obj,
                               const std::optional<std::string>& param) {
    // An event name is still sent when half of the pair is missing; 5 with "level" gives "level"
    // -> "5".
    if (!obj || obj->is_null() || !param) {
        TrackEvent(eventName, std::nullopt);
        return;
    }
    TrackEvent(eventName, AttributionParams{{*param, ValueText(*obj)}});
}

void AttributionMgr::Log_Event(const std::string& eventName, const AttributionParams& value) {
    TrackEvent(eventName, value);
}

void AttributionMgr::TrackEvent(const std::string& eventName,
                                const std::optional<AttributionParams>& eventParam) {
    // Only an absent map gets the placeholder entry; an empty map is passed on empty.
    AttributionSdk::Instance().SendEvent(eventName, eventParam.value_or(AttributionParams{{"", ""}}));
}

} // namespace game
