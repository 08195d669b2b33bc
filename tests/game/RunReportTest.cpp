// What the reports print: a finished run read from the assembled scene, the scene as a
// state dump shows it along a run, and the totals of many runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/RunReport.h"
#include "game/RunSummary.h"
#include "game/ScriptedRun.h"

namespace {

using game::RunReport;
using Json = RunReport::Json;

std::string Input(const char* name) { return std::string(SLOPELINE_TEST_DATA_DIR) + "/input/" + name; }

// Keeps the order in which the object yields its members, so comparing the result checks the order
// as well as the names.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    return keys;
}

TEST(RunReport, AFinishedRunIsReadFromTheSceneAsItEnded) {
    scenetest::ScriptedRun run;
    run.StartRun();
    run.PlayScript(Input("two-strokes.jsonl"));
    GameManager& gm = *run.scene.gameManager;
    ASSERT_TRUE(run.FramesUntil([&] { return gm.IsState(GameManager::State::END); }, 60 * 30));
    ASSERT_GE(run.scene.rider->flightCount(), 1);

    struct Case {
        bool wentHome;
        const char* deadBy;
    };
    for (const Case& c : {Case{false, "FALL"}, Case{true, "HOME"}}) {
        const RunReport r = RunReport::Take(run.scene, {3, 77, run.runFrame(), 12.34567, c.wentHome});
        const Json& j = r.json();
        // Tools read the line by these names, in this order.
        EXPECT_EQ(Keys(j), (std::vector<std::string>{"run", "seed", "score", "distance", "deadBy", "seconds",
                                                     "frames", "highScore", "gold", "patternLevel", "coins",
                                                     "perfectLandings", "flights", "stageEnd", "subStageEnd",
                                                     "patternName", "reverseEvents", "wallLaunches", "skyVisits",
                                                     "firstTutorialDone"}));
        EXPECT_EQ(j["run"], 3);
        EXPECT_EQ(j["seed"], 77);
        EXPECT_EQ(j["seconds"], 12.346);
        EXPECT_EQ(r.deadBy(), c.deadBy);
        EXPECT_EQ(r.frames(), run.runFrame());
        EXPECT_EQ(r.score(), run.scene.inGameData.ScoreInGame());
        EXPECT_GT(r.score(), 0);
        EXPECT_EQ(j["highScore"], r.score()) << "a first run's score is the high score";
        EXPECT_NEAR(r.distance(), run.scene.inGameData.CurrentDistance(), 5e-4);
        EXPECT_EQ(r.flights(), run.scene.rider->flightCount());
        EXPECT_EQ(r.perfectLandings(), run.scene.rider->perfectLandingCount());
    }
}

TEST(RunReport, TheStateDumpFollowsARunByItsStateNames) {
    scenetest::ScriptedRun run;
    GameManager& gm = *run.scene.gameManager;
    // Taken before StartRun, so the dump must also work on a scene in which no run has begun.
    Json menu = RunReport::State(run.scene);
    EXPECT_EQ(Keys(menu),
              (std::vector<std::string>{"game", "rider", "roads", "drawing", "score", "distance", "fuel"}));
    EXPECT_EQ(menu["game"], "INIT") << "the menu shows before the first run sets a state";
    EXPECT_EQ(menu["rider"]["state"], "IDLE");

    run.StartRun();
    run.Frame();
    Json intro = RunReport::State(run.scene);
    EXPECT_EQ(intro["game"], "PLAYING");
    EXPECT_EQ(intro["rider"]["state"], "RUN_INTRO");
    EXPECT_EQ(intro["drawing"], false);

    ASSERT_TRUE(run.FramesUntil([&] { return run.Frozen(); }, 60 * 10));
    Json waiting = RunReport::State(run.scene);
    EXPECT_EQ(waiting["rider"]["state"], "WAIT_FOR_INPUT");
    // The dump rounds positions, so the expected value goes through the same Round before the
    // exact comparison.
    EXPECT_EQ(waiting["rider"]["x"], RunReport::Round(run.scene.rider->transform().position().x, 3));

    // A stroke under the waiting rider: drawing while the finger is down, a road after.
    host::Vector2 at = run.ToPixels(run.scene.rider->transform().position());
    // The intro has roads of its own, so the stroke is judged by the increase and not by a fixed
    // number.
    const long roadsBefore = waiting["roads"].get<long>();
    run.Press(at.x - 80.f, at.y + 60.f);
    run.Frame();
    for (int i = 1; i <= 30; ++i) {
        // Sweeps from 80 pixels left of the rider to 520 right of it, while the offset in y grows
        // from 60 to 120.
        run.Press(at.x - 80.f + 20.f * static_cast<float>(i), at.y + 60.f + 2.f * static_cast<float>(i));
        run.Frame();
    }
    // The finger is still down here; only the Lift and the frame after it end the drawing state.
    EXPECT_EQ(RunReport::State(run.scene)["drawing"], true);
    run.Lift();
    run.Frame();
    Json drawn = RunReport::State(run.scene);
    EXPECT_EQ(drawn["drawing"], false);
    EXPECT_GT(drawn["roads"].get<long>(), roadsBefore);

    ASSERT_TRUE(run.FramesUntil([&] { return gm.IsState(GameManager::State::END); }, 60 * 60));
    EXPECT_EQ(RunReport::State(run.scene)["game"], "END");
}

