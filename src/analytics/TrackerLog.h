#pragma once

#include <string>

#include "analytics/TrackerSave.h"

/// The play log with its stored text kept up to date as records are added: each record is
/// written once, when it arrives, so producing the stored document joins texts instead of
/// writing every record again. Document() is byte for byte what the record serializer writes
/// for data().
class TrackerLog {
public:
    TrackerLog() = default;
    explicit TrackerLog(TrackerSave data) { Reset(std::move(data)); }

    const TrackerSave& data() const { return m_data; }
    /// Replaces the log (a loaded or an empty one).
    void Reset(TrackerSave data);

    void Add(TutorialEvent e);
    void Add(GameSessionEvent e);
    void Add(SingleRunEvent e);
    void Add(IncomeEvent e);

    /// The stored form of data().
    std::string Document() const;
    /// The same into `out`, reusing its storage.
    void Document(std::string& out) const;

private:
    TrackerSave m_data;
    // The records of each list as JSON objects joined by commas, in the lists' order.
    std::string m_tutorial;
    std::string m_session;
    std::string m_singleRun;
    std::string m_income;
};
