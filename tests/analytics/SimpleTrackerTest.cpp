// The local play log in the assembled scene: what a run stores, where the user id comes from,
// and the four CSV reports with their share-sheet offers.
#include <gtest/gtest.h>

#include <charconv>
#include <regex>
#include <string>
#include <vector>

#include "analytics/SimpleTracker.h"
#include "character/CharacterProfile.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "game/ScriptedRun.h"
#include "host/StoreTestSupport.h"
#include "host/data/JsonUtility.h"
#include "host/data/PlayerPrefs.h"
#include "host/platform/Device.h"
#include "spawn/GameSpawner.h"

namespace {

using storetest::ReadFile;
using storetest::TempDir;

std::string Input(const char* name) { return std::string(SLOPELINE_TEST_DATA_DIR) + "/input/" + name; }

// Matches the whole string: 32 lower-case hex digits in groups of 8, 4, 4, 4 and 12. Capital
// letters or surrounding braces do not match.
bool IsGuid(const std::string& s) {
    return std::regex_match(s, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
}

// In the order of SimpleTracker::ReportPaths, so one index picks both a report and its header: 0
// tutorial steps, 1 sessions, 2 runs, 3 purchases. Header lines end with a comma and a space
// before the line break, while data rows end right after their last quote.
const char* const kHeaders[] = {
    "\"UserID\", \"Index\", \"Tutorial Complete Step\", \n",
    "\"UserID\", \"Index\", \"GameSessionDuration\", \"AP_Duration\", \"PlayerProfile\", "
    "\"NumPlayInSession\", \n",
    "\"UserID\", \"Index\", \"Character\", \"EnergyRegenNum\", \"SpeedBoostNum\", \"MultiplierHighest\", "
    "\"StageEnd\", \"SubStageEnd\", \"SoftCurrency\", \"DeadReason\", \"DeadWallTriggerNum\", "
    "\"ReverseTriggerNum\", \"MultiplierReachedNum\", \"ScoreFinal\", \"Distance\", \"ReachTheSky\", \n",
    "\"UserID\", \"Index\", \"Character Bought\", \n",
};

// Plays the two-stroke script until the run is over (the rider falls).
void PlayToTheEnd(scenetest::ScriptedRun& run) {
    run.StartRun();
    run.PlayScript(Input("two-strokes.jsonl"));
    GameManager& gm = *run.scene.gameManager;
    // A failure here returns from this helper only; the calling test continues and fails at its
    // own checks.
    ASSERT_TRUE(run.FramesUntil([&] { return gm.IsState(GameManager::State::END); }, 60 * 30));
}

// Reads the text held in the preferences, not the tracker's lists, so a record that was added but
// not saved would show up as a difference.
std::string Stored(host::World& w) { return w.Get<host::PlayerPrefs>().GetString(SimpleTracker::kSaveKey); }

TEST(SimpleTracker, AnEmptyLogGivesTheHeaderLinesAloneEachOffered) {
    scenetest::ScriptedRun run;
    TempDir dir;
    auto& device = run.world.world.Get<host::Device>();
    device.SetPersistentDataPath(dir.path().string());
    device.SetDeviceModel("Test Phone 7");

    // An empty log still counts as a successful export.
    ASSERT_TRUE(run.scene.simpleTracker->ExportToCSVFile());
    const std::vector<std::string> paths = SimpleTracker::ReportPaths(dir.path().string());
    ASSERT_EQ(device.shared().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ReadFile(paths[i]), kHeaders[i]) << paths[i];
        const host::ShareRequest& s = device.shared()[i];
        // Only the file names are compared, which leaves the folder of the offered copy open.
        EXPECT_EQ(std::filesystem::path(s.filePath).filename(), std::filesystem::path(paths[i]).filename());
        EXPECT_EQ(s.message, "Test Phone 7");
        EXPECT_EQ(s.mimeType, "text/*");
        EXPECT_TRUE(s.chooser);
    }
}

TEST(SimpleTracker, AFinishedRunStoresItsSessionAndItsRunAndReportsThem) {
    scenetest::ScriptedRun run;
    TempDir dir;
    run.world.world.Get<host::Device>().SetPersistentDataPath(dir.path().string());
    PlayToTheEnd(run);
    const SimpleTracker& tracker = *run.scene.simpleTracker;
    EXPECT_TRUE(IsGuid(tracker.userID())) << tracker.userID();

    // The stored document is what the record serializer writes for the log, and holds both.
    TrackerSave stored;
    // Stops the test if the text cannot be parsed, as everything below reads from the parsed copy.
    ASSERT_TRUE(host::JsonUtility::FromJson(Stored(run.world.world), stored));
    EXPECT_EQ(Stored(run.world.world), host::JsonUtility::ToJson(tracker.data()));
    // The sizes are asserted before element 0 is taken from either list.
    ASSERT_EQ(stored.m_session_list.size(), 1u);
    ASSERT_EQ(stored.m_single_run_list.size(), 1u);
    const GameSessionEvent& s = stored.m_session_list[0];
    const SingleRunEvent& r = stored.m_single_run_list[0];
    const TrackingData& t = run.scene.trackingData;
    EXPECT_EQ(s.UserID, tracker.userID());
    EXPECT_EQ(s.SessionNum, 1);
    EXPECT_GT(s.TimeInAP, 1.f) << "the run's duration is known when the session is taken";
    EXPECT_EQ(s.TimeInAP, t.ActionPhaseDuration());
    EXPECT_EQ(s.PaternReached, run.scene.profileData.PaternLevel());
    EXPECT_EQ(r.UserID, tracker.userID());
    EXPECT_EQ(r.DeadBy, "FALL");
    // The record keeps the score as a float, so the live score is converted the same way before
    // comparing.
    EXPECT_EQ(r.ScoreFinal, static_cast<float>(run.scene.inGameData.ScoreInGame()));
    EXPECT_GT(r.ScoreFinal, 0.f);
    EXPECT_EQ(r.Distance, run.scene.inGameData.CurrentDistance());
    EXPECT_EQ(r.Character, t.CurrentCharacterID());
    EXPECT_EQ(r.EnergyRegenNum, t.EnergyRegenNum());
    // Makes sure the equality above was not merely zero against zero.
    EXPECT_GE(r.EnergyRegenNum, 1);
    EXPECT_EQ(r.HighestMultiplier, t.HighestMultiplier());

    ASSERT_TRUE(run.scene.simpleTracker->ExportToCSVFile());
    const std::vector<std::string> paths = SimpleTracker::ReportPaths(dir.path().string());
    // Writes the shortest text that reads back as the same float, independent of locale: 12.5f
    // gives 12.5. to_chars adds no terminating null, so the string is built from the returned end
    // pointer.
    auto number = [](float f) {
        char buf[32];
        auto e = std::to_chars(buf, buf + sizeof buf, f);
        return std::string(buf, e.ptr);
    };
    // Start of a data row: the user id, then the row's index, which counts from 1.
    const std::string q = "\"" + tracker.userID() + "\", \"1\", ";
    EXPECT_EQ(ReadFile(paths[1]), kHeaders[1] + q + "\"" + number(s.SessionDuration) + "\", \"" +
                                      number(s.TimeInAP) + "\", \"" + std::to_string(s.PaternReached) +
                                      "\", \"1\"\n");
    // Spells out the complete row, so a column that is moved, dropped or formatted differently
    // fails. The literal 0 is the thirteenth column, MultiplierReachedNum.
    EXPECT_EQ(ReadFile(paths[2]),
              kHeaders[2] + q + "\"" + r.Character + "\", \"" + std::to_string(r.EnergyRegenNum) + "\", \"" +
                  std::to_string(r.CountSpeedBoost) + "\", \"" + std::to_string(r.HighestMultiplier) +
                  "\", \"" + r.StageEnd + "\", \"" + r.SubStageEnd + "\", \"" + std::to_string(r.Coin) +
                  "\", \"FALL\", \"" + std::to_string(r.CountDeadWallTrigger) + "\", \"" +
                  std::to_string(r.CountReverseTrigger) + "\", \"0\", \"" + number(r.ScoreFinal) + "\", \"" +
                  number(r.Distance) + "\", \"" + std::to_string(r.ReachTheSkyNum) + "\"\n");

    // Going home from the results screen records nothing more.
    run.world.Tap(*run.scene.results.homeButton);
    EXPECT_EQ(run.scene.simpleTracker->data().m_single_run_list.size(), 1u);
}

// Each record is written into one kept between records: a run recorded without a stage
// sequencer, after one with a stage, carries no stage of the last.
TEST(SimpleTracker, ARunsRecordKeepsNothingOfTheRecordBefore) {
    scenetest::ScriptedRun run;
    PlayToTheEnd(run);
    SimpleTracker& tracker = *run.scene.simpleTracker;
    ASSERT_EQ(tracker.data().m_single_run_list.size(), 1u);
    // A copy and not a reference, because recording the second run grows the list and may move its
    // elements.
    const SingleRunEvent first = tracker.data().m_single_run_list[0];
    // The first record must carry a stage, or finding none in the second would prove nothing.
    ASSERT_FALSE(first.StageEnd.empty());
    ASSERT_FALSE(first.SubStageEnd.empty());

    GameSpawner* spawner = GameSpawner::Instance;
    // Takes the stage source away for just one record. The pointer is put back right after it, so
    // the scene is whole again for the remaining checks and its teardown.
    GameSpawner::Instance = nullptr;
    // Called directly, without playing again, so the second record describes the same run.
    tracker.EndTrackSinglePlay();
    GameSpawner::Instance = spawner;

    const auto& runs = tracker.data().m_single_run_list;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].StageEnd, "");
    EXPECT_EQ(runs[1].SubStageEnd, "");
    SingleRunEvent same = first;  // the rest is read again from the same run statistics
    same.StageEnd.clear();
    same.SubStageEnd.clear();
    // Comparing the JSON covers every serialized field at once. The expected record is the first
    // one with its two stage fields emptied.
    EXPECT_EQ(host::JsonUtility::ToJson(runs[1]), host::JsonUtility::ToJson(same));
    // The earlier record must not change when the next one is written.
    EXPECT_EQ(host::JsonUtility::ToJson(runs[0]), host::JsonUtility::ToJson(first));
    EXPECT_EQ(Stored(run.world.world), host::JsonUtility::ToJson(tracker.data()));
}

