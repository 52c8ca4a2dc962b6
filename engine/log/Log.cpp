// spdlog behind the log facade: one stderr logger with a plain "[level] text"
// pattern, plus the stack of live captures.
#include "engine/log/Log.h"

#include <algorithm>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

LogLevel gLevel = LogLevel::Info;
// A function-local static is built on first use, so a capture made during static initialisation
// still finds a live list. The pointers are borrowed: each LogCapture adds and removes itself.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
        auto l = std::make_shared<spdlog::logger>("liftshot", sink);
        l->set_pattern("[%l] %v");
        // Write has already filtered by gLevel, so the logger itself lets every level through.
        l->set_level(spdlog::level::trace);
        l->flush_on(spdlog::level::warn);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    default: return spdlog::level::off;
    }
}

} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    // Captures are fed before the level check, so a test sees an Info line even when the level is
    // set to Error.
    for (LogCapture* c : Captures()) c->lines.push_back({level, std::string(text)});
    // Off works as a threshold: with gLevel at Off (3), Info, Warning and Error (0 to 2) all fail
    // the first test, and the second drops a line logged at Off itself. Passing the text as an
    // argument to "{}" keeps braces inside it from being read as format fields.
    if (level >= gLevel && level != LogLevel::Off) Logger().log(ToSpd(level), "{}", text);
}

void Log::SetLevel(LogLevel level) { gLevel = level; }
LogLevel Log::GetLevel() { return gLevel; }

// On an unknown name out is left untouched, so the caller's earlier value survives. Matching is
// case-sensitive, and "warn" is accepted as well as "warning".
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    if (name == "info") out = LogLevel::Info;
    else if (name == "warning" || name == "warn") out = LogLevel::Warning;
    else if (name == "error") out = LogLevel::Error;
    else if (name == "off") out = LogLevel::Off;
    else return false;
    return true;
}

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& c = Captures();
    // Removes by value instead of popping the back, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::AllTexts() const {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogCapture::HasSubstring(LogLevel level, std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

} // namespace engine
