/*
 * Keeps the playtest log on the device and exports it as CSV. Start subscribes to the game events
 * and loads the stored log; each handler then fills a reused record, adds it to m_log and calls
 * Save, which writes the whole document to PlayerPrefs. m_userID, taken from the last stored run
 * or newly made, is stamped on each record. ExportToCSVFile reads the log back as lists, then
 * writes and shares four reports one after another.
 */
#include "analytics/SimpleTracker.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "analytics/TrackingData.h"
#include "character/CharacterProfile.h"
#include "core/GameEvents.h"
#include "host/data/PlayerPrefs.h"
#include "host/data/StoredRecord.h"
#include "host/object/Log.h"
#include "host/platform/Device.h"
#include "host/platform/Guid.h"
#include "progress/ProfileData.h"
#include "spawn/GameSpawner.h"

namespace {

std::string Number(int v) { return std::to_string(v); }
std::string Number(float v) {
    // to_chars writes no terminating null, so the string is built from the range up to r.ptr. 0.1f
    // gives "0.1", where std::to_string would give "0.100000".
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back the same
    return std::string(buf, r.ptr);
}

}  // namespace

std::string TutorialStepText(int index, int step) {
    std::string out;
    TutorialStepText(out, index, step);
    return out;
}

void TutorialStepText(std::string& out, int index, int step) {
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room here
    // and its error code is not read.
    char digits[16];
    auto number = [&](int v) { out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr); };
    out.assign("Tutorial");
    number(index);
    // Index 1 with step 3 gives "Tutorial1_step3_complete"; step 0 leaves the middle part out and
    // gives "Tutorial1_complete".
    if (step != 0) {
        out += "_step";
        number(step);
    }
    out += "_complete";
}

void SimpleTracker::Start() {
    GameEvents::LOST_FOCUS.Subscribe(this, &SimpleTracker::TrackSession);
    GameEvents::GAME_OVER.Subscribe(this, &SimpleTracker::TrackSession);
    GameEvents::GAME_OVER.Subscribe(this, &SimpleTracker::EndTrackSinglePlay);
    GameEvents::CHARACTER_BOUGHT.Subscribe(this, &SimpleTracker::TrackCharacterBought);
    GameEvents::TUTORIAL_STEP_COMPLETE.Subscribe(this, &SimpleTracker::TrackTutorial);
    Load();
}

void SimpleTracker::Load() {
    TrackerSave loaded;
    // A damaged log is kept aside under a side key before anything overwrites it.
    host::LoadStoredRecord(World().Get<host::PlayerPrefs>(), kSaveKey, loaded,
                           [](TrackerSave&, std::vector<std::string>&) {});
    m_log.Reset(std::move(loaded));
    const auto& runs = m_log.data().m_single_run_list;
    // The user ID has no key of its own: it is read from the newest run record. With no runs, an
    // ID already held stays, and only an empty one is replaced by a new GUID.
    if (!runs.empty()) m_userID = runs.back().UserID;
    if (m_userID.empty()) CreateNewUserId();
    // The records' texts get room for the longest they are written with, and the stored log
    // room for twice what it holds now, here and in the store (at least 64 KiB: a run adds
    // 500 to 700 bytes, a session and a run record: about a hundred runs). Saves take no new
    // memory until the log has doubled; each doubling then costs the text, the store's entry
    // and its copy one new block each.
    for (std::string* t : {&m_tutorialRecord.UserID, &m_tutorialRecord.tutorialStep, &m_sessionRecord.UserID,
                           &m_runRecord.UserID, &m_runRecord.Character, &m_runRecord.StageEnd,
                           &m_runRecord.SubStageEnd, &m_runRecord.DeadBy, &m_incomeRecord.UserID,
                           &m_incomeRecord.characterId})
        t->reserve(64);
    // Document is called here to learn the log's size. A 10 KiB log gets the 64 KiB minimum, a 100
    // KiB log gets 200 KiB.
    m_log.Document(m_saveText);
    m_saveText.reserve(std::max<size_t>(kLogRoom, 2 * m_saveText.size()));
    KeepStoreRoom();
}

