#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// The platform log: three levels, written to standard error unless a sink captures it (tests do).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Replaces the output; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
    /// Lowest level written to standard error (headless runs keep information lines quiet).
    static void SetMinimumLevel(LogLevel level);
};

/// Captures every log line while it lives; for tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    Log::Sink previous;
};

}  // namespace engine