// Reports as a tool reads them back from their lines.
RunReport Line(int score, double distance, const char* deadBy, int perfect, int flights, long frames) {
    // Holds only the fields that the totals are worked out from, so a summary must cope with a
    // report that lacks the rest.
    return RunReport(Json{{"score", score},
                          {"distance", distance},
                          {"deadBy", deadBy},
                          {"frames", frames},
                          {"perfectLandings", perfect},
                          {"flights", flights}});
}

TEST(RunSummary, TotalsAreNearestRankPercentilesRatesPerRunAndCauses) {
    game::RunSummary none;
    Json empty = Json::object();
    // With no runs a rate would divide by zero, so the object must be left as it was.
    none.WriteTotals(empty);
    EXPECT_TRUE(empty.empty()) << "no runs, no totals: " << empty.dump();

    // Ten runs, added out of order: distances 10 to 100.
    game::RunSummary s;
    // The fields follow from d so that the totals can be worked out by hand. Scores are 2d, so the
    // best is 200. Only 90 and 100 are above 80, giving 2 HOME and 8 FALL. One perfect landing in
    // ten runs is 0.1. The five multiples of 20 have 2 flights and the others 1, so 15 / 10 = 1.5.
    // Ten runs of 600 frames make 6000.
    for (int d : {70, 10, 100, 40, 20, 90, 30, 60, 50, 80})
        s.Add(Line(d * 2, d, d > 80 ? "HOME" : "FALL", d == 100 ? 1 : 0, d % 20 == 0 ? 2 : 1, 600));
    EXPECT_EQ(s.runs(), 10);
    EXPECT_EQ(s.bestScore(), 200);
    Json j = Json::object();
    s.WriteTotals(j);
    // Nearest rank picks a distance that occurred: of ten sorted values the 1st, 5th and 9th. The
    // median is therefore 50, where averaging the middle two would give 55.
    EXPECT_EQ(j["distance"], (Json{{"p10", 10.0}, {"p50", 50.0}, {"p90", 90.0}, {"max", 100.0}}));
    EXPECT_EQ(j["perfectLandingsPerRun"], 0.1);
    EXPECT_EQ(j["flightsPerRun"], 1.5);
    EXPECT_EQ(j["deadBy"], (Json{{"FALL", 8}, {"HOME", 2}}));
    EXPECT_EQ(j["runFrames"], 6000);

    // Three runs: a third is rounded, the median is the middle one.
    game::RunSummary three;
    // Sorted, these are 1.5, 2.0 and 3.25. The ranks 0.3, 1.5 and 2.7 round up to 1, 2 and 3, so
    // each percentile hits a different run. The one perfect landing gives 1 / 3, written as 0.333.
    for (double d : {1.5, 3.25, 2.0}) three.Add(Line(1, d, "WALL", d == 2.0 ? 1 : 0, 0, 10));
    Json t = Json::object();
    three.WriteTotals(t);
    EXPECT_EQ(t["distance"]["p10"], 1.5);
    EXPECT_EQ(t["distance"]["p50"], 2.0);
    EXPECT_EQ(t["distance"]["p90"], 3.25);
    EXPECT_EQ(t["flightsPerRun"], 0.0);
    EXPECT_EQ(t["perfectLandingsPerRun"], 0.333);
}

}  // namespace
