#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameEvents.h"
#include "game/ScriptedRun.h"
#include "host/object/ReusedStorage.h"
#include "host/render/ParticleSystem.h"
#include "road/RoadPart.h"
#include "road/NoRoadAllowed.h"
#include "spawn/GameSpawner.h"
#include "spawn/ObjectPool.h"
#include "spawn/SpawnStageManager.h"

namespace {

using scenetest::ScriptedRun;

TEST(StageScene, EveryLevelHasPlainWallAndReverseStagesAndTheHarderLevelsAreDenser) {
    ScriptedRun run;
    const auto& levels = run.scene.content.stages.levels;
    const GameSetting& s = run.scene.content.gameSetting;
    // Levels are indexed from zero, so these fields must match the first and third level.
    ASSERT_EQ(s.StagesPatern, levels[0]);
    ASSERT_EQ(s.StagesPatern2, levels[2]);
    float density[3] = {0.f, 0.f, 0.f};  // zones per second of sub-stage, over every pattern
    for (size_t level = 0; level < levels.size(); ++level) {
        ASSERT_GE(levels[level].size(), 3u) << "level " << level + 1;
        std::set<std::string> kinds;
        float zones = 0.f, seconds = 0.f;
        for (const StagePatern* p : levels[level]) {
            EXPECT_GE(p->StagesList.size(), 4u) << p->name;
            for (const auto& stage : p->StagesList) {
                // A stage with both flags set counts as a wall, so "reverse" needs a stage whose
                // wall flag is off.
                kinds.insert(stage->ActivateWall           ? "wall"
                             : stage->ActiveReverseGravity ? "reverse"
                                                           : "plain");
                for (const auto& sub : stage->SubStagesList) {
                    // The pause is added once for each sub-stage, the last included: 10 s with a 2
                    // s pause adds 12 s.
                    seconds += sub->timeOfSubStage + stage->TimeBetweenSubStages;
                    for (const auto& e : sub->ObjectList) {
                        ASSERT_NE(e.objectSample, nullptr) << sub->name;
                        if (e.sampleName == "NoDrawZone") zones += static_cast<float>(e.totalObjects);
                    }
                }
            }
        }
        // Kinds are pooled over the level's patterns, so a single pattern may lack one of them.
        EXPECT_EQ(kinds, (std::set<std::string>{"plain", "wall", "reverse"})) << "level " << level + 1;
        density[level] = zones / seconds;
    }
    EXPECT_LT(density[0], density[1]);
    EXPECT_LT(density[1], density[2]);
}

TEST(StageScene, TheFirstStrokeStartsTheWalkAndItsSubStagesPlacePooledZonesAhead) {
    ScriptedRun run;
    std::vector<std::string> stages;
    int subStages = 0;
    host::EventOwner listen;
    // Subscribed before the run starts, so a stage announced too early would fail the empty check
    // below.
    GameEvents::GAME_SPAWN_CHANGE_STAGE.Subscribe(&listen, [&](Stage* s) { stages.push_back(s->name); });
    GameEvents::SUB_STAGE_BEGIN.Subscribe(&listen, [&] { ++subStages; });
    run.StartRun();
    ASSERT_TRUE(run.FramesUntil([&] { return run.Frozen(); }, 900));
    // Time alone must not begin a stage while the rider waits.
    run.Frames(60);
    EXPECT_TRUE(stages.empty()) << "nothing before the first road";
    for (int i = 0; i < 40; ++i) {  // a long gentle stroke under the frozen rider
        // Runs from (420, 520) to (1200, 637); y grows downwards, so the road slopes down.
        run.Press(420.f + 20.f * static_cast<float>(i), 520.f + 3.f * static_cast<float>(i));
        run.Frame();
    }
    run.Lift();
    GameSpawner& spawner = *run.scene.spawner;
    // Stops on the first frame with a pooled object, so the distance check below uses the rider's
    // position at that moment.
    ASSERT_TRUE(run.FramesUntil([&] { return !spawner.MyPool.empty(); }, 20 * 60)) << "zones were placed";
    ASSERT_FALSE(stages.empty());
    const std::string stage = spawner.RealStageList.front()->name;
    EXPECT_EQ(stages.front(), stage);
    EXPECT_EQ(spawner.CurrentStageName(), stage);
    EXPECT_GE(subStages, 1);
    EXPECT_EQ(spawner.PaternName, "StagesPatern");
    const float riderX = run.scene.inGameData.PlayerPosition().x;
    int zones = 0;
    for (host::GameObject* o : spawner.MyPool) {
        const std::string key = ObjectPool::KeyOf(o->name());
        // rfind with position 0 tests for a prefix: key, stage name, then an underscore.
        EXPECT_EQ(o->name().rfind(key + "_" + stage + "_", 0), 0u) << o->name();
        if (key == "NoDrawZone") {
            EXPECT_NE(o->GetComponent<NoRoadAllowed>(), nullptr);
            ++zones;
        }
        EXPECT_EQ(o->parent(), &run.scene.objectPool->gameObject());
        EXPECT_GT(o->transform().position().x, riderX + 25.f) << "placed ahead of the rider";
    }
    EXPECT_GE(zones, 1);
}

TEST(StageScene, ANewRunForgetsTheLastRunsStage) {
    ScriptedRun run;
    run.StartRun();
    ASSERT_TRUE(run.FramesUntil([&] { return run.Frozen(); }, 900));
    for (int i = 0; i < 40; ++i) {
        run.Press(420.f + 20.f * static_cast<float>(i), 520.f + 3.f * static_cast<float>(i));
        run.Frame();
    }
    run.Lift();
    GameSpawner& spawner = *run.scene.spawner;
    // Waiting for a stage first proves that the null below comes from a reset.
    ASSERT_TRUE(run.FramesUntil([&] { return spawner.stage() != nullptr; }, 20 * 60));
    // No frame runs before the checks, so starting the run must itself clear the stage.
    run.StartRun();  // the stage list is drawn again
    EXPECT_EQ(spawner.stage(), nullptr);
    EXPECT_EQ(spawner.CurrentSubStageName(), "");
}

}  // namespace

namespace {

// Storage made ahead at the scene's set-up: every pooled copy's effects hold room for the
// largest item effect before any of them plays, and the road pieces' point lists are kept.
TEST(StageScene, TheSetUpStocksEffectRoomAndRoadPieceLists) {
    scenetest::ScriptedRun run;
    int effects = 0;
    run.scene.objectPool->gameObject().ForEachComponentInChildren<host::ParticleSystem>(
        [&effects](host::ParticleSystem& ps) {
            ++effects;
            EXPECT_EQ(ps.particleCount(), 0);
            EXPECT_GE(ps.particles().capacity(), static_cast<size_t>(game::ItemTemplates::kLargestEffect))
                << ps.gameObject().name();
        },
        true);
    EXPECT_GT(effects, 0) << "the pool holds copies with effects";
    const size_t lists = 4 * game::GameScene::kStockedRoadPieces;
    EXPECT_EQ(host::SpareVectors<host::Vector2>::Stock(lists, RoadPart::kReservedPoints), 0u);
    EXPECT_EQ(host::SpareVectors<host::Vector3>::Stock(lists, RoadPart::kReservedPoints), 0u);
}

}  // namespace
