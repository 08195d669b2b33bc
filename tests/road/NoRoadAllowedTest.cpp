/*
 * Drives one pooled no-draw zone through a World: its rectangle enters the run's list at spawn,
 * and once its centre is left of the camera's left bound, a frame sends the object back to the
 * pool and takes a rectangle out of the list.
 */
#include <gtest/gtest.h>

#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/render/Camera.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"
#include "road/NoRoadAllowed.h"
#include "scenery/GameCamera.h"
#include "scenery/MainCameraRig.h"
#include "spawn/ObjectPool.h"

namespace {

TEST(NoDrawZones, RegisterWhileInPlayAndReturnOnceTheirCentrePassesTheLeftEdge) {
    host::World world;
    world.Get<host::Screen>().SetSize(1280, 720, 96.f);
    GameSetting setting;
    InGameData inGame;
    inGame.gameSetting = &setting;
    GameCamera* cam = nullptr;
    ObjectPool* pool = nullptr;
    host::ObjectTemplate zone{"NoDrawZone", [&](host::GameObject& o) {
                                  auto& z = o.AddComponent<NoRoadAllowed>();
                                  z.inGameData = &inGame;
                                  z.NoDrawZoneSize = {2.f, 4.f};
                              }};
    world.LoadScene([&](host::World& w) {
        cam = &AddMainCamera(w, setting);
        pool = &w.CreateGameObject("Pool").AddComponent<ObjectPool>();
    });
    host::GameObject* z = pool->SpawnGameObject(zone, {5.f, 1.f, 0.f});
    z->GetComponent<NoRoadAllowed>()->OnSpawn(nullptr);  // enabled, then spawned: added twice
    ASSERT_EQ(inGame.GetNoDrawRectList().size(), 2u);
    // The rectangle starts at its lower left corner, so centre (5, 1) and size 2 x 4 give x 5 - 1
    // = 4 and y 1 - 2 = -1.
    EXPECT_EQ(inGame.GetNoDrawRectList()[0], (host::Rect{4.f, -1.f, 2.f, 4.f}));

    float left = cam->GetCameraLeftBoundX();
    z->transform().SetPosition({left, 1.f, 0.f});  // exactly on the edge: stays
    world.RunFrame(1.f / 60.f);
    EXPECT_TRUE(z->activeSelf());
    // The comparison is strict: equality kept the object active above, and 0.001 further left is
    // enough to return it.
    z->transform().SetPosition({left - 0.001f, 1.f, 0.f});
    world.RunFrame(1.f / 60.f);
    EXPECT_FALSE(z->activeSelf());
    EXPECT_EQ(inGame.GetNoDrawRectList().size(), 1u) << "one copy is taken out";
    EXPECT_EQ(pool->QueueSize("NoDrawZone"), 1u);
}

}  // namespace
