#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// Process-wide log. The switch (the game turns it off at start-up) silences information
/// lines only: warnings and errors always reach stderr, each distinct text once, so a fault
/// met every frame gives one line. Captures always receive every line so tests can assert on them.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Turns stderr output of information lines on or off.
    static void SetEnabled(bool enabled);
    static bool Enabled();
};

/// Collects log lines while it lives (nestable; innermost and outer captures all receive).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    /// Number of captured lines containing `needle`.
    int Count(std::string_view needle) const;
    bool Contains(std::string_view needle) const { return Count(needle) > 0; }
    void Clear() { m_lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> m_lines;
};

}  // namespace host
