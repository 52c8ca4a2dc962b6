// The durable record of what the game hands to its analytics SDKs: one JSON line per
// call in "analytics.jsonl" of the save folder, written and flushed before the call
// returns, so a killed process keeps every event it reported.
#pragma once

#include "game/core/Singleton.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace game {

class AnalyticsJournal : public Singleton<AnalyticsJournal> {
public:
    /// Name of the journal file inside the save folder.
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    /// Appends one line {"sdk", "call", "event"?, ...fields, "time"} (time: game seconds).
    /// `event` empty: the call names no event. `fields` (an object or null) carries the
    /// call's data, such as "params". A folder that is missing or cannot be written (a full
    /// disk) logs one error line and drops the line whole, never a part of it; the first
    /// line written after that logs that events are recorded again.
    void Append(std::string_view sdk, std::string_view call, std::string_view event,
                const nlohmann::ordered_json& fields);

    /// The journal of the current runtime's save folder (empty when there is none).
    static std::filesystem::path CurrentPath();

private:
    void ReportFailure(const std::string& why);
    bool failureReported = false;
};

} // namespace game