void SimpleTracker::KeepStoreRoom() {
    // Capacity rather than size is compared, so saves that fit the present block skip the call.
    // m_storeRoom starts at 0, so the first call passes the room on.
    if (m_saveText.capacity() <= m_storeRoom) return;
    m_storeRoom = m_saveText.capacity();
    World().Get<host::PlayerPrefs>().ReserveText(kSaveKey, m_storeRoom);
}

void SimpleTracker::CreateNewUserId() { m_userID = host::NewGuid(); }

void SimpleTracker::Save() {
    auto& prefs = World().Get<host::PlayerPrefs>();
    m_log.Document(m_saveText);
    // Document may have enlarged m_saveText; the store gets the same room before SetString writes
    // the text there.
    KeepStoreRoom();
    prefs.SetString(kSaveKey, m_saveText);
    prefs.Save();
}

// Each record is written into one kept between records, every field of it set anew, so
// that a record costs no new texts once those have room.
void SimpleTracker::EndTrackSinglePlay() {
    if (!trackingData) return;
    const TrackingData& t = *trackingData;
    SingleRunEvent& e = m_runRecord;
    e.UserID = m_userID;
    e.Character = t.CurrentCharacterID();
    e.EnergyRegenNum = t.EnergyRegenNum();
    e.CountSpeedBoost = t.CountSpeedBoost();
    e.HighestMultiplier = t.HighestMultiplier();
    e.CountDeadWallTrigger = t.CountDeadWallTrigger();
    e.CountMultiplierReachedNum = t.CountMultiplierReachedNum();
    e.CountReverseTrigger = t.CountReverseTrigger();
    if (GameSpawner* spawner = GameSpawner::Instance) {
        e.StageEnd = spawner->CurrentStageName();
        e.SubStageEnd = spawner->CurrentSubStageName();
    } else {
        // m_runRecord is reused, so without clearing, the stages of the previous run would be
        // logged for this one.
        e.StageEnd.clear();
        e.SubStageEnd.clear();
    }
    e.Coin = t.CountSoftCurrency();
    e.DeadBy = MainCharacterTypes::Name(t.DeadType());
    // A float holds whole numbers exactly up to 16,777,216; larger scores may be rounded in the
    // log.
    e.ScoreFinal = static_cast<float>(t.ScoreFinal());
    e.Distance = t.CurrentDistance();
    e.ReachTheSkyNum = t.CountReachTheSky();
    m_log.Add(e);
    Save();
}

void SimpleTracker::TrackTutorial(int index, int step) {
    m_tutorialRecord.UserID = m_userID;
    TutorialStepText(m_tutorialRecord.tutorialStep, index, step);
    m_log.Add(m_tutorialRecord);
    Save();
}

void SimpleTracker::TrackSession() {
    if (!trackingData) return;
    GameSessionEvent& e = m_sessionRecord;
    e.UserID = m_userID;
    e.SessionDuration = trackingData->LastSessionDuration();
    e.TimeInAP = trackingData->ActionPhaseDuration();
    e.PaternReached = profileData ? profileData->PaternLevel() : 0;
    e.SessionNum = trackingData->GameSessionNum();
    m_log.Add(e);
    Save();
}

void SimpleTracker::TrackCharacterBought(CharacterProfile* profile) {
    if (!profile) return;
    m_incomeRecord.UserID = m_userID;
    m_incomeRecord.characterId = profile->CharacterID;
    m_log.Add(m_incomeRecord);
    Save();
}

void SimpleTracker::ClearTrackerReport() {
    m_log.Reset(TrackerSave{});
    auto& prefs = World().Get<host::PlayerPrefs>();
    prefs.SetString(kSaveKey, "");
    prefs.Save();
}

std::vector<std::string> SimpleTracker::ReportPaths(const std::string& dataPath) {
    // The order is a contract: ExportToCSVFile picks the files by position, from 0 for tutorials
    // to 3 for income.
    const std::string share = dataPath + "/Share/";
    return {share + "Report_Tutorial.csv", share + "Report_Session.csv", share + "Report_SinglePlay.csv",
            share + "Report_Income.csv"};
}

