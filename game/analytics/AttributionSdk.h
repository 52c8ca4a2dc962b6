// The game's own layer in place of an install-attribution SDK: initialised with a
// developer key, started, and sent events with text parameters, each event a line of
// the analytics journal. The developer key is checked but never logged nor recorded.
#pragma once

#include "game/core/Singleton.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Parameters of an attribution event: name to text.
using AttributionParams = std::map<std::string, std::string>;

class AttributionSdk : public Singleton<AttributionSdk> {
public:
    /// Name written as "sdk" in the journal.
    static constexpr const char* NAME = "attribution";
    /// Length of a well-formed developer key (letters and digits only).
    static constexpr size_t DEV_KEY_LENGTH = 22;

    /// Receives the install's conversion data; this game passes none.
    using ConversionDataListener = std::function<void(const AttributionParams&)>;

    /// True for 22 ASCII letters or digits.
    static bool IsWellFormedDevKey(std::string_view key);

    /// Takes the developer key. A missing or malformed key is one warning (without the
    /// key); events are recorded all the same.
    void InitSdk(const std::optional<std::string>& devKey, ConversionDataListener listener);
    /// Starts the SDK (recorded as a "Start" line).
    void StartSdk();
    /// Records an event with its parameters.
    void SendEvent(std::string_view eventName, const AttributionParams& values);

    bool HasValidDevKey() const { return devKeyValid; }

private:
    std::string devKey; // never logged, never written to the journal
    bool devKeyValid = false;
    ConversionDataListener conversionListener;
};

} // namespace game
