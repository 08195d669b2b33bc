#pragma once

#include <string>
#include <vector>

#include "analytics/TrackerLog.h"
#include "host/object/Component.h"

class CharacterProfile;
class ProfileData;
class TrackingData;

/// The on-device play log for playtesting: one record per finished run, tutorial step,
/// session snapshot and character bought, kept as one JSON document under "SimpleTracker".
/// On request it writes four CSV reports into the data folder's Share folder and offers
/// each through the share sheet.
class SimpleTracker : public host::Component {
public:
    static constexpr const char* kSaveKey = "SimpleTracker";

    TrackingData* trackingData = nullptr;
    ProfileData* profileData = nullptr;

    /// Subscribes (after the run statistics did, so a run's duration is known when it is read)
    /// and loads the log.
    void Start() override;

    void Load();
    void CreateNewUserId();
    void Save();

    void EndTrackSinglePlay();
    void TrackTutorial(int index, int step);
    void TrackSession();
    void TrackCharacterBought(CharacterProfile* profile);

    /// Writes the tutorial, session, single-play and income reports, in that order, offering
    /// each once it is written. Stops at the first report that cannot be written (logged);
    /// true when all four were written and offered.
    bool ExportToCSVFile();
    /// Empties the log and stores an empty text under the log's key.
    void ClearTrackerReport();

    const std::string& userID() const { return m_userID; }
    const TrackerSave& data() const { return m_log.data(); }
    /// The report files, in export order, under the data folder `dataPath`.
    static std::vector<std::string> ReportPaths(const std::string& dataPath);
    /// One CSV cell: the value in double quotes, its own double quotes doubled.
    static std::string Cell(const std::string& value);

private:
    static constexpr size_t kLogRoom = 64 * 1024;
    /// After the stored log took more room, gives the store's copy as much.
    void KeepStoreRoom();

    bool WriteReport(const std::string& path, const std::vector<const char*>& columns,
                     const std::vector<std::vector<std::string>>& rows);

    TrackerLog m_log;
    std::string m_userID;
    // The records being written, kept between records.
    TutorialEvent m_tutorialRecord;
    GameSessionEvent m_sessionRecord;
    SingleRunEvent m_runRecord;
    IncomeEvent m_incomeRecord;
    std::string m_saveText;  // the stored log, written into the storage of the last save
    size_t m_storeRoom = 0;  // the room the store's copy of it was given
};

/// The text a completed tutorial step is reported as: "Tutorial{index}_step{step}_complete",
/// or "Tutorial{index}_complete" for step 0 (the whole tutorial).
std::string TutorialStepText(int index, int step);
/// The same written into `out`, reusing its storage.
void TutorialStepText(std::string& out, int index, int step);
