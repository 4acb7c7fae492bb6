/*
 * Sends log lines either to an installed sink or to standard error, using a level, a sink and a
 * set of used keys shared by the whole process. LogCapture borrows the sink slot while it lives
 * and then puts the earlier sink back.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <set>

namespace eng {
namespace {
LogLevel gLevel = LogLevel::Info;
Log::Sink gSink;
std::set<std::string> gOnce;
}  // namespace

namespace Log {
void SetLevel(LogLevel level) { gLevel = level; }
LogLevel GetLevel() { return gLevel; }

bool ParseLevel(std::string_view t, LogLevel& out) {
    if (t == "debug") out = LogLevel::Debug;
    else if (t == "info") out = LogLevel::Info;
    else if (t == "warning" || t == "warn") out = LogLevel::Warning;
    else if (t == "error") out = LogLevel::Error;
    else if (t == "silent" || t == "none") out = LogLevel::Silent;
    else return false;
    return true;
}

void Write(LogLevel level, std::string_view line) {
    // A sink receives lines before the level test, so filtering applies to standard error alone.
    if (gSink) {
        gSink(level, line);
        return;
    }
    if (level < gLevel) return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void Once(LogLevel level, const std::string& key, std::string_view line) {
    // The key is spent even if Write then filters the line out.
    if (!gOnce.insert(key).second) return;
    Write(level, line);
}

void SetSink(Sink sink) { gSink = std::move(sink); }
}  // namespace Log

// Saves the current sink before replacing it, so nested captures must end in reverse order.
LogCapture::LogCapture() : previous(gSink) {
    Log::SetSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); });
}
LogCapture::~LogCapture() { Log::SetSink(previous); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(std::string_view exactLine) const {
    int n = 0;
    for (auto& l : lines)
        if (l == exactLine) ++n;
    return n;
}
}  // namespace eng
