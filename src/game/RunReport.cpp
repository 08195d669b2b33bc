/*
 * Turns the scene into JSON through two tables of named fields, one for a finished run and one for
 * the scene at any moment. Fill walks a table and calls each field's function on the same sources,
 * so a new field needs only a new entry. The managers, the rider, the spawner and the road drawer
 * may be null, and their fields then print a neutral value such as 0, false or an empty string.
 * The accessors at the end read single fields back by name.
 */
#include "game/RunReport.h"

#include <cmath>
#include <functional>
#include <vector>

#include "character/MainCharacter.h"
#include "core/GameManager.h"
#include "game/GameScene.h"
#include "progress/InventoryManager.h"
#include "road/RoadMeshGenerator.h"
#include "spawn/GameSpawner.h"
#include "tutorial/TutorialManager.h"

namespace game {

namespace {

using Json = RunReport::Json;

/// A printed field: its name and where its value comes from.
template <class... From>
struct Field {
    // Must be unique within its table: Fill assigns by name, so a second field with the same name
    // would replace the first one's value.
    const char* name;
    std::function<Json(const From&...)> value;
};

// `From` is deduced from both the table and the arguments, so passing sources that do not match
// the table's types or their order fails to compile.
template <class... From>
Json Fill(const std::vector<Field<From...>>& fields, const From&... from) {
    Json j = Json::object();
    // ordered_json keeps keys in the order they are inserted, which makes the order of the table
    // the printed order.
    for (const auto& f : fields) j[f.name] = f.value(from...);
    return j;
}

// A finished run. Tools and analytics read these names: append, never rename.
const std::vector<Field<GameScene, RunEnd>> kRunFields = {
    {"run", [](const GameScene&, const RunEnd& e) { return e.run; }},
    {"seed", [](const GameScene&, const RunEnd& e) { return e.seed; }},
    {"score", [](const GameScene& s, const RunEnd&) { return s.inGameData.ScoreInGame(); }},
    {"distance",
     [](const GameScene& s, const RunEnd&) { return RunReport::Round(s.inGameData.CurrentDistance(), 3); }},
    {"deadBy",
     [](const GameScene& s, const RunEnd& e) {
         // A run sent home was not lost, so "HOME" is printed whatever death type the tracking
         // data holds.
         return e.wentHome ? "HOME" : MainCharacterTypes::Name(s.trackingData.DeadType());
     }},
    {"seconds", [](const GameScene&, const RunEnd& e) { return RunReport::Round(e.seconds, 3); }},
    {"frames", [](const GameScene&, const RunEnd& e) { return e.frames; }},
    {"highScore", [](const GameScene& s, const RunEnd&) { return s.profileData.HighScore(); }},
    {"gold", [](const GameScene& s,
                const RunEnd&) { return s.inventoryManager ? s.inventoryManager->TotalGold() : 0; }},
    {"patternLevel", [](const GameScene& s, const RunEnd&) { return s.profileData.PaternLevel(); }},
    {"coins", [](const GameScene& s, const RunEnd&) { return s.trackingData.CountSoftCurrency(); }},
    {"perfectLandings",
     [](const GameScene& s, const RunEnd&) { return s.rider ? s.rider->perfectLandingCount() : 0; }},
    {"flights", [](const GameScene& s, const RunEnd&) { return s.rider ? s.rider->flightCount() : 0; }},
    {"stageEnd",
     [](const GameScene& s, const RunEnd&) { return s.spawner ? s.spawner->CurrentStageName() : std::string(); }},
    {"subStageEnd",
     [](const GameScene& s, const RunEnd&) { return s.spawner ? s.spawner->CurrentSubStageName() : std::string(); }},
    {"patternName",
     [](const GameScene& s, const RunEnd&) { return s.spawner ? s.spawner->CurrentPaternName() : std::string(); }},
    {"reverseEvents", [](const GameScene& s, const RunEnd&) { return s.trackingData.CountReverseTrigger(); }},
    {"wallLaunches", [](const GameScene& s, const RunEnd&) { return s.trackingData.CountDeadWallTrigger(); }},
    {"skyVisits", [](const GameScene& s, const RunEnd&) { return s.trackingData.CountReachTheSky(); }},
    {"firstTutorialDone",
     [](const GameScene& s, const RunEnd&) {
         return s.tutorialManager &&
                s.tutorialManager->IsFinishTutorial(TutorialManager::TUTORIAL_STEP::FIRST_TIME_TUTORIAL);
     }},
};

// The scene at any frame.
const std::vector<Field<GameScene>> kStateFields = {
    {"game",
     [](const GameScene& s) { return s.gameManager ? GameManager::Name(s.gameManager->state()) : "NONE"; }},
    {"rider",
     [](const GameScene& s) -> Json {
         // Without a rider the field is still there, as JSON null, so readers must test for null
         // before they look up "x" or "state". The two returns differ in type, hence the explicit
         // Json result.
         if (!s.rider) return nullptr;
         host::Vector3 p = s.rider->transform().position();
         return {{"x", RunReport::Round(p.x, 3)},
                 {"y", RunReport::Round(p.y, 3)},
                 {"state", MainCharacter::Name(s.rider->state())},
                 {"status", MainCharacter::Name(s.rider->status())}};
     }},
    {"roads", [](const GameScene& s) { return s.roadDrawer ? s.roadDrawer->roadPartList.size() : 0; }},
    {"drawing", [](const GameScene& s) { return s.roadDrawer && s.roadDrawer->IsDrawing(); }},
    {"score", [](const GameScene& s) { return s.inGameData.ScoreInGame(); }},
    {"distance", [](const GameScene& s) { return RunReport::Round(s.inGameData.CurrentDistance(), 2); }},
    {"fuel", [](const GameScene& s) { return RunReport::Round(s.inGameData.CurrentFuel(), 2); }},
};

}  // namespace

// The values are read during this call and the report keeps no link to the scene, so it stays
// valid after the next run starts.
RunReport RunReport::Take(const GameScene& scene, const RunEnd& end) {
    return RunReport(Fill(kRunFields, scene, end));
}

Json RunReport::State(const GameScene& scene) { return Fill(kStateFields, scene); }

// Scales, rounds and scales back: 12.3456 with 3 decimals becomes 12345.6, then 12346, then
// 12.346. Halves go away from zero, so 0.125 with 2 decimals gives 0.13 and -0.125 gives -0.13.
double RunReport::Round(double v, int decimals) {
    double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// In these accessors a missing field yields the default, while a field of an unfit type, or a
// report that is not a JSON object, throws. The default also sets the type that is read, so it has
// to be 0L here for a long.
long RunReport::frames() const { return m_json.value("frames", 0L); }
int RunReport::score() const { return m_json.value("score", 0); }
// The default must be 0.0, since a plain 0 would read the distance as an int and drop its
// fraction. Reports made by Take carry it rounded to 3 decimals.
double RunReport::distance() const { return m_json.value("distance", 0.0); }
std::string RunReport::deadBy() const { return m_json.value("deadBy", std::string()); }
int RunReport::perfectLandings() const { return m_json.value("perfectLandings", 0); }
int RunReport::flights() const { return m_json.value("flights", 0); }

}  // namespace game
