/*
 * Plays short made-up stage lists through a spawner and checks which step runs when, how long it
 * lasts and what it leaves in the world. The stages go into the rig first, then Build, then
 * StartRun. Walk advances the rig frame by frame and samples the spawner into a StepLog, and
 * ExpectSteps holds that log against a table of labels and lengths. Other tests move the rider,
 * raise the revive events or call the pattern pick directly, and read the spawner's public state
 * between frames.
 */
#include <gtest/gtest.h>

#include "core/UIEvents.h"
#include "host/object/Log.h"
#include "spawn/SpawnRig.h"

namespace {

using spawntest::SpawnRig;
using spawntest::StepLog;

// Steps end by frame polls: a step lasts its wait plus a frame or two.
constexpr float kPollSlack = 3.f / 60.f;

// Samples once after each frame, so a step change is seen within a frame of happening. The log
// starts with the walk, not with the run: time spent in a step before Walk is called is missing
// from that step's length.
StepLog Walk(SpawnRig& rig, float seconds) {
    StepLog log;
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
        rig.Frame();
        log.Sample(*rig.spawner);
    }
    return log;
}

// A step's length is the gap between its start and the next one's, so the last row of a table has
// its label checked but not its length; the tables put 0 there. The log may hold more steps than
// the table. The ASSERT leaves only this helper, not the calling test.
void ExpectSteps(const StepLog& log, const std::vector<std::pair<std::string, float>>& want) {
    ASSERT_GE(log.steps.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(log.steps[i].label, want[i].first) << "step " << i;
        if (i + 1 < want.size()) {
            float length = log.steps[i + 1].at - log.steps[i].at;
            EXPECT_NEAR(length, want[i].second, kPollSlack) << "length of step " << i << " " << want[i].first;
        }
    }
}

// The first five steps add up to 5 + 5 + 4 + 5 + 4 = 23 s, so a walk of 26 s is just long enough
// to see the sixth begin.
TEST(StageWalk, PlaysTheStagesThenAlternatesTheOneBeforeTheLastWithTheLastStagesEvent) {
    SpawnRig rig;
    // One-second sub-stages with a gap of 2: each stage lasts 3 + 2; C's event WallDuration (1) + 3.
    auto a = SpawnRig::MakeStage("A", {SpawnRig::Sub("a1", 1.f, 1)});
    auto b = SpawnRig::MakeStage("B", {SpawnRig::Sub("b1", 1.f, 1)});
    auto c = SpawnRig::MakeStage("C", {SpawnRig::Sub("c1", 1.f, 1)});
    rig.Pattern({a, b, c});
    rig.Build();
    rig.StartRun();
    StepLog log = Walk(rig, 26.f);
    ExpectSteps(log, {{"A(Clone)", 5.f},
                      {"B(Clone)", 5.f},
                      {"[LoopStage-DeadWall] C(Clone)", 4.f},
                      {"[LoopStage-Normal] B(Clone)", 5.f},
                      {"[LoopStage-DeadWall] C(Clone)", 4.f},
                      {"[LoopStage-Normal] B(Clone)", 0.f}});
    EXPECT_EQ(rig.Spawned("_C(Clone)_"), 0) << "the bare event spawns nothing";
    EXPECT_GE(rig.Spawned("_B(Clone)_"), 1);
    EXPECT_EQ(rig.tracking.CountReverseTrigger(), 0);
}

