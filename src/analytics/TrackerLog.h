#pragma once

#include <cstddef>
#include <string>

#include "analytics/TrackerSave.h"

/// The play log with its stored text kept up to date as records are added: each record is
/// written once, when it arrives, so producing the stored document joins texts instead of
/// writing every record again. Document() is byte for byte what the record serializer writes
/// for data().
///
/// A record added is written as text and copied as bytes into storage kept between records;
/// it joins data()'s lists only when someone looks at them, so adding one makes no texts.
class TrackerLog {
public:
    TrackerLog();
    explicit TrackerLog(TrackerSave data) : TrackerLog() { Reset(std::move(data)); }

    /// The log, with every record added so far.
    const TrackerSave& data() const;
    /// Replaces the log (a loaded or an empty one).
    void Reset(TrackerSave data);

    void Add(const TutorialEvent& e);
    void Add(const GameSessionEvent& e);
    void Add(const SingleRunEvent& e);
    void Add(const IncomeEvent& e);

    /// The stored form of data().
    std::string Document() const;
    /// The same into `out`, reusing its storage.
    void Document(std::string& out) const;

private:
    // Room the texts start with beyond what they hold: a long session's records.
    static constexpr size_t kRecordRoom = 16 * 1024;
    static constexpr size_t kRareRecordRoom = 1024;  // tutorial steps, characters bought
    template <class T>
    void Pack(char kind, const T& record);
    /// Moves the records packed since the last call onto m_data's lists.
    void Unpack() const;

    mutable TrackerSave m_data;
    // Records added since data() was last asked for, one after another: a kind, then each
    // field (texts as a 32-bit length and the bytes, numbers as they are in memory).
    mutable std::string m_packed;
    // The records of each list as JSON objects joined by commas, in the lists' order.
    std::string m_tutorial;
    std::string m_session;
    std::string m_singleRun;
    std::string m_income;
};
