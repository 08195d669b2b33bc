/*
 * Plays recorded runs through the simulator and checks what each run's closing report says about
 * the wall, the cloud hole and the coins.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/SimProcess.h"

namespace {

using simtest::Result;
using simtest::RunSim;

// The run line a golden replay's run ends with, as the simulator reports it.
nlohmann::json RunLine(const std::string& name) {
    Result r = RunSim({"--replay", std::string(SLOPELINE_TEST_DATA_DIR) + "/replays/" + name, "--json"});
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    // Takes the first output line that has both keys, so deadBy is present in a line that was
    // found.
    for (const nlohmann::json& j : r.lines)
        if (j.contains("deadBy") && j.contains("run")) return j;
    ADD_FAILURE() << name << ": no run line in " << r.out;
    return {};
}

TEST(WallGoldens, OneRunIsCaughtByTheWallAndOneOutrunsIt) {
    const nlohmann::json caught = RunLine("bot-wall-death.replay");
    EXPECT_EQ(caught.value("deadBy", ""), "WALL");
    EXPECT_GE(caught.value("wallLaunches", 0), 1);

    const nlohmann::json outrun = RunLine("bot-wall-outrun.replay");
    // A launch is required as well, since a run that never met the wall would also end without
    // dying by it.
    EXPECT_GE(outrun.value("wallLaunches", 0), 1);
    EXPECT_NE(outrun.value("deadBy", ""), "WALL");
    // It ends in a stage after the wall's.
    EXPECT_EQ(outrun.value("patternName", ""), "FirstWall");
    EXPECT_NE(outrun.value("stageEnd", ""), "WallIntro(Clone)");
}

TEST(WallGoldens, OneRunFliesThroughTheCloudHoleAndComesBackWithSkyCoins) {
    const nlohmann::json flight = RunLine("bot-sky-flight.replay");
    EXPECT_GE(flight.value("skyVisits", 0), 1) << "up through the hole and back below the clouds";
    EXPECT_GT(flight.value("coins", 0), 0);
    EXPECT_NE(flight.value("deadBy", ""), "HOME") << "it rides on after the sky";
}

}  // namespace
