/*
 * Holds the play log in two forms that grow together: JSON text per list, from which Document
 * joins the stored form, and packed bytes, from which data() rebuilds records when asked. Each Add
 * writes both, and Reset replaces both at once. Packer and Unpacker walk the same Fields method of
 * a record, so the order of writing and reading agrees.
 */
#include "analytics/TrackerLog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "host/data/JsonUtility.h"

namespace {

template <class T>
void Append(std::string& texts, const T& record) {
    if (!texts.empty()) texts += ',';
    host::JsonUtility::AppendJson(record, texts);
}

template <class T>
void Join(std::string& texts, const std::vector<T>& list, size_t room) {
    texts.clear();
    for (const T& r : list) Append(texts, r);
    texts.reserve(texts.size() + room);
}

enum Kind : char { kTutorial, kSession, kSingleRun, kIncome };

// A record's fields as bytes, in the order the record lists them.
struct Packer {
    std::string& out;
    template <class N>
    void Raw(const N& v) {
        // Numbers go in as they lie in memory, which suits m_packed because it is read back by the
        // same process and is not part of the stored document.
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void operator()(const char*, const std::string& s) {
        Raw(static_cast<uint32_t>(s.size()));
        out.append(s);
    }
    void operator()(const char*, int v) { Raw(v); }
    void operator()(const char*, float v) { Raw(v); }
};

// Reads them back into a record's fields.
struct Unpacker {
    const char* at;
    template <class N>
    void Raw(N& v) {
        // A number that follows a text may lie at an address not aligned for its type, so it is
        // copied out instead of read in place.
        std::memcpy(&v, at, sizeof v);
        at += sizeof v;
    }
    void operator()(const char*, std::string& s) {
        uint32_t n = 0;
        Raw(n);
        s.assign(at, n);
        at += n;
    }
    void operator()(const char*, int& v) { Raw(v); }
    void operator()(const char*, float& v) { Raw(v); }
};

template <class T>
const char* UnpackOnto(std::vector<T>& list, const char* at) {
    Unpacker u{at};
    list.emplace_back().Fields(u);
    return u.at;
}

}  // namespace

TrackerLog::TrackerLog() {
    m_packed.reserve(kRecordRoom);
    Reset(TrackerSave{});
}

void TrackerLog::Reset(TrackerSave data) {
    // Pending records belong to the log being replaced; left in, they would join the new lists at
    // the next Unpack.
    m_packed.clear();
    m_data = std::move(data);
    Join(m_tutorial, m_data.m_tutorial_list, kRareRecordRoom);
    Join(m_session, m_data.m_session_list, kRecordRoom);
    Join(m_singleRun, m_data.m_single_run_list, kRecordRoom);
    Join(m_income, m_data.m_income_list, kRareRecordRoom);
}

template <class T>
void TrackerLog::Pack(char kind, const T& record) {
    // The kind byte tells Unpack which list to use. A TutorialEvent with the texts "ab" and
    // "Tutorial1_complete" takes 1 + 4 + 2 + 4 + 18 = 29 bytes.
    m_packed += kind;
    Packer p{m_packed};
    const_cast<T&>(record).Fields(p);  // the packer only reads
}

void TrackerLog::Add(const TutorialEvent& e) {
    Append(m_tutorial, e);
    Pack(kTutorial, e);
}
void TrackerLog::Add(const GameSessionEvent& e) {
    Append(m_session, e);
    Pack(kSession, e);
}
void TrackerLog::Add(const SingleRunEvent& e) {
    Append(m_singleRun, e);
    Pack(kSingleRun, e);
}
void TrackerLog::Add(const IncomeEvent& e) {
    Append(m_income, e);
    Pack(kIncome, e);
}

// Runs inside the const data() and changes mutable members. Appending may move the lists' storage,
// so a reference to a single record must not be kept past an Add and the next data().
void TrackerLog::Unpack() const {
    const char* at = m_packed.data();
    const char* end = at + m_packed.size();
    while (at < end) {
        switch (*at++) {
            case kTutorial:
                at = UnpackOnto(m_data.m_tutorial_list, at);
                break;
            case kSession:
                at = UnpackOnto(m_data.m_session_list, at);
                break;
            case kSingleRun:
                at = UnpackOnto(m_data.m_single_run_list, at);
                break;
            default:
                at = UnpackOnto(m_data.m_income_list, at);
                break;
        }
    }
    // Without this, the next data() would append the same records again.
    m_packed.clear();
}

const TrackerSave& TrackerLog::data() const {
    Unpack();
    return m_data;
}

std::string TrackerLog::Document() const {
    std::string out;
    Document(out);
    return out;
}

void TrackerLog::Document(std::string& out) const {
    // The serializer's layout for TrackerSave: its fields by name, in declaration order.
    struct Layout {
        const TrackerLog& log;
        std::string& out;
        void operator()(const char* name, const std::vector<TutorialEvent>&) { List(name, log.m_tutorial); }
        void operator()(const char* name, const std::vector<GameSessionEvent>&) { List(name, log.m_session); }
        void operator()(const char* name, const std::vector<SingleRunEvent>&) { List(name, log.m_singleRun); }
        void operator()(const char* name, const std::vector<IncomeEvent>&) { List(name, log.m_income); }
        void List(const char* name, const std::string& texts) {
            // Only the opening brace has been written before the first list, so a size of 1 means
            // no comma yet.
            if (out.size() > 1) out += ',';
            out += '"';
            out += name;  // field names are plain ASCII: nothing to escape
            out += "\":[";
            out += texts;
            out += ']';
        }
    } layout{*this, out};
    out.clear();
    // Grown ahead, with room for a session's records and then as a string grows, so that a
    // log that keeps growing seldom moves.
    const size_t need = m_tutorial.size() + m_session.size() + m_singleRun.size() + m_income.size() + 128;
    // The 128 covers the list names and punctuation, 84 characters in all. With 70 KiB needed and
    // 64 KiB at hand, the larger of 86 and 128 is reserved: 128 KiB.
    if (out.capacity() < need) out.reserve(std::max(need + kRecordRoom, 2 * out.capacity()));
    out += '{';
    // The overload is picked by each list's record type. Pending records need not be unpacked
    // first, as their text is already in place.
    m_data.Fields(layout);  // only the field names are read; the records are in the texts
    out += '}';
}
