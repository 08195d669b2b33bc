/*
 * Sends log lines to stderr and to every live LogCapture, which registers itself for its lifetime.
 */
#include "host/Log.h"

#include <algorithm>
#include <cstdio>

namespace host {

namespace {
bool g_enabled = true;
std::vector<LogCapture*>& Captures() {
    // A function-local static is built on first use, so captures created during static
    // initialisation find it ready.
    static std::vector<LogCapture*> captures;
    return captures;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Captures are served before the enabled test, so they record lines even while output is off.
    for (LogCapture* c : Captures()) c->m_lines.push_back({level, std::string(text)});
    if (!g_enabled) return;
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null, hence the explicit length.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
}

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::Enabled() { return g_enabled; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(std::string_view needle) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.text.find(needle) != std::string::npos;
    }));
}

}  // namespace host
