/*
 * Drives the tracking data through two runs with hand-fed frames, so that durations come out as
 * exact sums. Counters of a run must clear at the next GAME_START while the session number goes on
 * rising.
 */
#include <gtest/gtest.h>

#include "analytics/TrackingData.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "host/object/World.h"

namespace {

TEST(TrackingDataTest, RunCountersSessionAndDurations) {
    host::World world;
    InGameData inGame;
    TrackingData t;
    t.inGameData = &inGame;
    t.SetClock(&world.time());
    t.RegisterEvents();

    world.RunFrame(1.f);  // one second into the session
    ActionExt::Raise(GameEvents::GAME_START);
    EXPECT_EQ(t.GameSessionNum(), 1);
    t.SetCountSpeedBoost(41);  // writing adds one, whatever is written
    t.SetCountSpeedBoost(0);
    t.SetEnergyRegenNum(t.EnergyRegenNum() + 1);
    t.SetDeadType(MainCharacterTypes::DeadType::FALL);
    EXPECT_EQ(t.CountSpeedBoost(), 2);
    world.RunFrame(0.25f);
    world.RunFrame(0.25f);
    ActionExt::Raise(GameEvents::BACK_HOME);
    // Only the two quarter-second frames lie between GAME_START and BACK_HOME; the first second
    // does not count.
    EXPECT_NEAR(t.ActionPhaseDuration(), 0.5f, 1e-4f);

    world.SetApplicationFocus(false);  // nothing subscribed here: call as the session does
    t.TrackingSession(false);
    // The session also includes the second before the run: 1 + 0.25 + 0.25 = 1.5.
    EXPECT_NEAR(t.LastSessionDuration(), 1.5f, 1e-4f);
    world.RunFrame(1.f);
    t.TrackingSession(true);
    EXPECT_NEAR(t.LastSessionDuration(), 1.5f, 1e-4f) << "regaining focus leaves it";

    ActionExt::Raise(GameEvents::GAME_START);
    EXPECT_EQ(t.GameSessionNum(), 2);
    EXPECT_EQ(t.CountSpeedBoost(), 0);
    EXPECT_EQ(t.EnergyRegenNum(), 0);
    // FALL was set in the first run, so this shows that the start of a run resets it.
    EXPECT_EQ(t.DeadType(), MainCharacterTypes::DeadType::HOME);
    EXPECT_EQ(t.HighestMultiplier(), 1);
}

}  // namespace
