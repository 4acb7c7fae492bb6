#pragma once
// The log: lines go to standard error as they stand; tests can capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Silent = 4 };

namespace Log {
void SetLevel(LogLevel level);
LogLevel GetLevel();
// Parses "debug", "info", "warning", "error", "silent"; false on anything else.
bool ParseLevel(std::string_view text, LogLevel& out);

void Write(LogLevel level, std::string_view line);
inline void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
inline void Info(std::string_view line) { Write(LogLevel::Info, line); }
inline void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
inline void Error(std::string_view line) { Write(LogLevel::Error, line); }
// Logs a line once per distinct key for the whole run (missing art, missing states).
void Once(LogLevel level, const std::string& key, std::string_view line);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Replaces standard error as the destination; an empty sink restores it.
void SetSink(Sink sink);
}  // namespace Log

// Collects every line written while it lives, whatever the level filter. For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view exactLine) const;
    void Clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
    Log::Sink previous;
};

}  // namespace eng