TEST(SimpleTracker, TutorialStepsAndPurchasesAreLoggedAndQuotesInValuesAreDoubled) {
    // Step 0 leaves out the step part of the text; any other step is named in it.
    EXPECT_EQ(TutorialStepText(3, 0), "Tutorial3_complete");
    EXPECT_EQ(TutorialStepText(2, 5), "Tutorial2_step5_complete");
    EXPECT_EQ(TutorialStepText(-1, 12), "Tutorial-1_step12_complete");
    // Its 40 characters are longer than the 18 of the expected text, so any left over would show.
    std::string kept(40, '#');  // written over whole, whatever it held
    TutorialStepText(kept, 1, 0);
    EXPECT_EQ(kept, "Tutorial1_complete");

    scenetest::ScriptedRun run;
    TempDir dir;
    run.world.world.Get<host::Device>().SetPersistentDataPath(dir.path().string());
    ActionExt::Raise(GameEvents::TUTORIAL_STEP_COMPLETE, 1, 0);
    ActionExt::Raise(GameEvents::TUTORIAL_STEP_COMPLETE, 1, 2);
    CharacterProfile odd;
    // Holds both characters that matter to CSV, a quote and a comma.
    odd.CharacterID = "Big \"Al\", 2";
    ActionExt::Raise(GameEvents::CHARACTER_BOUGHT, &odd);

    TrackerSave stored;
    ASSERT_TRUE(host::JsonUtility::FromJson(Stored(run.world.world), stored)) << "each record is saved";
    ASSERT_EQ(stored.m_income_list.size(), 1u);
    // The stored log keeps the id as it is; quotes are doubled only in the report.
    EXPECT_EQ(stored.m_income_list[0].characterId, odd.CharacterID);

    ASSERT_TRUE(run.scene.simpleTracker->ExportToCSVFile());
    const std::vector<std::string> paths = SimpleTracker::ReportPaths(dir.path().string());
    const std::string id = "\"" + run.scene.simpleTracker->userID() + "\"";
    // Both steps were raised for tutorial 1, and the rows are numbered 1 and 2 in the order they
    // were raised.
    EXPECT_EQ(ReadFile(paths[0]), std::string(kHeaders[0]) + id + ", \"1\", \"Tutorial1_complete\"\n" + id +
                                      ", \"2\", \"Tutorial1_step2_complete\"\n");
    // Each inner quote is written twice and the comma stays inside the quoted field, so Big "Al",
    // 2 remains one column. The index starts at 1 again for this report.
    EXPECT_EQ(ReadFile(paths[3]), std::string(kHeaders[3]) + id + ", \"1\", \"Big \"\"Al\"\", 2\"\n");
}