std::string SimpleTracker::Cell(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        // The quotes around the value let it hold commas and line breaks; a quote inside is
        // written twice, so a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

bool SimpleTracker::WriteReport(const std::string& path, const std::vector<const char*>& columns,
                                const std::vector<std::vector<std::string>>& rows) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        host::Log::Error("SimpleTracker: cannot make the report folder '" + folder.string() +
                         "': " + ec.message());
        return false;
    }
    std::ofstream file(path, std::ios::trunc);
    if (!file) {
        host::Log::Error("SimpleTracker: cannot write '" + path + "'");
        return false;
    }
    for (const char* c : columns) file << Cell(c) << ", ";
    file << '\n';
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) file << (i ? ", " : "") << Cell(row[i]);
        file << '\n';
    }
    // Buffered output may fail only when it is flushed, so the file is closed before the last
    // check and shared only after it.
    file.close();
    if (!file) {
        host::Log::Error("SimpleTracker: writing '" + path + "' failed; it is not offered");
        return false;
    }
    auto& device = World().Get<host::Device>();
    // Share's result is the report's result: a false here also ends the export in ExportToCSVFile.
    return device.Share(path, device.deviceModel(), "text/*", true);
}

bool SimpleTracker::ExportToCSVFile() {
    const TrackerSave& d = m_log.data();
    const std::vector<std::string> paths = ReportPaths(World().Get<host::Device>().persistentDataPath());
    std::vector<std::vector<std::string>> rows;

    // The index is read from the rows before the new one joins them, so the first record gets 1.
    for (const TutorialEvent& e : d.m_tutorial_list)
        rows.push_back({e.UserID, Number(static_cast<int>(rows.size()) + 1), e.tutorialStep});
    if (!WriteReport(paths[0], {"UserID", "Index", "Tutorial Complete Step"}, rows)) return false;

    // Emptying the rows keeps one report out of the next and restarts the index at 1.
    rows.clear();
    for (const GameSessionEvent& e : d.m_session_list)
        rows.push_back({e.UserID, Number(static_cast<int>(rows.size()) + 1), Number(e.SessionDuration),
                        Number(e.TimeInAP), Number(e.PaternReached), Number(e.SessionNum)});
    if (!WriteReport(
            paths[1],
            {"UserID", "Index", "GameSessionDuration", "AP_Duration", "PlayerProfile", "NumPlayInSession"},
            rows))
        return false;

    rows.clear();
    // The cells follow the sixteen column names passed below, not the order of fields in
    // SingleRunEvent; a new column must go into the same place in both lists.
    for (const SingleRunEvent& e : d.m_single_run_list)
        rows.push_back({e.UserID, Number(static_cast<int>(rows.size()) + 1), e.Character,
                        Number(e.EnergyRegenNum), Number(e.CountSpeedBoost), Number(e.HighestMultiplier),
                        e.StageEnd, e.SubStageEnd, Number(e.Coin), e.DeadBy, Number(e.CountDeadWallTrigger),
                        Number(e.CountReverseTrigger), Number(e.CountMultiplierReachedNum),
                        Number(e.ScoreFinal), Number(e.Distance), Number(e.ReachTheSkyNum)});
    if (!WriteReport(paths[2],
                     {"UserID", "Index", "Character", "EnergyRegenNum", "SpeedBoostNum", "MultiplierHighest",
                      "StageEnd", "SubStageEnd", "SoftCurrency", "DeadReason", "DeadWallTriggerNum",
                      "ReverseTriggerNum", "MultiplierReachedNum", "ScoreFinal", "Distance", "ReachTheSky"},
                     rows))
        return false;

    rows.clear();
    for (const IncomeEvent& e : d.m_income_list)
        rows.push_back({e.UserID, Number(static_cast<int>(rows.size()) + 1), e.characterId});
    // Reached only when the three earlier reports succeeded, so this result stands for the whole
    // export.
    return WriteReport(paths[3], {"UserID", "Index", "Character Bought"}, rows);
}
