#include <gtest/gtest.h>

#include <vector>

#include "spawn/SpawnRig.h"

namespace {

using spawntest::SpawnRig;

struct Run {
    int score;
    int level, up, down;  // after the run
};

// Runs end one after another on the default thresholds; each row is the profile after it.
void Play(SpawnRig& rig, const std::vector<Run>& runs) {
    for (size_t i = 0; i < runs.size(); ++i) {
        rig.runState.ResetNewGame();
        rig.runState.IncreaseDistance(static_cast<float>(runs[i].score) / rig.settings.Distance2ScoreFactor);
        ASSERT_EQ(rig.runState.ScoreInGame(), runs[i].score);
        ActionExt::Raise(GameEvents::GAME_OVER);
        EXPECT_EQ(rig.profile.PaternLevel(), runs[i].level) << "run " << i << " score " << runs[i].score;
        EXPECT_EQ(rig.profile.NoReachScoreLevelUp(), runs[i].up) << "run " << i;
        EXPECT_EQ(rig.profile.NoReachScoreLevelDown(), runs[i].down) << "run " << i;
    }
}

TEST(PaternLevel, FollowsTheStreakTable) {
    SpawnRig rig;
    rig.Build();
    Play(rig, {
                  // Level 1: four runs of 600 or more in a row; one short run restarts the streak.
                  {600, 1, 1, 0},
                  {900, 1, 2, 0},
                  {599, 1, 0, 0},
                  {600, 1, 1, 0},
                  {700, 1, 2, 0},
                  {650, 1, 3, 0},
                  {600, 2, 0, 0},
                  // Level 2: 1200 resets both, 1800 adds up, 1000 or less adds down.
                  {1800, 2, 1, 0},
                  {1200, 2, 0, 0},
                  {1000, 2, 0, 1},
                  {1900, 2, 1, 0},
                  {1800, 2, 2, 0},
                  {2000, 2, 3, 0},
                  {1800, 3, 0, 0},  // the down count after the rise starts afresh at 0
                                    // Level 3: four runs of 1500 or less bring it back; it never goes up.
                  {1500, 3, 0, 1},
                  {9000, 3, 0, 0},
                  {100, 3, 0, 1},
                  {1500, 3, 0, 2},
                  {20, 3, 0, 3},
                  {0, 2, 0, 0},
              });
}

TEST(PaternLevel, LevelOneNeverFallsAndCheatingOrAStrangeLevelChangesNothing) {
    SpawnRig rig;
    rig.Build();
    Play(rig, {{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}});
    rig.levels->cheating = true;
    Play(rig, {{5000, 1, 0, 0}, {5000, 1, 0, 0}, {5000, 1, 0, 0}, {5000, 1, 0, 0}, {5000, 1, 0, 0}});
}

}  // namespace
