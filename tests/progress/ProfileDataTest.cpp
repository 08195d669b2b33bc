/*
 * Covers the player's progress record: how it is stored in PlayerPrefs and how the pattern level
 * moves within 1 to 3. A profile needs its store set before Load or a saving call. Loading takes
 * the stored level as it is, and the limits are applied when the level is next set or stepped,
 * which also clears both counters.
 */
#include <gtest/gtest.h>

#include <climits>

#include "host/data/PlayerPrefs.h"
#include "host/object/World.h"
#include "progress/ProfileData.h"

namespace {

TEST(ProfileDataTest, FirstStartDefaultsAndSaveRoundTrip) {
    host::World world;
    auto& prefs = world.Get<host::PlayerPrefs>();
    ProfileData p;
    p.SetStore(&prefs);
    p.Load();
    EXPECT_EQ(p.HighScore(), 0);
    EXPECT_EQ(p.PaternLevel(), 1);
    EXPECT_EQ(p.NoReachScoreLevelUp(), 0);
    EXPECT_EQ(p.NoReachScoreLevelDown(), 0);
    EXPECT_EQ(p.CurrentCharacterId(), "DEFAULT");

    p.SetHighScore(120);
    p.SetHighScore(120);  // equal: ignored
    p.SetHighScore(80);   // lower: ignored
    p.SetCurrentCharacterId("FOX");
    p.SetNoReachScoreLevelUp(2);
    p.Save();
    EXPECT_EQ(prefs.GetInt("HIGHSCORE"), 120);
    EXPECT_EQ(prefs.GetString("CURRENT_CHARACTER"), "FOX");
    EXPECT_EQ(prefs.GetInt("NO_REACH_SCORE_LEVEL_UP"), 2);
    EXPECT_EQ(prefs.GetInt("PATERN_LEVEL"), 1);

    prefs.SetInt("PATERN_LEVEL", 9);  // out of range: loaded unchanged
    ProfileData q;
    q.SetStore(&prefs);
    q.Load();
    EXPECT_EQ(q.HighScore(), 120);
    EXPECT_EQ(q.PaternLevel(), 9);
    EXPECT_EQ(q.CurrentCharacterId(), "FOX");
}

TEST(ProfileDataTest, PatternLevelClampsAndClearsCounters) {
    struct Case {
        int start;
        int op;  // +1 increase, -1 decrease, else SetPaternLevel(op)
        int expected;
    };
    // Steps stop at the ends, so 3 up stays 3 and 1 down stays 1. Other values are set directly
    // and clamped: 7 becomes 3, while 0 and -2 become 1.
    const Case cases[] = {{3, +1, 3}, {1, -1, 1}, {2, +1, 3}, {2, -1, 1}, {1, 7, 3}, {2, 0, 1}, {3, -2, 1}};
    for (const Case& c : cases) {
        ProfileData p;
        // Set before the counters, since setting a level clears them. They start at 3 and 2, so
        // zeros at the end prove the clearing, even where the level did not move.
        p.SetPaternLevel(c.start, false);
        p.SetNoReachScoreLevelUp(3);
        p.SetNoReachScoreLevelDown(2);
        if (c.op == +1)
            p.IncreasePaternLevel(false);
        else if (c.op == -1)
            p.DecreasePaternLevel(false);
        else
            p.SetPaternLevel(c.op, false);
        EXPECT_EQ(p.PaternLevel(), c.expected) << "start " << c.start << " op " << c.op;
        EXPECT_EQ(p.NoReachScoreLevelUp(), 0);
        EXPECT_EQ(p.NoReachScoreLevelDown(), 0);
    }
}

TEST(ProfileDataTest, StepsFromExtremeStoredLevelsStayInRange) {
    struct Case {
        int stored;
        bool increase;
        int expected;
    };
    // The step counts from the stored value and the limits come last: 9 down is 8, then 3, and -5
    // up is -4, then 1. Clamping first would give 2 in both. INT_MAX up and INT_MIN down must get
    // there without overflowing.
    const Case cases[] = {{INT_MAX, true, 3}, {INT_MAX, false, 3}, {INT_MIN, false, 1},
                          {INT_MIN, true, 1}, {-5, true, 1},       {9, false, 3}};
    for (const Case& c : cases) {
        host::World world;
        auto& prefs = world.Get<host::PlayerPrefs>();
        prefs.SetInt("PATERN_LEVEL", c.stored);
        ProfileData p;
        p.SetStore(&prefs);
        p.Load();
        ASSERT_EQ(p.PaternLevel(), c.stored);
        if (c.increase)
            p.IncreasePaternLevel(true);
        else
            p.DecreasePaternLevel(true);
        EXPECT_EQ(p.PaternLevel(), c.expected) << "stored " << c.stored << (c.increase ? " up" : " down");
        // The true argument asks for a save, so the corrected level replaces the stored one.
        EXPECT_EQ(prefs.GetInt("PATERN_LEVEL"), c.expected);
    }
}

}  // namespace
