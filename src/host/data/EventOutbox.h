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
    /// Starts with room for a long session's worth of waiting events.
    explicit EventOutbox(host::World& w) : Service(w) { m_packed.reserve(kReservedBytes); }

    /// Keeps the events in `path` from now on: the events already in it come first, then those
    /// added in memory so far (opening the file already open changes nothing). Lines that do not read as
    /// events are moved to `path` + ".bad" with one log line. False (events stay in memory) when the file
    /// cannot be read or written.
    bool Open(const std::string& path);
    const std::string& path() const { return m_path; }

    /// Adds an event and returns its id.
    uint64_t Add(const std::string& service, const std::string& name, const EventParams& params);
    /// Every waiting event, oldest first.
    const std::vector<OutboxEvent>& events() const;
    /// The oldest `max` events.
    std::vector<OutboxEvent> Oldest(size_t max) const;
    /// Drops the events with these ids (delivered). False when the file could not be rewritten;
    /// the events are then dropped from memory only and sent again after a restart.
    bool Remove(const std::vector<uint64_t>& ids);

    /// Reads one line written by ToJsonLine; false for anything else.
    static bool FromJsonLine(const std::string& line, OutboxEvent& out);

private:
    static constexpr size_t kReservedBytes = 16 * 1024;
    bool Rewrite();
    /// Appends m_line to the file; false when it could not be written.
    bool AppendLine();
    /// Unpacks the events added since the last call onto m_events.
    void Unpack() const;

    std::string m_path;
    uint64_t m_nextId = 1;
    // The waiting events are m_events, then the m_pending newer ones packed one after another
    // in m_packed: an event is added by copying its bytes into storage kept between events,
    // and becomes an OutboxEvent only when the list is asked for.
    mutable std::vector<OutboxEvent> m_events;
    mutable std::string m_packed;
    mutable size_t m_pending = 0;
    // Delivered events, whose texts and parameter lists unpacked events are written into.
    mutable std::vector<OutboxEvent> m_spare;
    // The line being written, kept between events.
    std::string m_line;
};

}  // namespace host
