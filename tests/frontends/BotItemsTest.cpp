/*
 * Checks Bot::PathCost on flat flights that differ in height, start time and the items around
 * them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontends/headless/Bot.h"

namespace {

using headless::Bot;

// A level flight at height y from x = 0, 0.02 s a point at 10 units a second.
std::vector<Bot::PathPoint> Level(float y, int points) {
    std::vector<Bot::PathPoint> path;
    for (int i = 0; i < points; ++i) path.push_back({{0.2f * static_cast<float>(i), y}, {10.f, 0.f}});
    return path;
}

TEST(BotItems, AFlightCostsForTheHazardsItMeetsInTimeAndGainsForCoins) {
    struct Case {
        const char* what;
        // Start time on the same clock as the hazard's times. From -2 s, 100 points of 0.02 s end
        // at -0.02 s, well before the band hurts at 0.5 s.
        float y, t0;
        Bot::ItemsSeen items;
        float cost;
    };
    const Bot::Threat band{1.f, 2.f, 0.5f, 1.f};  // heights 1 to 2, from 0.5 s to 1 s
    // Meeting the band costs 10 once, however many points lie in it, and a coin takes off 1, so
    // the last case gives 10 - 2 = 8.
    const Case cases[] = {
        {"inside the band while it hurts", 1.5f, 0.f, {{band}, {}}, 10.f},
        {"inside the band, but past before it hurts", 1.5f, -2.f, {{band}, {}}, 0.f},
        {"inside the band, but only after it stopped", 1.5f, 1.1f, {{band}, {}}, 0.f},
        {"under the band", 0.5f, 0.f, {{band}, {}}, 0.f},
        {"two coins on the way, one off it", 0.f, 0.f, {{}, {{1.f, 0.f}, {3.f, 0.3f}, {3.f, 2.f}}}, -2.f},
        {"a coin counts once", 0.f, 0.f, {{}, {{1.f, 0.f}}}, -1.f},
        {"a hazard outweighs coins", 1.5f, 0.f, {{band}, {{1.f, 1.5f}, {2.f, 1.5f}}}, 8.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Bot::PathCost(Level(c.y, 100), c.t0, c.items), c.cost) << c.what;
}

}  // namespace