TEST(StageWalk, AWallAndReverseStageIsSkippedInOrderButReplayedAsPlainBeforeTheLast) {
    SpawnRig rig;
    auto a = SpawnRig::MakeStage("A", {SpawnRig::Sub("a1", 1.f, 1)});
    auto both = SpawnRig::MakeStage("Both", {SpawnRig::Sub("w1", 1.f, 1)});
    both->ActivateWall = true;
    both->ActiveReverseGravity = true;
    both->ReverseList = {{0.5f, ReverseGravityType::Up}};
    // The times come from the flags and lists, so this has to run after the last of them is set.
    both->RecomputeTimes();
    SubStage::RocketInStage r;
    r.totalObjects = 3;
    both->SubStagesList[0]->RocketList.push_back(r);
    auto c = SpawnRig::MakeStage("C", {SpawnRig::Sub("c1", 1.f)});
    rig.Pattern({a, both, c});
    rig.Build();
    // Three are expected: the skip at about 5 s, the replay a frame later, and the second replay
    // after the last stage's event. The spawner announces its clone, hence the suffix in the name
    // compared.
    int changes = 0;
    host::EventOwner listen;
    GameEvents::GAME_SPAWN_CHANGE_STAGE.Subscribe(&listen,
                                                  [&](Stage* s) { changes += s->name == "Both(Clone)"; });
    rig.StartRun();
    StepLog log = Walk(rig, 16.f);
    // Read from the stage instead of being written as a number, so the expected replay length
    // follows whatever RecomputeTimes worked out.
    const float both_length = both->TimeOfStage + both->TimeBetweenSubStages;
    // The skip leaves the walk at the last stage with the replay due first.
    ExpectSteps(log, {{"A(Clone)", 5.f},
                      {"Both(Clone)", 1.f / 60.f},
                      {"[LoopStage-Normal] Both(Clone)", both_length},
                      {"[LoopStage-DeadWall] C(Clone)", 4.f},
                      {"[LoopStage-Normal] Both(Clone)", 0.f}});
    EXPECT_EQ(changes, 3) << "announced when skipped and at each replay";
    EXPECT_GE(rig.Spawned("_Both(Clone)_w1(Clone)_id_"), 1) << "its sub-stages play";
    EXPECT_EQ(rig.Spawned("Rocket_"), 0) << "a wall stage spawns no rocket";
    EXPECT_EQ(rig.tracking.CountReverseTrigger(), 0) << "no reverse event";
    EXPECT_EQ(rig.runState.GravityType(), ReverseGravityType::Down);
}

// Both heights expect no rocket, so the step length is what tells the two ways apart. Above the
// cloud it is TimeOfStage 6 plus the gap of 2, which is 8 s against 7 s below, a difference far
// wider than kPollSlack.
TEST(StageWalk, AWallStageUnderTheCloudRunsTheWallPhaseAboveItPlaysPlainWithoutRockets) {
    struct Case {
        float height;
        float length;  // of the wall stage's step
    };
    // Sub-stages 4 + 2: TimeOfStage 6, WallDuration 4; under the cloud the step is 4 + 3.
    for (Case k : {Case{0.f, 7.f}, Case{20.f, 8.f}}) {
        SpawnRig rig;
        rig.settings.SolidCloudHeight = 8.f;
        auto wall = SpawnRig::MakeStage("Wall", {SpawnRig::Sub("w1", 4.f, 1)});
        wall->ActivateWall = true;
        wall->RecomputeTimes();
        SubStage::RocketInStage r;
        r.totalObjects = 2;
        wall->SubStagesList[0]->RocketList.push_back(r);
        auto last = SpawnRig::MakeStage("Last", {SpawnRig::Sub("l1", 1.f)});
        rig.Pattern({wall, last});
        rig.Build();
        // The wall stage is the very first step, so the rider's height must be in place before the
        // run starts.
        rig.RiderAt(0.f, k.height);
        rig.StartRun();
        StepLog log = Walk(rig, 10.f);
        ExpectSteps(log, {{"Wall(Clone)", k.length}, {"[LoopStage-DeadWall] Last(Clone)", 0.f}});
        EXPECT_EQ(rig.Spawned("Rocket_"), 0) << "height " << k.height;
        EXPECT_EQ(rig.spawner->MyPool.size(), 1u) << "the sub-stage's zone, height " << k.height;
    }
}

