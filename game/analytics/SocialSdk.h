// The game's own layer in place of a social network's app-event analytics SDK: it
// initialises asynchronously (the completion arrives on a later frame of the engine),
// reports app activations and logs app events, each as a line of the analytics journal.
#pragma once

#include "game/core/Singleton.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Parameters of a social app event: name to a dynamically typed value (kept as given:
/// an integer stays an integer).
using SocialParams = std::map<std::string, nlohmann::json>;

class SocialSdk : public Singleton<SocialSdk> {
public:
    /// Name written as "sdk" in the journal.
    static constexpr const char* NAME = "social";

    using InitCallback = std::function<void()>;
    /// Receives whether the game is shown (true) or hidden behind the SDK (false).
    using HideCallback = std::function<void(bool)>;

    bool IsInitialized() const { return initialized; }

    /// Starts the initialisation; `onInitComplete` runs on a later frame of the current
    /// engine, after which IsInitialized tells whether it worked (the setting
    /// "socialSdkInitFails" makes it fail). Call it outside subsystem hooks (it adds the
    /// engine hook that completes it). Without a running engine it never completes.
    void Init(InitCallback onInitComplete, HideCallback onHideApp);

    /// Records an app activation. Before initialisation: an error line, nothing recorded.
    void ActivateApp();
    /// Records an app event with an optional value to sum and optional parameters.
    /// Before initialisation: an error line, nothing recorded.
    void LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                     const std::optional<SocialParams>& parameters);

    /// The platform shows or hides the game (an SDK dialog over it); passed to the hide callback.
    void NotifyGameShown(bool isGameShown);

    /// Engine hook, once per frame: completes a pending initialisation on a later frame.
    void OnFrame(int frameCount);

private:
    bool RefuseBeforeInit(std::string_view call) const;

    bool initialized = false;
    bool initPending = false;
    int initRequestFrame = 0;
    InitCallback initCallback;
    HideCallback hideCallback;
};

} // namespace game
