#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

TEST(BotItems, AWeakerBotNoticesHazardsLaterAndMisjudgesTheirHeight) {
    Bot::ItemsSeen seen;
    seen.threats = {{1.f, 2.f, 0.5f, 1.f, 0.2f},   // appeared 0.2 s ago
                    {-1.f, 0.f, 0.f, 2.f, 1.5f}};  // 1.5 s ago
    seen.coins = {{1.f, 1.f}};
    host::Random random(7);
    // A full-skill bot sees every hazard where it is.
    const Bot::ItemsSeen sharp = Bot::Judge(seen, 1.0, random);
    ASSERT_EQ(sharp.threats.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(sharp.threats[i].yLow, seen.threats[i].yLow);
        EXPECT_FLOAT_EQ(sharp.threats[i].yHigh, seen.threats[i].yHigh);
    }
    // A half-skill one has not noticed the fresh hazard yet, and sees the other one off
    // its height by a draw of its own, never more than its skill allows; coins are coins.
    float worst = 0.f, sum = 0.f;
    for (int i = 0; i < 200; ++i) {
        const Bot::ItemsSeen half = Bot::Judge(seen, 0.5, random);
        ASSERT_EQ(half.threats.size(), 1u);
        const Bot::Threat& t = half.threats[0];
        EXPECT_FLOAT_EQ(t.yHigh - t.yLow, 1.f) << "the band keeps its width";
        EXPECT_FLOAT_EQ(t.from, 0.f);
        EXPECT_FLOAT_EQ(t.until, 2.f);
        worst = std::max(worst, std::fabs(t.yLow + 1.f));
        sum += std::fabs(t.yLow + 1.f);
        EXPECT_EQ(half.coins.size(), 1u);
    }
    EXPECT_GT(sum / 200.f, 0.1f) << "the height is misjudged";
    EXPECT_LE(worst, 0.6f + 1e-4f) << "by at most twice a standard deviation of 0.3";
}

}  // namespace