// The rider starts at 9, above PosY2StartReverse, and is later put at exactly 5, which already
// counts as having come down.
TEST(StageWalk, AReverseStageWaitsForTheDescentAndCountsTheWaitIntoItsStep) {
    SpawnRig rig;
    auto flip = SpawnRig::MakeStage("Flip", {SpawnRig::Sub("f1", 2.f, 1)});
    flip->ActiveReverseGravity = true;
    flip->PosY2StartReverse = 5.f;
    flip->ReverseList = {{1.f, ReverseGravityType::Up}, {2.f, ReverseGravityType::Down}};
    flip->RecomputeTimes();  // sub-stage sum 4 against reverse sum 9: TimeOfStage 9
    ASSERT_FLOAT_EQ(flip->TimeOfStage, 9.f);
    auto last = SpawnRig::MakeStage("Last", {SpawnRig::Sub("l1", 1.f)});
    rig.Pattern({flip, last});
    rig.Build();
    rig.RiderAt(0.f, 9.f);
    rig.StartRun();
    // These 4 s pass without sampling, so the log below begins with the step already under way;
    // the length check adds the 4 s back: 14 s measured, 18 s in all.
    rig.Seconds(4.f);
    EXPECT_TRUE(rig.spawner->MyPool.empty()) << "nothing spawns while waiting for the descent";
    EXPECT_EQ(rig.tracking.CountReverseTrigger(), 0);
    rig.RiderAt(0.f, 5.f);
    StepLog log = Walk(rig, 20.f);
    ASSERT_GE(log.steps.size(), 2u);
    EXPECT_EQ(rig.tracking.CountReverseTrigger(), 1);
    // 9 + 2 + 3 (the warning) + the 4 s of waiting, from the step's start.
    EXPECT_NEAR(log.steps[1].at - log.steps[0].at + 4.f, 18.f, kPollSlack + 4.f / 60.f);
    EXPECT_EQ(log.steps[1].label, "[LoopStage-DeadWall] Last(Clone)");
    EXPECT_EQ(rig.runState.GravityType(), ReverseGravityType::Down) << "the event ran to its end";
}

// B lasts 3 + 2 + 2 = 7 s here, so the deaths at 7, 14 and 18 s fall inside B, the event and B's
// replay. The two loop steps share index 2, as the walk stays at the last stage, and only the
// label tells them apart.
TEST(StageWalk, AReviveResumesTheStepTheRiderDiedInAfterTheEmptySky) {
    struct Case {
        float death;        // seconds into the walk
        const char* label;  // the step that plays again
        int index;
    };
    // A 0-5 s, B 5-12 s, the C event 12-16 s, B again 16-23 s.
    size_t resumedSpawns = 0;
    for (Case k : {Case{7.f, "B(Clone)", 1}, Case{14.f, "[LoopStage-DeadWall] C(Clone)", 2},
                   Case{18.f, "[LoopStage-Normal] B(Clone)", 2}}) {
        SpawnRig rig;
        rig.revive.EmptyStageDuration = 2.f;
        auto a = SpawnRig::MakeStage("A", {SpawnRig::Sub("a1", 1.f, 1)});
        auto b = SpawnRig::MakeStage("B", {SpawnRig::Sub("b1", 3.f, 2)});
        auto c = SpawnRig::MakeStage("C", {SpawnRig::Sub("c1", 1.f)});
        rig.Pattern({a, b, c});
        rig.Build();
        rig.StartRun();
        rig.Seconds(k.death);
        ASSERT_EQ(rig.spawner->stageName, k.label) << "died in " << k.label;
        // Copied before the event is raised, because the send-back empties MyPool and the objects
        // could not be checked afterwards.
        std::vector<host::GameObject*> out = rig.spawner->MyPool;
        ActionExt::Raise(UIEvents::REVIVE_OPTION_SHOW);
        EXPECT_FALSE(rig.spawner->isStartSpawn);
        EXPECT_TRUE(rig.spawner->MyPool.empty());
        for (host::GameObject* o : out)
            EXPECT_TRUE(o->destroyed()) << o->name() << ": no pooled item, so destroyed";
        rig.Seconds(3.f);
        rig.spawner->stageName.clear();  // to see the resumed step name itself
        ActionExt::Raise(UIEvents::REVIVE_CONFIRM);
        // 1.9 s and then 0.2 s more bracket the 2 s of EmptyStageDuration. The 3 s spent before
        // the confirm do not count towards it.
        rig.Seconds(1.9f);
        EXPECT_FALSE(rig.spawner->isStartSpawn) << "the empty sky lasts EmptyStageDuration";
        rig.Seconds(0.2f);
        EXPECT_TRUE(rig.spawner->isStartSpawn);
        EXPECT_EQ(rig.spawner->CurrentStageIndex(), k.index);
        EXPECT_EQ(rig.spawner->stageName, k.label) << "the same step from its start";
        // A second send-back walks what spawned since the first, and only that: the copies
        // sent back first are gone by now.
        rig.Seconds(3.f);
        const std::vector<host::GameObject*> again = rig.spawner->MyPool;
        resumedSpawns += again.size();
        ActionExt::Raise(UIEvents::REVIVE_OPTION_SHOW);
        EXPECT_TRUE(rig.spawner->MyPool.empty());
        for (host::GameObject* o : again) EXPECT_TRUE(o->destroyed()) << o->name();
        rig.Seconds(0.5f);
        ActionExt::Raise(UIEvents::REVIVE_OPTION_SHOW);
        EXPECT_TRUE(rig.spawner->MyPool.empty()) << "nothing new, nothing to send back";
    }
    // Summed over the three cases, since a resumed event step need not spawn anything by itself.
    EXPECT_GT(resumedSpawns, 0u) << "the resumed steps spawned again";
}