TEST(SimpleTracker, TheUserIdIsTheLastRunsAndANewOneAfterClearing) {
    TempDir dir;
    const std::string store = dir.File("prefs.sqlite3");
    {
        // This World only prepares the store; its scope ends before the scene opens the same file.
        host::World w;
        auto& prefs = w.Get<host::PlayerPrefs>();
        prefs.OpenFile(store);
        // Three different ids are stored, so the check shows which one is used: the last entry of
        // the run list, neither the first run nor the tutorial record.
        prefs.SetString(
            "SimpleTracker",
            R"({"m_tutorial_list":[{"UserID":"tutorial-only","tutorialStep":"Tutorial1_complete"}],)"
            R"("m_session_list":[],"m_single_run_list":[{"UserID":"first"},{"UserID":"last"}],)"
            R"("m_income_list":[]})");
        prefs.Save();
    }
    uitest::SceneWorld::Seed seed;
    seed.consented = true;
    seed.prefsFile = store;
    {
        // Scoped so that this launch is over before the next one reads the store.
        uitest::SceneWorld launch(seed);
        SimpleTracker& tracker = *launch.scene->simpleTracker;
        EXPECT_EQ(tracker.userID(), "last");
        EXPECT_EQ(tracker.data().m_single_run_list.size(), 2u);
        tracker.ClearTrackerReport();
        EXPECT_TRUE(tracker.data().m_single_run_list.empty());
        EXPECT_EQ(tracker.userID(), "last") << "this launch keeps its id";
    }
    uitest::SceneWorld next(seed);
    // Clearing also emptied the saved text, so this launch finds no earlier id and makes a new
    // one.
    EXPECT_EQ(Stored(next.world), "");
    EXPECT_TRUE(IsGuid(next.scene->simpleTracker->userID())) << next.scene->simpleTracker->userID();
}

