#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/object/World.h"
#include "host/platform/AnalyticsEvent.h"

namespace host {

/// One event waiting to be delivered.
struct OutboxEvent {
    uint64_t id = 0;      // unique in the outbox, rising; receivers can drop repeats by it
    std::string service;  // which service it is for ("app-events", "analytics")
    std::string name;
    EventParams params;
    /// The event as one line of compact JSON: {"id":..,"service":..,"name":..,"params":{..}}.
    std::string ToJsonLine() const;
    /// The same line added at the end of `out`.
    void AppendJsonLine(std::string& out) const;
};

/// Keeps every analytics event until it is delivered. Without a file (the default) the events
/// live in memory; Open() keeps them in a JSON-lines file, one event per line:
///  - a new event is appended and flushed, so a crash loses at most the line being written
///    (a torn last line is set aside on the next open, never read as an event);
///  - delivered events are dropped by rewriting the file through a new file and a rename,
///    so the old or the new contents survive a crash, never a mix.
/// Used on the main thread only.
class EventOutbox : public Service {
public:
    explicit EventOutbox(host::World& w) : Service(w) {}

    /// Keeps the events in `path` from now on: the events already in it come first, then those
    /// added in memory so far (opening the file already open changes nothing). Lines that do not read as
    /// events are moved to `path` + ".bad" with one log line. False (events stay in memory) when the file
    /// cannot be read or written.
    bool Open(const std::string& path);
    const std::string& path() const { return m_path; }

    /// Adds an event and returns its id.
    uint64_t Add(const std::string& service, const std::string& name, const EventParams& params);
    /// Every waiting event, oldest first.
    const std::vector<OutboxEvent>& events() const { return m_events; }
    /// The oldest `max` events.
    std::vector<OutboxEvent> Oldest(size_t max) const;
    /// Drops the events with these ids (delivered). False when the file could not be rewritten;
    /// the events are then dropped from memory only and sent again after a restart.
    bool Remove(const std::vector<uint64_t>& ids);

    /// Reads one line written by ToJsonLine; false for anything else.
    static bool FromJsonLine(const std::string& line, OutboxEvent& out);

private:
    bool Rewrite();
    /// Appends m_line to the file; false when it could not be written.
    bool AppendLine();

    std::string m_path;
    std::vector<OutboxEvent> m_events;
    uint64_t m_nextId = 1;
    // Delivered events, whose texts and parameter lists the next events are written into.
    std::vector<OutboxEvent> m_spare;
    // The line being written, kept between events.
    std::string m_line;
};

}  // namespace host
