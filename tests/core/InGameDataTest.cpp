/*
 * Checks the state of a single run (fuel, gravity, score, revive and no-draw zones) through direct
 * calls and through raised events. A shared fixture wires one settings object and one revive
 * object into the run data, registers its event handlers, then subscribes a recorder. Tests change
 * the settings or raise events and read the result back through the run data's getters. GoogleTest
 * builds a new fixture for each test, so changed settings and recorded events don't carry over.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "character/CharacterProfile.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "core/ReviveSystemSetting.h"
#include "core/UIEvents.h"

namespace {

struct RunState : ::testing::Test {
    GameSetting setting;
    ReviveSystemSetting revive;
    InGameData data;
    std::vector<float> fuelChanges;
    int reverseOn = 0;
    host::EventOwner listener;

    void SetUp() override {
        // Both pointers are set before registration, which already fills the tank from the
        // settings. They point at members declared before data, so they outlive it.
        data.gameSetting = &setting;
        data.reviveSetting = &revive;
        data.RegisterEvents();
        // Subscribed after registration, so fuelChanges holds only what is raised from here on.
        UIEvents::FUEL_CHANGE.Subscribe(&listener, [this](float d) { fuelChanges.push_back(d); });
        GameEvents::REVERSE_GRAVITY_ON.Subscribe(&listener, [this] { ++reverseOn; });
    }
};

TEST_F(RunState, FuelClampsAndReportsTheChangeApplied) {
    EXPECT_FLOAT_EQ(data.CurrentFuel(), setting.MaxFuel);  // full after registration, no event
    EXPECT_TRUE(fuelChanges.empty());
    struct Step {
        float delta;
        float fuelAfter;
        float reported;
    };
    // The rows share one tank, each starting from the fuelAfter of the row before: 5, 5, 3, 0, 0,
    // 4. Reordering them changes the expected values.
    const Step steps[] = {
        {+1.f, 5.f, 0.f},    // gain with a full tank
        {-2.f, 3.f, -2.f},   // spend
        {-10.f, 0.f, -3.f},  // run dry: only what was there
        {-1.f, 0.f, 0.f},    // already empty
        {+4.f, 4.f, 4.f},
    };
    for (const Step& s : steps) {
        fuelChanges.clear();
        data.IncreaseCurrentFuel(s.delta);
        EXPECT_FLOAT_EQ(data.CurrentFuel(), s.fuelAfter) << "delta " << s.delta;
        // One event is raised even when the change applied is 0. ASSERT stops the test before
        // fuelChanges[0] is read from an empty vector.
        ASSERT_EQ(fuelChanges.size(), 1u);
        EXPECT_FLOAT_EQ(fuelChanges[0], s.reported) << "delta " << s.delta;
        EXPECT_FLOAT_EQ(data.CurrentFuelRatio(), s.fuelAfter / 5.f);
    }
    // The event carries a positive amount to spend: 4 - 1.5 = 2.5.
    ActionExt::Raise(GameEvents::USE_FUEL, 1.5f);  // the tutorial's way of spending
    EXPECT_FLOAT_EQ(data.CurrentFuel(), 2.5f);
}

TEST_F(RunState, CharacterModifiersApplyAndNoCharacterUsesBareSettings) {
    EXPECT_FLOAT_EQ(data.CurrentMaxFuel(), 5.f);
    EXPECT_FLOAT_EQ(data.Gravity(), 4.f);
    CharacterProfile heavy;
    heavy.CharacterID = "YETI";
    // Modifiers are added to the bare settings: fuel 5 + 2 = 7, gravity 4 + 1 = 5.
    heavy.MaxFuel_Modifier = 2.f;
    heavy.GravityAccelerate_Modifier = 1.f;
    heavy.GravityReveseStartSpd_Modifier = 0.5f;
    ActionExt::Raise(GameEvents::CHARACTER_CHANGED, &heavy);
    EXPECT_EQ(data.CurrentCharacterID(), "YETI");
    EXPECT_FLOAT_EQ(data.CurrentMaxFuel(), 7.f);
    data.ResetNewGame();
    EXPECT_FLOAT_EQ(data.CurrentFuel(), 7.f);
    EXPECT_FLOAT_EQ(data.Gravity(), 5.f);
    data.SetGravityType(ReverseGravityType::Up);
    EXPECT_FLOAT_EQ(data.Gravity_Default(), -1.5f);
}

TEST_F(RunState, ReversedGravitySwapsTheCeilingAndEveryWayBackRestoresIt) {
    // Reversing writes into the shared settings object itself, so the normal ceiling gets a value
    // different from the reversed one, 7.
    setting.MaxYToDrawRoad = 1.f;
    data.SetGravityType(ReverseGravityType::Up);
    data.SetGravityType(ReverseGravityType::Up);  // twice: the normal ceiling stays saved
    EXPECT_EQ(reverseOn, 2);
    EXPECT_FLOAT_EQ(setting.MaxYToDrawRoad, 7.f);
    EXPECT_FLOAT_EQ(data.Gravity(), -5.f);
    EXPECT_TRUE(data.IsInReverseGravityStage());
    data.ResetGravity();
    EXPECT_FLOAT_EQ(setting.MaxYToDrawRoad, 1.f);
    EXPECT_FLOAT_EQ(data.Gravity(), 4.f);
    EXPECT_FLOAT_EQ(data.Gravity_Default(), 2.f);

    // Each way back starts from reversed gravity again; otherwise the ceiling would already be 1
    // and the checks would prove nothing.
    data.SetGravityType(ReverseGravityType::Up);
    ActionExt::Raise(UIEvents::REVIVE_CONFIRM);  // revive during reversed gravity
    EXPECT_FLOAT_EQ(setting.MaxYToDrawRoad, 1.f);
    EXPECT_FALSE(data.IsInReverseGravityStage());

    data.SetGravityType(ReverseGravityType::Up);
    data.ResetNewGame();  // a new run after a run that ended reversed
    EXPECT_FLOAT_EQ(setting.MaxYToDrawRoad, 1.f);
    EXPECT_FLOAT_EQ(data.DefaultMaxYToDraw(), 1.f);
    EXPECT_FLOAT_EQ(data.Gravity(), 4.f);
}

TEST_F(RunState, ScoreRoundsDownAndAReviveKeepsTheRun) {
    data.IncreaseDistance(9.998f);  // 4.999 points
    EXPECT_EQ(data.ScoreInGame(), 4);
    // The fraction is kept between calls: 10.002 in distance gives 5.001 points, so 5.
    data.IncreaseDistance(0.004f);
    EXPECT_EQ(data.ScoreInGame(), 5);
    // Spent fuel and a zone give the revive something to undo, while score and distance must
    // survive it.
    data.UseFuel(3.f);
    data.AddNoDrawRect({0, 0, 1, 1});
    ActionExt::Raise(UIEvents::REVIVE_CONFIRM);
    EXPECT_TRUE(data.IsUsedRevive());
    EXPECT_EQ(data.ScoreInGame(), 5);
    EXPECT_NEAR(data.CurrentDistance(), 10.002f, 1e-4f);
    EXPECT_FLOAT_EQ(data.CurrentSpeed(), revive.MC_ReviveSpeed);
    EXPECT_FLOAT_EQ(data.CurrentFuel(), 5.f);
    EXPECT_TRUE(data.GetNoDrawRectList().empty());
    data.ResetNewGame();
    EXPECT_FALSE(data.IsUsedRevive());
    EXPECT_EQ(data.ScoreInGame(), 0);
}

TEST_F(RunState, AScoreBeyondTheIntRangeStopsAtItsEnd) {
    setting.Distance2ScoreFactor = 1e30f;
    data.IncreaseDistance(1.f);
    EXPECT_EQ(data.ScoreInGame(), std::numeric_limits<int>::max());
    // The distance is now 1 - 3 = -2, so the score of -2e30 stops at the lower end.
    data.IncreaseDistance(-3.f);
    EXPECT_EQ(data.ScoreInGame(), std::numeric_limits<int>::min());
}

TEST_F(RunState, NoDrawZonesAndCloudHoleRange) {
    EXPECT_FALSE(data.HasNoDrawRectList());
    data.RemoveNoDrawRect({1, 1, 1, 1});  // nothing there: no change, no list made
    data.AddNoDrawRect({1, 2, 3, 4});
    // Duplicates are kept, and a removal takes out one match: two added, one removed, one left.
    data.AddNoDrawRect({1, 2, 3, 4});
    data.RemoveNoDrawRect({9, 9, 9, 9});
    data.RemoveNoDrawRect({1, 2, 3, 4});
    EXPECT_EQ(data.GetNoDrawRectList().size(), 1u);
    ActionExt::Raise(GameEvents::CLOUD_HOLE_CHANGED, host::Vector2{100.f, 130.f});
    // The hole's range is widened unevenly: 100 - 20 = 80 and 130 + 10 = 140.
    EXPECT_EQ(data.DestroyCoinsRangeX(), (host::Vector2{80.f, 140.f}));
}

// The zones' list starts with room made ahead; past it, and after a new run clears it, it
// holds exactly the zones added and not removed, in the order they came.
TEST_F(RunState, NoDrawZonesPastTheListsFirstRoom) {
    std::vector<host::Rect> expected;
    for (int run = 0; run < 2; ++run) {
        for (int i = 0; i < 100; ++i) {
            // The run number as y makes every zone distinct, so a leftover from the first run
            // would show in the second.
            const host::Rect r{static_cast<float>(i), static_cast<float>(run), 1.f, 1.f};
            data.AddNoDrawRect(r);
            expected.push_back(r);
            // At i = 2 zone 0 leaves, at i = 5 zone 3, and so on: 33 removals leave 67 zones a
            // run.
            if (i % 3 == 2) {  // the zone added two before leaves
                const host::Rect gone = expected[expected.size() - 3];
                data.RemoveNoDrawRect(gone);
                expected.erase(expected.end() - 3);
            }
        }
        EXPECT_EQ(data.GetNoDrawRectList(), expected) << "run " << run;
        data.ResetNewGame();
        expected.clear();
        // A new run empties the list but it still counts as present, unlike before the first zone
        // was ever added.
        EXPECT_TRUE(data.HasNoDrawRectList());
        EXPECT_TRUE(data.GetNoDrawRectList().empty());
    }
}

}  // namespace