TEST(SimpleTracker, ADamagedLogIsKeptAsideAndAReportThatCannotBeWrittenIsNotOffered) {
    TempDir dir;
    const std::string store = dir.File("prefs.sqlite3");
    {
        host::World w;
        auto& prefs = w.Get<host::PlayerPrefs>();
        prefs.OpenFile(store);
        // Valid JSON up to the point where it is cut off, in the middle of a record.
        prefs.SetString("SimpleTracker", "{\"m_single_run_list\":[{\"UserID\":");
        prefs.Save();
    }
    uitest::SceneWorld::Seed seed;
    seed.consented = true;
    seed.prefsFile = store;
    uitest::SceneWorld launch(seed);
    auto& prefs = launch.world.Get<host::PlayerPrefs>();
    bool aside = false;
    // rfind with position 0 tests for a prefix, since the rest of the key is not fixed. The value
    // must equal the damaged text exactly.
    for (const std::string& k : prefs.Keys())
        aside |= k.rfind("SimpleTracker.bad-", 0) == 0 &&
                 prefs.GetString(k) == "{\"m_single_run_list\":[{\"UserID\":";
    EXPECT_TRUE(aside) << "the unreadable log survives the next save";
    // No id can be read from the damaged log, so a new one is made.
    EXPECT_TRUE(IsGuid(launch.scene->simpleTracker->userID()));

    // The data folder is a file: no Share folder, nothing offered.
    storetest::WriteFile(dir.path() / "not-a-folder", "x");
    auto& device = launch.world.Get<host::Device>();
    // The path names a regular file, so no folder or report can be created beneath it.
    device.SetPersistentDataPath(dir.File("not-a-folder"));
    EXPECT_FALSE(launch.scene->simpleTracker->ExportToCSVFile());
    EXPECT_TRUE(device.shared().empty());
}

}  // namespace
