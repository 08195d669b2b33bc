/*
 * Takes laser beams through charging, firing and leaving, and samples their state, counter and
 * position after each frame. Times are therefore known only to within a frame or so, and the
 * tolerances are built from the frame length. Three tests use the scene where the rider waits
 * frozen; the one about scrolling needs a run in motion. The entry describing a beam is a local
 * that stays alive for as long as the beam is watched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/physics/Collider2D.h"
#include "items/ItemScene.h"
#include "items/LaserItem.h"

namespace {

using itemtest::ItemScene;
using LS = LaserItem::State;
constexpr float kDt = 1.f / 60.f;

// Lost: waiting for the revive offer, or dead at once when it cannot be paid for.
bool Lost(const MainCharacter& rider) {
    return rider.IsState(MainCharacter::State::WAIT_FOR_REVIVE) || rider.IsDeath();
}

// The defaults describe a beam that stands still. Target height and speed matter only when moving
// is set; speed is in units per second.
SubStageEntries::LaserInStage Entry(float posY, bool moving = false, float desY = 2.f, float speed = 5.f) {
    SubStageEntries::LaserInStage e;
    e.laserPosY = posY;
    e.isMoving = moving;
    e.laserMovingDesY = desY;
    e.speedMoving = speed;
    return e;
}

TEST(Laser, ChargesHarmlesslyThenFiresThenGoesBack) {
    ItemScene s;
    auto e = Entry(s.Rider().y + 4.f);
    LaserItem& l = s.Spawn<LaserItem>(s.scene.items.laser, {}, &e);
    const size_t pooled = s.InPool(s.scene.items.laser);
    std::vector<std::pair<LS, float>> changes{{l.laserState(), 0.f}};
    // The limit of five ends the loop if the states should ever cycle instead of finishing.
    while (l.gameObject().activeSelf() && changes.size() < 5) {
        // Read before the frame, so the value stored with a change is the one the counter had when
        // that change was decided.
        float before = l.timeCounter;
        s.Frame();
        if (l.laserState() != changes.back().first) changes.push_back({l.laserState(), before});
        ASSERT_EQ(l.beamCollider->enabled(), l.laserState() == LS::FIRING) << "live only while firing";
        if (l.laserState() != LS::INACTIVE) {
            ASSERT_TRUE(l.laserLine->activeSelf());
        }
    }
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].first, LS::PREPARING);
    EXPECT_EQ(changes[1].first, LS::FIRING);
    // The counter passes 1 in one frame and the state changes in the next, so the reading lies
    // above 1 by no more than one frame. The limit of 3 below works the same way.
    EXPECT_GT(changes[1].second, 1.f);
    EXPECT_LE(changes[1].second, 1.f + kDt + 1e-4f);
    EXPECT_EQ(changes[2].first, LS::INACTIVE);
    EXPECT_GT(changes[2].second, 3.f);
    EXPECT_LE(changes[2].second, 3.f + kDt + 1e-4f);
    EXPECT_FALSE(l.gameObject().activeSelf()) << "back in the pool the same frame";
    EXPECT_EQ(s.InPool(s.scene.items.laser), pooled + 1);
    EXPECT_FALSE(l.laserLine->activeSelf());
}

TEST(Laser, AMovingBeamHoldsWhileChargingThenSlidesToItsTarget) {
    struct Case {
        float from, to;
        bool moving;
        float reachAfter;  // seconds of firing until it stands at its target (<0: never moves)
    };
    // Travel time is distance over speed: 4 / 5 = 0.8 s and 3 / 5 = 0.6 s. The third beam is
    // already at its target and the fourth is not set to move, so both must keep their height.
    for (Case c : {Case{-2.f, 2.f, true, 0.8f}, Case{2.f, -1.f, true, 0.6f}, Case{1.f, 1.f, true, -1.f},
                   Case{-2.f, 2.f, false, -1.f}}) {
        ItemScene s;
        auto e = Entry(c.from, c.moving, c.to, 5.f);
        LaserItem& l = s.Spawn<LaserItem>(s.scene.items.laser, {}, &e);
        float firedAt = -1.f, arrivedAt = -1.f, lastY = c.from;
        // Multiplying by the direction lets one pair of checks serve both ways: going down from 2
        // to 1.9 gives -0.1 x -1, which counts as progress.
        const float dir = c.to > c.from ? 1.f : -1.f;
        while (l.gameObject().activeSelf()) {
            s.Frame();
            if (!l.gameObject().activeSelf()) break;
            const float y = l.transform().position().y;
            if (l.laserState() == LS::PREPARING) {
                ASSERT_FLOAT_EQ(y, c.from) << "holds while charging";
            }
            if (l.laserState() != LS::FIRING) continue;
            if (firedAt < 0.f) firedAt = l.timeCounter;
            if (c.reachAfter < 0.f) {
                ASSERT_FLOAT_EQ(y, c.from);
                continue;
            }
            ASSERT_GE((y - lastY) * dir, -1e-5f) << "only towards the target";
            ASSERT_LE((y - c.to) * dir, 1e-5f) << "never past it";
            // An exact comparison, so the beam has to end precisely on its target; stopping close
            // by would leave arrivedAt at -1 and fail the timing check.
            if (arrivedAt < 0.f && y == c.to) arrivedAt = l.timeCounter;
            lastY = y;
        }
        EXPECT_GT(firedAt, 0.f);
        if (c.reachAfter >= 0.f) {
            EXPECT_NEAR(arrivedAt - firedAt, c.reachAfter, 2.5f * kDt) << c.from << " to " << c.to;
        }
    }
}

TEST(Laser, StaysPinnedToTheScreenWhileTheCameraScrolls) {
    scenetest::ScriptedRun run;
    run.StartRun();
    run.Frames(5);
    auto e = Entry(0.f);
    auto* copy = run.scene.objectPool->SpawnGameObject(run.scene.items.laser, {});
    LaserItem& l = *copy->GetComponent<LaserItem>();
    // The copy comes straight from the pool here, so the entry has to be handed over by hand.
    l.OnSpawn(&e);
    const float startX = GameCamera::Instance->transform().position().x;
    for (int i = 0; i < 150 && copy->activeSelf(); ++i) {
        run.Frame();
        if (!copy->activeSelf()) break;
        GameCamera& cam = *GameCamera::Instance;
        // The beam was spawned at the origin, so matching the camera's x each frame means it
        // follows the view.
        ASSERT_FLOAT_EQ(l.transform().position().x, cam.transform().position().x);
        ASSERT_FLOAT_EQ(l.circleLeft->transform().position().x, cam.GetCameraLeftBoundX() + 0.6f);
        ASSERT_FLOAT_EQ(l.circleRight->transform().position().x, cam.GetCameraRightBoundX() - 0.5f);
    }
    // Without real scrolling the checks in the loop would hold even for a beam that never moved.
    EXPECT_GT(GameCamera::Instance->transform().position().x, startX + 1.f) << "the camera did scroll";
}

TEST(Laser, OnlyAFiringBeamLosesTheRiderAndNamesWhetherItMoved) {
    for (bool moving : {false, true}) {
        ItemScene s;
        // Across the rider from the start; a moving one goes up from there.
        auto e = Entry(s.Rider().y, moving, s.Rider().y + 3.f, 0.5f);
        LaserItem& l = s.Spawn<LaserItem>(s.scene.items.laser, {}, &e);
        // The beam lies across the rider all through charging, so any loss in this loop would come
        // from a beam that is not yet live.
        while (l.laserState() == LS::PREPARING) {
            ASSERT_FALSE(s.scene.rider->IsState(MainCharacter::State::WAIT_FOR_REVIVE))
                << "a charging beam warns";
            s.Frame();
        }
        // At 0.5 units per second a moving beam climbs about 0.025 in three frames, so it still
        // crosses the rider when the hit is registered.
        s.Frames(3);
        EXPECT_TRUE(Lost(*s.scene.rider)) << "moving " << moving;
        EXPECT_EQ(s.scene.rider->deadType(),
                  moving ? MainCharacter::DeadType::LASER_MOVING : MainCharacter::DeadType::LASER_STATIC);
    }
}

}  // namespace
