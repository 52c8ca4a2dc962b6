// The engine's log: three levels of plain text lines over spdlog, and a capture
// sink that lets tests assert the exact lines a behaviour writes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

/// One captured line: its level and its text exactly as logged.
struct LogLine {
    LogLevel level;
    std::string text;
};

/// Static log facade. All engine and game code logs through here.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Lines below this level are dropped (captures still see every line).
    static void SetLevel(LogLevel level);
    static LogLevel GetLevel();
    /// Parses "info", "warning", "error", "off"; false on anything else.
    static bool ParseLevel(std::string_view name, LogLevel& out);
};

/// While alive, records every line written to the log (all levels), in order.
/// Captures nest: each sees the lines written during its own lifetime.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    /// Texts of the captured lines of one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    /// Texts of all captured lines, in order.
    std::vector<std::string> AllTexts() const;
    /// True if some line of this level has exactly this text.
    bool Has(LogLevel level, std::string_view text) const;
    /// True if some line of this level contains this text.
    bool HasSubstring(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines;
};

} // namespace engine
