#include "game/analytics/SocialEventMgr.h"

#include "engine/log/Log.h"
#include "game/core/PauseMgr.h"

namespace game {

void SocialEventMgr::Init() {
    SocialSdk& sdk = SocialSdk::Instance();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    sdk.Init([] { SocialEventMgr::Instance().InitCallback(); },
             [](bool isGameShown) { SocialEventMgr::Instance().OnHideApp(isGameShown); });
}

void SocialEventMgr::InitCallback() {
    SocialSdk& sdk = SocialSdk::Instance();
    if (!sdk.IsInitialized()) {
        engine::Log::Error("Failed to initialise the social SDK (SocialSdk); its events stay queued");
        return;
    }
    sdk.ActivateApp();
    TrackStoredEvent();
}

void SocialEventMgr::OnHideApp(bool isGameShown) {
    // One reason among the others: showing the app again resumes only a game nothing else holds.
    PauseMgr::Instance().SetShown(PauseReason::AppHidden, isGameShown);
}

void SocialEventMgr::Log_Social_Event(const std::string& eventName, const std::optional<nlohmann::json>& obj,
                                      const std::optional<std::string>& param) {
    std::optional<SocialParams> parameters;
    if (obj && !obj->is_null() && param) parameters = SocialParams{{*param, *obj}};
    Instance().TrackEvent(eventName, parameters);
}

void SocialEventMgr::TrackEvent(const std::string& eventName, const std::optional<SocialParams>& eventParam) {
    SocialSdk& sdk = SocialSdk::Instance();
    if (sdk.IsInitialized()) {
        sdk.LogAppEvent(eventName, std::nullopt, eventParam);
        return;
    }
    if (eventParam)
        storedComplexEvent.emplace_back(eventName, *eventParam);
    else
        storedEvent.push_back(eventName);
}

void SocialEventMgr::TrackStoredEvent() {
    // Taken out before the replay: an event queued again during it (the SDK gone back
    // to uninitialised) stays queued instead of being appended to the list being walked.
    std::vector<std::string> plain = std::move(storedEvent);
    storedEvent.clear();
    for (const std::string& name : plain)
        TrackEvent(name, std::nullopt);
    std::vector<std::pair<std::string, SocialParams>> complex = std::move(storedComplexEvent);
    storedComplexEvent.clear();
    for (const auto& [name, parameters] : complex)
        TrackEvent(name, parameters);
}

} // namespace game
