// Relay of the game's events to the install-attribution SDK. Events go straight to the
// SDK; their parameter travels as text, and an event without one carries a single entry
// whose key and value are both empty.
#pragma once

#include "game/analytics/AttributionSdk.h"
#include "game/core/Singleton.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

class AttributionMgr : public Singleton<AttributionMgr> {
public:
    void Init();
    /// Initialises the SDK with the developer key of the settings and no conversion-data
    /// listener, then starts it.
    void InitData();
    void InitMsg() {}
    void ClearMsg() {}
    void Clear() {}
    void StartBattle() {}

    /// Sends `eventName` with `param` -> the text of `obj` (a number's decimal text, a
    /// text as it is) when both are present (a null `obj` counts as absent); otherwise
    /// without parameters.
    void Log_Event(const std::string& eventName, const std::optional<nlohmann::json>& obj,
                   const std::optional<std::string>& param);
    void Log_Event(const std::string& eventName, const AttributionParams& value);
    /// No parameters (none) become one entry "" -> "".
    void TrackEvent(const std::string& eventName, const std::optional<AttributionParams>& eventParam);

    /// Text form of an event parameter value.
    static std::string ValueText(const nlohmann::json& value);
};

} // namespace game
