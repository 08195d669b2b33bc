// The stage half of the world: the objects stages place, the pool that keeps their copies,
// the sequencer, the sub-stage and reverse-gravity spawners and the level adaptation.
#include "game/GameScene.h"
#include "host/render/SpriteRenderer.h"
#include "road/NoRoadAllowed.h"
#include "spawn/GameSpawner.h"
#include "spawn/ObjectPool.h"
#include "spawn/PaternStageManager.h"
#include "spawn/SpawnReverseManager.h"
#include "spawn/SpawnStageManager.h"

namespace game {

// Starts from an empty map, so a second call replaces the templates. That invalidates pointers
// from an earlier StageTemplateIndex or held in the pool's list, so call it before either is in
// use.
void GameScene::MakeStageTemplates() {
    stageObjects.clear();
    // A no-draw zone is a translucent red box.
    const host::Sprite* zoneSprite = SpriteOf("NoDrawZone");
    InGameData* runState = &inGameData;
    // The builder keeps raw pointers to the sprite and to this scene's inGameData, so both must
    // outlive each zone made from it. The trailing values mean not a laser, with 8 copies made up
    // front.
    stageObjects["NoDrawZone"] = {{"NoDrawZone",
                                   [zoneSprite, runState](host::GameObject& o) {
                                       auto& zone = o.AddComponent<NoRoadAllowed>();
                                       zone.inGameData = runState;
                                       // The visible box sits on a child object, and the zone
                                       // keeps a pointer to its renderer.
                                       host::GameObject& look = o.World().CreateGameObject("Display", &o);
                                       auto& r = look.AddComponent<host::SpriteRenderer>();
                                       r.SetSprite(zoneSprite);
                                       r.SetSortingLayerName("Item");
                                       zone.spriteRenderer = &r;
                                   }},
                                  false,
                                  8};
    // Hazards and pickups, with the copies a stage may have out at once made up front.
    items.Make(*this);
    struct Entry {
        const host::ObjectTemplate* tpl;
        bool laser;
        int prefill;
    };
    // Entries only borrow the templates in items; the assignment copies each into stageObjects
    // under its own name, the name stage content uses. The laser gets the laser flag and a prefill
    // of 2.
    for (const Entry& e :
         {Entry{&items.rocket, false, 3}, Entry{&items.laser, true, 2}, Entry{&items.coinLine, false, 3},
          Entry{&items.coinArc, false, 3}, Entry{&items.fuel, false, 2}, Entry{&items.speedBoost, false, 2},
          Entry{&items.speedReduce, false, 2}})
        stageObjects[e.tpl->name] = {*e.tpl, e.laser, e.prefill};
}

// Holds pointers into stageObjects, not copies. Map nodes don't move when others are added, so
// they stay valid until the map is cleared or destroyed.
StageTemplates GameScene::StageTemplateIndex() const {
    StageTemplates index;
    for (const auto& [name, object] : stageObjects) index[name] = {&object.tpl, object.laser};
    return index;
}

// Requires MakeStageTemplates to have run, or the pool list would be empty. The map is walked in
// name order, so the list doesn't depend on the order in which templates were added.
void GameScene::BuildSpawning(host::World& w) {
    host::GameObject& poolObj = w.CreateGameObject("ObjectPool");
    objectPool = &poolObj.AddComponent<ObjectPool>();
    for (const auto& [name, object] : stageObjects)
        objectPool->poolObjectList.push_back({&object.tpl, object.prefill});

    host::GameObject& spawnObj = w.CreateGameObject("Spawner");
    spawner = &spawnObj.AddComponent<GameSpawner>();
    spawner->gameSetting = &content.gameSetting;
    spawner->inGameData = &inGameData;
    spawner->trackingData = &trackingData;
    spawner->profileData = &profileData;
    spawner->reviveSetting = &content.reviveSetting;
    // The sequencer and the three managers sit on one object and share the same inGameData, so a
    // change to the run state by one is seen by the others.
    subStageSpawner = &spawnObj.AddComponent<SpawnStageManager>();
    subStageSpawner->gameSetting = &content.gameSetting;
    subStageSpawner->inGameData = &inGameData;
    subStageSpawner->trackingData = &trackingData;
    reverseSpawner = &spawnObj.AddComponent<SpawnReverseManager>();
    reverseSpawner->inGameData = &inGameData;
    paternLevels = &spawnObj.AddComponent<PaternStageManager>();
    paternLevels->inGameData = &inGameData;
    paternLevels->profileData = &profileData;
    paternLevels->gameSetting = &content.gameSetting;
}

}  // namespace game