// The draw is random, so the checks are written relative to StagePaternIndex. Each pattern holds
// one stage named after its own position, which lets the stage name prove which pattern was taken.
TEST(StageWalk, ThePickDrawsFromTheLevelsListAndEndsWhenEveryPatternIsMarked) {
    SpawnRig rig;
    for (int i = 0; i < 3; ++i)
        rig.Pattern({SpawnRig::MakeStage("S" + std::to_string(i), {SpawnRig::Sub("x", 1.f)})});
    rig.Build();
    rig.StartRun();
    EXPECT_EQ(rig.spawner->PaternName, "StagesPatern");
    ASSERT_EQ(rig.spawner->RealPatern.size(), 3u);
    for (auto& p : rig.spawner->RealPatern) p.Done = true;
    rig.spawner->ResetRandomStagePatern();  // would draw for ever if it only looked for an unmarked one
    // With all three marked, the pick has to clear the marks and then mark its own draw, which
    // leaves exactly one.
    int marked = 0;
    for (auto& p : rig.spawner->RealPatern) marked += p.Done;
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(rig.spawner->RealPatern[static_cast<size_t>(rig.spawner->StagePaternIndex)].Done);
    ASSERT_EQ(rig.spawner->RealStageList.size(), 1u);
    EXPECT_EQ(rig.spawner->RealStageList[0]->name,
              "S" + std::to_string(rig.spawner->StagePaternIndex) + "(Clone)");
}

TEST(StageWalk, AnEmptyLevelListSpawnsNothingAndSaysSo) {
    SpawnRig rig;
    rig.Pattern({SpawnRig::MakeStage("Easy", {SpawnRig::Sub("x", 1.f, 2)})});
    // Pattern filled the list used at level 1. Level 2 reads StagesPatern1, which has no entry
    // here, and the level is set before the run starts because the list is chosen then.
    rig.profile.SetPaternLevel(2, false);  // the normal list is empty
    rig.Build();
    // Opened before StartRun so that the message about the empty list falls inside the capture.
    host::LogCapture log;
    rig.StartRun();
    rig.Seconds(5.f);
    EXPECT_EQ(rig.spawner->PaternName, "StagesPatern1");
    EXPECT_TRUE(rig.spawner->MyPool.empty());
    EXPECT_EQ(rig.spawner->CurrentStageName(), "");
    EXPECT_TRUE(log.Contains("[GameSpawner] StagesPatern1 has no pattern; nothing spawns this run"));
}

}  // namespace
