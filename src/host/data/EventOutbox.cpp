/*
 * Keeps a queue of events in memory and, once a path is open, mirrors it in a file of one JSON
 * object per line. Add packs each event into a byte buffer and appends its line to the file; the
 * buffer is turned into OutboxEvent objects only when events(), Oldest, Remove or Open needs them.
 * Remove and Open replace the whole file through Rewrite when its contents must change. Add and
 * Rewrite share one text buffer, which each clears before building its lines.
 */
#include "host/data/EventOutbox.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_set>
#include <variant>

#include "host/data/JsonUtility.h"
#include "host/object/Log.h"

namespace host {

namespace {

// The written form carries the type: int 3 becomes 3 and float 3 becomes 3.0, and FromJsonLine
// picks int or float from that difference.
void AppendValue(std::string& out, const EventValue& v) {
    if (const auto* s = std::get_if<std::string>(&v))
        detail::json::AppendString(out, *s);
    else if (const auto* f = std::get_if<float>(&v))
        detail::json::AppendFloat(out, *f);  // whole values keep ".0", so they read back as floats
    else
        detail::json::AppendInteger(out, std::get<int>(v));
}

// The line of ToJsonLine from an event's parts.
void WriteLine(std::string& out, uint64_t id, const std::string& service, const std::string& name,
                const EventParams& params) {
    out += "{\"id\":";
    detail::json::AppendInteger(out, id);
    out += ",\"service\":";
    detail::json::AppendString(out, service);
    out += ",\"name\":";
    detail::json::AppendString(out, name);
    out += ",\"params\":{";
    bool first = true;
    for (const auto& [key, value] : params.items) {
        if (!first) out += ',';
        first = false;
        detail::json::AppendString(out, key);
        out += ':';
        AppendValue(out, value);
    }
    out += "}}";
}

// An event packed as bytes: id, service, name, parameter count, then each parameter's name,
// kind (the variant's index) and value. Texts are a 32-bit length and the bytes.
template <class T>
void PutRaw(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
// "ab" takes 6 bytes: four of length, then the two characters with no terminator.
void PutText(std::string& out, std::string_view s) {
    PutRaw(out, static_cast<uint32_t>(s.size()));
    out.append(s);
}
template <class T>
T GetRaw(const char*& at) {
    T v;
    // Packed fields follow texts of any length, so a number may sit at an unaligned address;
    // copying its bytes is valid there, while reading through a cast pointer would not be.
    std::memcpy(&v, at, sizeof v);
    at += sizeof v;
    return v;
}
void GetText(const char*& at, std::string& out) {
    const auto n = GetRaw<uint32_t>(at);
    out.assign(at, n);
    at += n;
}

// The field order and widths must match the free Unpack exactly, since the buffer holds no markers
// to recover by. Numbers stay in the machine's own byte order, which is enough because these bytes
// are only read back in memory.
void Pack(std::string& out, uint64_t id, const std::string& service, const std::string& name,
          const EventParams& params) {
    PutRaw(out, id);
    PutText(out, service);
    PutText(out, name);
    PutRaw(out, static_cast<uint32_t>(params.items.size()));
    for (const auto& [key, value] : params.items) {
        PutText(out, key);
        PutRaw(out, static_cast<uint8_t>(value.index()));
        if (const auto* s = std::get_if<std::string>(&value))
            PutText(out, *s);
        else if (const auto* f = std::get_if<float>(&value))
            PutRaw(out, *f);
        else
            PutRaw(out, std::get<int>(value));
    }
}

// Unpacks one event into `e`, writing into the storage it has; returns where the next begins.
const char* Unpack(const char* at, OutboxEvent& e) {
    e.id = GetRaw<uint64_t>(at);
    GetText(at, e.service);
    GetText(at, e.name);
    auto& items = e.params.items;
    // Resizing keeps the entries a reused event already has, so their strings can be refilled;
    // surplus ones are dropped.
    items.resize(GetRaw<uint32_t>(at));
    for (auto& [key, value] : items) {
        GetText(at, key);
        // The cases repeat the order of the variant's alternatives: 0 is the string, 1 the float,
        // anything else the int. Reordering EventValue means changing this switch too.
        switch (GetRaw<uint8_t>(at)) {
            case 0:
                if (!std::holds_alternative<std::string>(value)) value = std::string();
                GetText(at, std::get<std::string>(value));
                break;
            case 1:
                value = GetRaw<float>(at);
                break;
            default:
                value = GetRaw<int>(at);
                break;
        }
    }
    return at;
}

}  // namespace

std::string OutboxEvent::ToJsonLine() const {
    std::string out;
    AppendJsonLine(out);
    return out;
}

void OutboxEvent::AppendJsonLine(std::string& out) const { WriteLine(out, id, service, name, params); }

// Strict by design of its checks: a missing field, a wrong type or one unsupported parameter
// refuses the whole line, and `out` is written only on success.
bool EventOutbox::FromJsonLine(const std::string& line, OutboxEvent& out) {
    nlohmann::ordered_json j;
    if (!JsonUtility::Parse(line, j) || !j.is_object()) return false;
    auto id = j.find("id");
    auto service = j.find("service");
    auto name = j.find("name");
    auto params = j.find("params");
    if (id == j.end() || !id->is_number_unsigned() || service == j.end() || !service->is_string() ||
        name == j.end() || !name->is_string() || params == j.end() || !params->is_object())
        return false;
    OutboxEvent e;
    e.id = id->get<uint64_t>();
    e.service = service->get<std::string>();
    e.name = name->get<std::string>();
    for (const auto& [key, value] : params->items()) {
        // A bool, null, array or object is refused, and so is a whole number outside the int
        // range: 3000000000 fails the line rather than being cut short.
        if (value.is_string())
            e.params.Add(key, value.get<std::string>());
        else if (value.is_number_integer() && value.get<long long>() >= INT32_MIN &&
                 value.get<long long>() <= INT32_MAX)
            e.params.Add(key, static_cast<int>(value.get<long long>()));
        else if (value.is_number_float())
            e.params.Add(key, value.get<float>());
        else
            return false;
    }
    if (e.id == 0) return false;
    out = std::move(e);
    return true;
}

// Moves pending events behind those already unpacked, so order of arrival is kept. It is const yet
// changes the queue's storage, so callers that only read still alter shared state.
void EventOutbox::Unpack() const {
    const char* at = m_packed.data();
    for (; m_pending > 0; --m_pending) {
        if (m_spare.empty()) {
            m_events.emplace_back();
        } else {
            m_events.push_back(std::move(m_spare.back()));
            m_spare.pop_back();
        }
        // Qualified because the plain name would find this member function first and hide the free
        // one.
        at = host::Unpack(at, m_events.back());
    }
    m_packed.clear();
}

const std::vector<OutboxEvent>& EventOutbox::events() const {
    Unpack();
    return m_events;
}

bool EventOutbox::Open(const std::string& path) {
    if (path == m_path) return true;
    // Pending events must be unpacked first, or they would escape both the clearing and the
    // renumbering below.
    Unpack();
    // Events of another file stay in it; only those kept in memory move to the new one.
    if (!m_path.empty()) m_events.clear();
    std::vector<OutboxEvent> stored;
    std::vector<std::string> bad;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path);
        if (!in) {
            Log::Error("EventOutbox: cannot read '" + path + "'; analytics events stay in memory");
            return false;
        }
        std::string line;
        std::unordered_set<uint64_t> seen;  // an id met twice keeps its first event
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            OutboxEvent e;
            // The id is recorded only after the line parsed, so a broken line cannot claim one. A
            // repeated id sends its later line to the bad ones.
            if (FromJsonLine(line, e) && seen.insert(e.id).second)
                stored.push_back(std::move(e));
            else
                bad.push_back(line);
        }
    }
    if (!bad.empty()) {
        // Appending keeps lines set aside by earlier runs.
        std::ofstream aside(path + ".bad", std::ios::app);
        for (const std::string& l : bad) aside << l << '\n';
        Log::Warning("EventOutbox: " + std::to_string(bad.size()) + " unreadable line(s) in '" + path +
                     "' moved to '" + path + ".bad'");
    }
    uint64_t next = 1;
    // Takes the highest id, not the last, as the file need not be sorted. With 7 and 3 stored,
    // next is 8, and two events waiting in memory become 8 and 9; the ids Add returned for them no
    // longer apply.
    for (const OutboxEvent& e : stored) next = std::max(next, e.id + 1);
    for (OutboxEvent& e : m_events) {  // added before the file was opened
        e.id = next++;
        stored.push_back(std::move(e));
    }
    // The file is written only when it must change: bad lines went aside, or events waited in memory.
    const bool rewrite = !bad.empty() || !m_events.empty();
    const std::string previousPath = m_path;
    m_events = std::move(stored);
    m_nextId = next;
    m_path = path;
    if (rewrite && !Rewrite()) {
        m_path = previousPath;  // the events read stay in memory
        return false;
    }
    return true;
}

