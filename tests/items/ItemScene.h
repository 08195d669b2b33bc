#pragma once

#include <gtest/gtest.h>

#include "game/ScriptedRun.h"
#include "host/object/GameObject.h"
#include "scenery/GameCamera.h"
#include "spawn/IObjectPoolItem.h"
#include "spawn/ObjectPool.h"

namespace itemtest {

/// The assembled scene at the first stroke's wait: the rider stands still on screen (its
/// step frozen until the player draws) while frames, physics and items go on. Items are
/// taken from the scene's own pool, as the stage spawner takes them.
struct ItemScene {
    scenetest::ScriptedRun run;
    game::GameScene& scene = run.scene;

    ItemScene() {
        run.StartRun();
        EXPECT_TRUE(run.FramesUntil([&] { return run.Frozen(); }, 900)) << "the intro ends in a freeze";
    }
    /// A copy of `tpl` from the pool at `at`, handed `entry` as the spawner does.
    template <class T>
    T& Spawn(const host::ObjectTemplate& tpl, host::Vector3 at,
             const SubStageEntries::InStage* entry = nullptr) {
        host::GameObject* copy = scene.objectPool->SpawnGameObject(tpl, at);
        T* item = copy->GetComponent<T>();
        EXPECT_NE(item, nullptr) << tpl.name;
        if constexpr (std::is_base_of_v<IObjectPoolItem, T>) item->OnSpawn(entry);
        return *item;
    }
    void Frame() { run.Frame(); }
    void Frames(int n) { run.Frames(n); }
    float Left() const { return GameCamera::Instance->GetCameraLeftBoundX(); }
    float Right() const { return GameCamera::Instance->GetCameraRightBoundX(); }
    host::Vector3 Rider() const { return scene.rider->transform().position(); }
    size_t InPool(const host::ObjectTemplate& tpl) const { return scene.objectPool->QueueSize(tpl.name); }
};

}  // namespace itemtest
