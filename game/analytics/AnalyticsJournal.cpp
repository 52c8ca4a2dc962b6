/*
 * Builds one JSON line per analytics call and appends it to a file in the current save folder,
 * opening and closing that file each time. Append asks CurrentPath where to write, Line formats
 * the record, AppendLine stores it, and a failure ends in ReportFailure. The only state kept
 * between calls is the flag that limits failures to one log line.
 */
#include "game/analytics/AnalyticsJournal.h"

#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace game {

namespace {
double GameTime() {
    engine::CoreContext* rt = engine::CoreContext::TryCurrent();
    return rt != nullptr ? rt->time.time : 0.0;
}

std::string Line(std::string_view sdk, std::string_view call, std::string_view event,
                 const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json record;
    record["sdk"] = sdk;
    record["call"] = call;
    if (!event.empty()) record["event"] = event;
    // A field named "sdk", "call" or "event" replaces the value set above; one named "time" is
    // overwritten below.
    if (fields.is_object())
        for (const auto& [name, value] : fields.items())
            record[name] = value;
    record["time"] = GameTime();
    // Bad UTF-8 in a name must not throw out of an analytics call.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Appends and pushes the line to the disk; false with errno's text in `why` on failure.
bool AppendLine(const std::filesystem::path& path, const std::string& line, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (f == nullptr) {
        why = std::strerror(errno);
        return false;
    }
    // The order matters: fflush hands the stdio buffer to the system, and only then can fsync put
    // those bytes on the disk.
    bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fflush(f) == 0 &&
              ::fsync(fileno(f)) == 0;
    // Taken before fclose, which may change errno.
    if (!ok) why = std::strerror(errno);
    // fclose comes first in the condition so the handle is released even after a failed write; its
    // own error counts only when no earlier one did.
    if (std::fclose(f) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    return ok;
}
} // namespace

std::filesystem::path AnalyticsJournal::CurrentPath() {
    engine::CoreContext* rt = engine::CoreContext::TryCurrent();
    if (rt == nullptr || rt->options.saveDir.empty()) return {};
    return rt->options.saveDir / FILE_NAME;
}

void AnalyticsJournal::Append(std::string_view sdk, std::string_view call, std::string_view event,
                              const nlohmann::ordered_json& fields) {
    std::filesystem::path path = CurrentPath();
    if (path.empty()) {
        ReportFailure("there is no save folder");
        return;
    }
    std::string why;
    if (!AppendLine(path, Line(sdk, call, event, fields), why))
        ReportFailure("cannot write " + path.string() + ": " + why);
}

void AnalyticsJournal::ReportFailure(const std::string& why) {
    // The flag mutes only the log: Append still tries the file on later calls.
    if (failureReported) return;
    failureReported = true;
    engine::Log::Error("Analytics journal: " + why + "; analytics events are not recorded");
}

} // namespace game
