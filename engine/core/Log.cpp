/*
 * Sends each message either to an installed sink or to standard error. Sink and minimum level are
 * process-wide and live in function-local statics, so they are ready even when another static
 * object logs from its constructor. LogCapture takes over the sink for its lifetime and then puts
 * the earlier one back.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // A sink gets every level; the minimum applies only to standard error.
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    if (level < MinimumLevel()) return;
    // A string_view need not end in a null, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

LogCapture::LogCapture() {
    // The sink holds this object's address, and nested captures must end in reverse order for the
    // right sink to return.
    previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (const auto& line : lines)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines) n += line.level == level;
    return n;
}

}  // namespace engine
