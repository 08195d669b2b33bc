/*
 * Moves an object frame by frame and checks which positions its trail keeps. A point is recorded
 * after enough movement and dropped when it grows too old in game time.
 */
#include <gtest/gtest.h>

#include "host/object/GameObject.h"
#include "host/render/TrailRenderer.h"
#include "host/object/World.h"

namespace {

constexpr float kDt = 0.125f;

class RenderTrail : public ::testing::Test {
protected:
    // The trail keeps points for 0.5 s and adds one after at least 0.5 units of movement.
    void SetUp() override {
        obj = &world.CreateGameObject("Display");
        trail = &obj->AddComponent<host::TrailRenderer>();
        trail->SetTime(0.5f);
        trail->SetMinVertexDistance(0.5f);
    }
    void MoveTo(float x) {
        // The position is set before the frame runs, so that frame's update sees the new place.
        obj->transform().SetPosition({x, 0, 0});
        world.RunFrame(kDt);
    }
    host::World world;
    host::GameObject* obj = nullptr;
    host::TrailRenderer* trail = nullptr;
};

TEST_F(RenderTrail, RecordsMovementAndForgetsOldPoints) {
    MoveTo(0.f);
    MoveTo(0.2f);  // too close to the last point
    MoveTo(1.f);
    MoveTo(2.f);
    EXPECT_EQ(trail->Positions(), (std::vector<host::Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    // Standing still adds no points, but the old ones go on ageing.
    MoveTo(2.f);
    MoveTo(2.f);
    MoveTo(2.f);  // 0.625 s after the first point, 0.375 s after the point at x = 1
    EXPECT_EQ(trail->Positions(), (std::vector<host::Vector3>{{1, 0, 0}, {2, 0, 0}}));
}

TEST_F(RenderTrail, ClearAndEmitting) {
    MoveTo(0.f);
    MoveTo(1.f);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    trail->SetEmitting(false);
    MoveTo(5.f);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->SetEmitting(true);
    // Recording restarts at x = 6, with nothing kept from the move to 5.
    MoveTo(6.f);
    EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(RenderTrail, PausedGameKeepsTheTrail) {
    MoveTo(0.f);
    MoveTo(1.f);
    world.time().SetTimeScale(0.f);
    // Twenty frames would be 2.5 s, well past the 0.5 s limit, if paused time counted.
    for (int i = 0; i < 20; ++i) MoveTo(1.f);
    EXPECT_EQ(trail->positionCount(), 2);
}

}  // namespace