// The event is queued before the file is touched, so a failed append still returns a valid id, and
// the next successful Rewrite writes the event out.
uint64_t EventOutbox::Add(const std::string& service, const std::string& name, const EventParams& params) {
    const uint64_t id = m_nextId++;
    Pack(m_packed, id, service, name, params);
    ++m_pending;
    if (!m_path.empty()) {
        m_line.clear();
        WriteLine(m_line, id, service, name, params);
        m_line += '\n';
        if (!AppendLine()) Log::Error("EventOutbox: cannot append to '" + m_path + "'; the event is kept in memory");
    }
    return id;
}

// The file is opened and closed for each line. The call stands left of `&& ok` so that flush and
// close run even after an earlier step failed.
bool EventOutbox::AppendLine() {
    std::FILE* f = std::fopen(m_path.c_str(), "ab");
    if (!f) return false;
    bool ok = std::fwrite(m_line.data(), 1, m_line.size(), f) == m_line.size();
    ok = std::fflush(f) == 0 && ok;
    return std::fclose(f) == 0 && ok;
}

// Returns copies, at most `max` of them, and leaves the queue as it was until Remove is called
// with their ids.
std::vector<OutboxEvent> EventOutbox::Oldest(size_t max) const {
    Unpack();
    return {m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(std::min(max, m_events.size()))};
}

