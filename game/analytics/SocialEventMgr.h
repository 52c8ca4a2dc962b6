// Relay of the game's events to the social SDK. Until the SDK has finished its
// initialisation, events are held in memory and replayed once it has: every event
// without parameters first, then every event with parameters, each in arrival order.
#pragma once

#include "game/analytics/SocialSdk.h"
#include "game/core/Singleton.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class SocialEventMgr : public Singleton<SocialEventMgr> {
public:
    /// Activates the app when the SDK is already up; otherwise asks it to initialise.
    void Init();
    /// The SDK's initialisation-complete callback: activation and replay, or an error line.
    void InitCallback();
    /// The SDK's app-hidden callback: time scale 1 when the game is shown, 0 when hidden.
    void OnHideApp(bool isGameShown);

    /// Sends `eventName` with `param` -> `obj` when both are present (a null `obj` counts
    /// as absent), otherwise without parameters.
    void Log_Social_Event(const std::string& eventName, const std::optional<nlohmann::json>& obj,
                          const std::optional<std::string>& param);
    /// Logs the event when the SDK is initialised, otherwise queues it.
    void TrackEvent(const std::string& eventName, const std::optional<SocialParams>& eventParam);
    /// Replays the queues: parameterless events first, then the others; both end empty.
    void TrackStoredEvent();

    /// Events without parameters that arrived before the SDK was initialised.
    std::vector<std::string> storedEvent;
    /// Events with parameters that arrived before the SDK was initialised.
    std::vector<std::pair<std::string, SocialParams>> storedComplexEvent;
};

} // namespace game
