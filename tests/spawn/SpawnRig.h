/*
 * Assembles the spawning components in one world and lets a test step time by frames. A test
 * adjusts the settings, adds stages with Pattern, calls Build to create and wire the components,
 * then StartRun to raise the events that begin spawning; after that Frame and Seconds move time
 * on. The components read run state and settings owned by the rig, so a test steers them by
 * writing there. StepLog, sampled after a frame, turns the spawner's stage label into a timed
 * list.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/TrackingData.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "core/ReviveSystemSetting.h"
#include "host/object/GameObject.h"
#include "host/object/World.h"
#include "progress/ProfileData.h"
#include "spawn/GameSpawner.h"
#include "spawn/ObjectPool.h"
#include "spawn/PaternStageManager.h"
#include "spawn/SpawnReverseManager.h"
#include "spawn/SpawnStageManager.h"
#include "spawn/StagePatern.h"

namespace spawntest {

/// The stage spawning components on small authored patterns, at 60 frames a second.
/// Spawned copies are plain objects of the fixture's templates.
struct SpawnRig {
    static constexpr float kFrame = 1.f / 60.f;

    host::World world;
    GameSetting settings;
    ReviveSystemSetting revive;
    InGameData runState;
    TrackingData tracking;
    ProfileData profile;
    host::ObjectTemplate zone{"Zone", nullptr};
    host::ObjectTemplate rocket{"Rocket", nullptr};
    host::ObjectTemplate laser{"Laser", nullptr};
    // Owns the patterns, while settings.StagesPatern holds plain pointers to them; the unique_ptr
    // keeps a pattern's address stable when this vector grows.
    std::vector<std::unique_ptr<StagePatern>> paterns;

    ObjectPool* pool = nullptr;
    GameSpawner* spawner = nullptr;
    SpawnStageManager* subStages = nullptr;
    SpawnReverseManager* reverse = nullptr;
    PaternStageManager* levels = nullptr;

    // The events outlive a rig, so without this a raise in the next test could reach handlers of a
    // destroyed one.
    ~SpawnRig() { GameEvents::ClearAll(); }

    // `zones` sets the count in a single entry, not the number of entries; UseTemplates later
    // fills in its objectSample.
    static std::shared_ptr<SubStage> Sub(const std::string& name, float length, int zones = 0) {
        auto s = std::make_shared<SubStage>();
        s->name = name;
        s->timeOfSubStage = length;
        if (zones > 0) {
            SubStage::ObjectInStage e;
            e.totalObjects = zones;
            s->ObjectList.push_back(e);
        }
        return s;
    }
    // A caller that later changes the reverse flag, the reverse list or a sub-stage length must
    // call RecomputeTimes again, as the derived times are plain stored values.
    static std::shared_ptr<Stage> MakeStage(const std::string& name,
                                            std::vector<std::shared_ptr<SubStage>> subs) {
        auto s = std::make_shared<Stage>();
        s->name = name;
        s->SubStagesList = std::move(subs);
        s->RecomputeTimes();
        return s;
    }
    /// Points every entry of the stage at the fixture's templates (zones, rockets, lasers).
    void UseTemplates(Stage& s) {
        // Sub-stages are held by shared pointer, so the caller's own objects are changed; entries
        // added after this call get no template.
        for (auto& sub : s.SubStagesList) {
            for (auto& e : sub->ObjectList) e.objectSample = &zone;
            for (auto& e : sub->RocketList) e.objectSample = &rocket;
            for (auto& e : sub->LaserList) e.objectSample = &laser;
        }
        for (auto& e : s.ListLaser) e.objectSample = &laser;
    }
    /// One pattern of these stages in the level-1 list.
    void Pattern(std::vector<std::shared_ptr<Stage>> stages) {
        auto p = std::make_unique<StagePatern>();
        p->name = "P" + std::to_string(paterns.size());
        for (auto& s : stages) UseTemplates(*s);
        p->StagesList = std::move(stages);
        // The plain pointer is taken before the move below, which leaves p null.
        settings.StagesPatern.push_back(p.get());
        paterns.push_back(std::move(p));
    }

    // The component pointers are null until this has run, so it comes before StartRun or Spawned.
    void Build() {
        runState.gameSetting = &settings;
        runState.reviveSetting = &revive;
        runState.RegisterEvents();
        world.LoadScene([&](host::World& w) {
            pool = &w.CreateGameObject("Pool").AddComponent<ObjectPool>();
            host::GameObject& o = w.CreateGameObject("Spawner");
            spawner = &o.AddComponent<GameSpawner>();
            spawner->gameSetting = &settings;
            spawner->inGameData = &runState;
            spawner->trackingData = &tracking;
            spawner->profileData = &profile;
            spawner->reviveSetting = &revive;
            subStages = &o.AddComponent<SpawnStageManager>();
            subStages->gameSetting = &settings;
            subStages->inGameData = &runState;
            reverse = &o.AddComponent<SpawnReverseManager>();
            reverse->inGameData = &runState;
            levels = &o.AddComponent<PaternStageManager>();
            levels->inGameData = &runState;
            levels->profileData = &profile;
            levels->gameSetting = &settings;
        });
    }
    /// A run start, then the first road (spawning on).
    void StartRun() {
        ActionExt::Raise(GameEvents::GAME_START);
        ActionExt::Raise(GameEvents::FIRST_ROAD_DRAWN);
    }
    void Frame() { world.RunFrame(kFrame); }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number is not
        // cut short: 1.9 s gives 114 frames.
        for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) Frame();
    }
    void RiderAt(float x, float y) { runState.SetPlayerPosition({x, y, 0.f}); }
    /// Active spawned copies whose name contains `part`.
    int Spawned(const std::string& part) const {
        int n = 0;
        for (host::GameObject* o : spawner->MyPool)
            if (o->activeSelf() && o->name().find(part) != std::string::npos) ++n;
        return n;
    }
};

/// The walk's step labels in order, each with the second it began (one entry per change).
struct StepLog {
    struct Step {
        std::string label;
        float at;
    };
    std::vector<Step> steps;
    float clock = 0.f;
    // Call it once per frame, since the clock moves by one frame per call, even while the label is
    // empty. Times count from the log's creation, and two successive steps with an equal label
    // merge into one entry.
    void Sample(const GameSpawner& g) {
        if (!g.stageName.empty() && (steps.empty() || steps.back().label != g.stageName))
            steps.push_back({g.stageName, clock});
        clock += SpawnRig::kFrame;
    }
};

}  // namespace spawntest
