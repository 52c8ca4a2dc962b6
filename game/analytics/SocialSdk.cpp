/*
 * Completes initialisation on a later frame than the request and journals calls once it has
 * succeeded. Init stores the callbacks and the current frame, OnFrame settles the result and runs
 * the completion callback, and ActivateApp and LogAppEvent are refused until then. The hide
 * callback does not depend on that result.
 */
#include "game/analytics/SocialSdk.h"

#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"
#include "game/analytics/AnalyticsJournal.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/analytics/SocialSdkFrameHook.h"

namespace game {

void SocialSdk::Init(InitCallback onInitComplete, HideCallback onHideApp) {
    // Both callbacks are stored before the engine check, so NotifyGameShown can reach its callback
    // even when initialisation cannot complete.
    initCallback = std::move(onInitComplete);
    hideCallback = std::move(onHideApp);
    engine::CoreContext* rt = engine::CoreContext::TryCurrent();
    if (rt == nullptr) {
        engine::Log::Error("SocialSdk: no running engine; the initialisation cannot complete");
        return;
    }
    rt->GetOrAdd<SocialSdkFrameHook>();
    initPending = true;
    initRequestFrame = rt->time.frameCount;
}

void SocialSdk::OnFrame(int frameCount) {
    // A request made in frame 10 ignores OnFrame(10) and completes at OnFrame(11), so the callback
    // does not run inside the requesting frame.
    if (!initPending || frameCount <= initRequestFrame) return;
    initPending = false;
    // Set before the callback runs, since a callback that calls ActivateApp would otherwise be
    // refused. The callback runs after a failure too and has to ask IsInitialized.
    initialized = !AnalyticsSettings::Instance().socialSdkInitFails;
    // Moved out first: the callback may start a new initialisation.
    InitCallback done = std::move(initCallback);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly, and before
    // the call so that a callback stored by a nested Init survives.
    initCallback = nullptr;
    if (done) done();
}

bool SocialSdk::RefuseBeforeInit(std::string_view call) const {
    if (initialized) return false;
    engine::Log::Error("SocialSdk: " + std::string(call) + " before the SDK is initialised; ignored");
    return true;
}

void SocialSdk::ActivateApp() {
    if (RefuseBeforeInit("ActivateApp")) return;
    AnalyticsJournal::Instance().Append(NAME, "ActivateApp", "", nullptr);
}

void SocialSdk::LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                            const std::optional<SocialParams>& parameters) {
    if (RefuseBeforeInit("LogAppEvent")) return;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // An absent value leaves its key out of the line, whereas "params" is written in every case.
    if (valueToSum) fields["valueToSum"] = *valueToSum;
    fields["params"] = nullptr; // none, as opposed to an empty map
    if (parameters) {
        fields["params"] = nlohmann::ordered_json::object();
        for (const auto& [name, value] : *parameters)
            fields["params"][name] = value;
    }
    AnalyticsJournal::Instance().Append(NAME, "LogAppEvent", logEvent, fields);
}

void SocialSdk::NotifyGameShown(bool isGameShown) {
    if (hideCallback) hideCallback(isGameShown);
}

} // namespace game
