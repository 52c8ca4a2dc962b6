#include "game/analytics/AnalyticsJournal.h"

#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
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
// A line the disk takes only in part (a full disk) is cut off again, so the journal ends
// with its last whole line and the next line starts on a line of its own.
bool AppendLine(const std::filesystem::path& path, const std::string& line, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat before {};
    bool ok = ::fstat(fd, &before) == 0;
    if (ok && !S_ISREG(before.st_mode)) {
        errno = EINVAL;
        ok = false;
    }
    size_t written = 0;
    while (ok && written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            ok = false;
            break;
        }
        written += static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) {
        why = std::strerror(errno);
        // Cutting a file shorter needs no space.
        if (S_ISREG(before.st_mode) && written > 0) (void)!::ftruncate(fd, before.st_size);
    }
    ::close(fd);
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
    if (!AppendLine(path, Line(sdk, call, event, fields), why)) {
        ReportFailure("cannot write " + path.string() + ": " + why);
        return;
    }
    if (failureReported) engine::Log::Info("Analytics journal: events are recorded again");
    failureReported = false; // a later failure is worth a line of its own
}

void AnalyticsJournal::ReportFailure(const std::string& why) {
    // The flag mutes only the log: Append still tries the file on later calls.
    if (failureReported) return;
    failureReported = true;
    engine::Log::Error("Analytics journal: " + why + "; analytics events are not recorded");
}

} // namespace game
