/*
 * Sends each line to every live capture first and only then decides whether stderr gets it.
 * Captures add themselves to a shared list when built and leave it when destroyed, so they must
 * not be copied. Nothing here takes a lock.
 */
#include "host/object/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>

namespace host {

namespace {
bool g_enabled = true;
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

// Warning and error texts already printed. Bounded: past the bound new texts still print.
bool FirstTimeSaid(std::string_view text) {
    static std::unordered_set<std::string> said;
    constexpr size_t kMaxRemembered = 4096;
    if (said.count(std::string(text))) return false;
    // Once the set is full, a text not in it prints on every call.
    if (said.size() < kMaxRemembered) said.emplace(text);
    return true;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* c : Captures()) c->m_lines.push_back({level, std::string(text)});
    // Information lines skip the repeat check, so they may print again and take no room in the
    // set.
    if (level == LogLevel::Info ? !g_enabled : !FirstTimeSaid(text)) return;
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // The length is passed along because a string_view need not end in a null character.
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
    // Counts lines, not occurrences: a line holding `needle` twice adds one.
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.text.find(needle) != std::string::npos;
    }));
}

}  // namespace host