// Unknown ids are ignored, and the file is left alone when nothing matched. A false result means
// the events are gone from memory while the file still lists them.
bool EventOutbox::Remove(const std::vector<uint64_t>& ids) {
    // Kept for the next events, up to a bound (a long-waiting burst once delivered is not kept).
    constexpr size_t kKeptSpares = 256;
    Unpack();
    const size_t before = m_events.size();
    size_t kept = 0;
    for (size_t i = 0; i < before; ++i) {
        OutboxEvent& e = m_events[i];
        if (std::find(ids.begin(), ids.end(), e.id) == ids.end()) {
            // Survivors slide down in order: removing id 2 from 1, 2, 3 moves 3 into the second
            // slot and the erase below cuts the third. The test avoids moving an event onto
            // itself.
            if (kept != i) m_events[kept] = std::move(e);
            ++kept;
        } else if (m_spare.size() < kKeptSpares) {
            m_spare.push_back(std::move(e));
        }
    }
    m_events.erase(m_events.begin() + static_cast<std::ptrdiff_t>(kept), m_events.end());
    if (m_events.size() == before || m_path.empty()) return true;
    return Rewrite();
}

// Writes the full queue to a temporary file and renames it over the real one only when every byte
// went through, so a failed write leaves the old file whole. Callers unpack first, because only
// m_events is written.
bool EventOutbox::Rewrite() {
    const std::string temp = m_path + ".new";
    m_line.clear();
    for (const OutboxEvent& e : m_events) {
        e.AppendJsonLine(m_line);
        m_line += '\n';
    }
    {
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        bool ok = f != nullptr;
        if (f) {
            ok = std::fwrite(m_line.data(), 1, m_line.size(), f) == m_line.size();
            ok = std::fflush(f) == 0 && ok;
            ok = std::fclose(f) == 0 && ok;
        }
        if (!ok) {
            Log::Error("EventOutbox: cannot write '" + temp + "'");
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, m_path, ec);
    if (ec) {
        Log::Error("EventOutbox: cannot replace '" + m_path + "': " + ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace host
