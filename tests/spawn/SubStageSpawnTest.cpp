/*
 * Runs stage patterns through a SpawnRig and checks what the spawner leaves in its pool: how many
 * objects, where they stand, under which names and when they appear. A test builds its stages by
 * hand, passes them to Pattern, calls Build and StartRun, and lets simulated time pass before it
 * looks at MyPool or counts names with Spawned. Changes to a stage are made before Build. Where an
 * exact height or launch time is checked and the entry has a minimum and a maximum, the two are
 * set equal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "spawn/SpawnRig.h"

namespace {

using spawntest::SpawnRig;

// Sorted, because the cases below compare by index and should not depend on the order of the pool.
// Only names that begin with Zone_ count; rfind with position 0 is a prefix test.
std::vector<float> ZoneXs(const SpawnRig& rig) {
    std::vector<float> xs;
    for (host::GameObject* o : rig.spawner->MyPool)
        if (o->name().rfind("Zone_", 0) == 0) xs.push_back(o->transform().position().x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

TEST(SubStageSpawn, ObjectsAreSpreadOverTheSubStageAheadOfTheRiderInOneFrame) {
    struct Case {
        float speed;
        int total;
        std::vector<float> xs;
    };
    // The rider at x 100; spacing times 0.5; a 5 s sub-stage. Speed 0 uses MC_StartSpeed (6).
    const Case cases[] = {{10.f, 3, {135.f, 135.f + 50.f / 3.f, 135.f + 100.f / 3.f}},
                          {0.f, 2, {133.f, 148.f}},
                          {10.f, 0, {}},
                          {10.f, 20, {135.f, 140.f, 145.f, 150.f, 155.f, 160.f, 165.f, 170.f, 175.f, 180.f}}};
    for (const Case& k : cases) {
        SpawnRig rig;
        rig.settings.MC_StartSpeed = 6.f;
        auto s = SpawnRig::MakeStage("S", {SpawnRig::Sub("s1", 5.f)});
        SubStage::ObjectInStage e;
        e.totalObjects = k.total;
        e.MinY = 1.f;
        e.MaxY = 1.f;
        s->SubStagesList[0]->ObjectList.push_back(e);
        rig.Pattern({s, SpawnRig::MakeStage("Last", {SpawnRig::Sub("l1", 1.f)})});
        rig.Build();
        rig.RiderAt(100.f, 0.f);
        rig.runState.UpdateSpeed(k.speed);
        rig.StartRun();
        rig.Seconds(2.f);  // the objects wait the gap between sub-stages
        EXPECT_TRUE(ZoneXs(rig).empty()) << "not before the gap";
        // 0.05 s is three frames at 60 per second, so the whole row has to appear nearly at once
        // and not one by one over the 5 s.
        rig.Seconds(0.05f);
        std::vector<float> xs = ZoneXs(rig);
        ASSERT_EQ(xs.size(), k.xs.size()) << "speed " << k.speed << " total " << k.total;
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], k.xs[i], 1e-3f) << "object " << i;
        if (!xs.empty()) {
            host::GameObject* first = rig.spawner->MyPool.front();
            EXPECT_EQ(first->name(), "Zone_S(Clone)_s1(Clone)_id_0");
            EXPECT_FLOAT_EQ(first->transform().position().y, 1.f);
            EXPECT_EQ(first->parent(), &rig.pool->gameObject()) << "a pooled copy";
        }
    }
}

TEST(SubStageSpawn, RocketEntriesPlayOneAfterAnother) {
    SpawnRig rig;
    auto s = SpawnRig::MakeStage("S", {SpawnRig::Sub("s1", 5.f)});
    SubStage::RocketInStage first;
    first.totalObjects = 2;
    first.MinTimeToSpawn = first.MaxTimeToSpawn = 1.f;
    SubStage::RocketInStage second;
    second.totalObjects = 9;  // 5 / 2 fits two
    second.MinTimeToSpawn = second.MaxTimeToSpawn = 2.f;
    s->SubStagesList[0]->RocketList = {first, second};
    rig.Pattern({s, SpawnRig::MakeStage("Last", {SpawnRig::Sub("l1", 1.f)})});
    rig.Build();
    rig.StartRun();
    std::vector<float> launches;
    for (int frame = 1; frame <= 8 * 60; ++frame) {
        // Compares the count before and after the frame, so two launches in one frame would be
        // recorded twice with the same time.
        int before = rig.Spawned("Rocket_");
        rig.Frame();
        for (int n = rig.Spawned("Rocket_"); n > before; --n)
            launches.push_back(static_cast<float>(frame) / 60.f);
    }
    // 1, 2 from the first entry; then 2 + 2, 4 + 2 from the second.
    const std::vector<float> want = {1.f, 2.f, 4.f, 6.f};
    // The second entry starts its waits when the last rocket of the first is out, so the launch at
    // 6 s lies past the 5 s of the sub-stage. The tolerance below is three frames.
    ASSERT_EQ(launches.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(launches[i], want[i], 3.f / 60.f) << "rocket " << i;
    EXPECT_EQ(rig.Spawned("Rocket_S(Clone)_s1(Clone)_id_1"), 2) << "each entry counts its own copies";
}

TEST(SubStageSpawn, TheLaserListOfAReverseStagePlaysUnderItsOwnName) {
    SpawnRig rig;
    auto flip = SpawnRig::MakeStage("Flip", {SpawnRig::Sub("f1", 2.f)});
    flip->ActiveReverseGravity = true;
    SubStage::LaserInStage l;
    l.timeToShowLaser = 1.f;
    l.laserPosY = 3.f;
    flip->ListLaser = {l};
    flip->ReverseList = {{1.f, ReverseGravityType::Up}};
    // The laser and reverse lists were filled after MakeStage returned, so the times are computed
    // again before the stage goes into the pattern.
    flip->RecomputeTimes();
    rig.Pattern({flip, SpawnRig::MakeStage("Last", {SpawnRig::Sub("l1", 1.f)})});
    rig.Build();
    rig.StartRun();
    rig.Seconds(6.f);
    // In this name reserver_gravity takes the place where a sub-stage name stands for other pooled
    // objects, and the spelling is part of the name being matched.
    ASSERT_EQ(rig.Spawned("Laser_Flip(Clone)_reserver_gravity_id_0"), 1);
    for (host::GameObject* o : rig.spawner->MyPool) {
        if (o->name().rfind("Laser_", 0) == 0) {
            EXPECT_FLOAT_EQ(o->transform().position().y, 3.f);
        }
    }
}

TEST(SubStageSpawn, SwitchingSpawningOffEndsEveryWaitingRoutineWithoutSpawning) {
    SpawnRig rig;
    auto s = SpawnRig::MakeStage("S", {SpawnRig::Sub("s1", 3.f, 2), SpawnRig::Sub("s2", 3.f, 2)});
    SubStage::RocketInStage r;
    r.totalObjects = 2;
    s->SubStagesList[0]->RocketList = {r};
    rig.Pattern({s, SpawnRig::MakeStage("Last", {SpawnRig::Sub("l1", 1.f)})});
    rig.Build();
    int ends = 0;
    host::EventOwner listen;
    GameEvents::STAGE_END.Subscribe(&listen, [&] { ++ends; });
    rig.StartRun();
    // After 0.2 s no rocket is out yet. The 10 s that follow the switch outlast both 3 s
    // sub-stages, which gives a routine that ignored it time to wake and spawn.
    rig.Seconds(0.2f);
    ActionExt::Raise(GameEvents::GAME_SPAWN, false);
    rig.Seconds(10.f);
    EXPECT_TRUE(rig.spawner->MyPool.empty());
    EXPECT_EQ(ends, 1) << "the stage routine says it ended";
}

}  // namespace
