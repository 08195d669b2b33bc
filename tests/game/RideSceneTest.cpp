#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "character/SplashVFX.h"
#include "core/GameEvents.h"
#include "game/ScriptedRun.h"
#include "host/ui/Button.h"
#include "host/physics/LayerMask.h"
#include "host/physics/Physics2D.h"
#include "host/ui/RectTransform.h"
#include "road/RoadPart.h"
#include "scenery/GameCamera.h"

namespace {

using scenetest::ScriptedRun;
using Status = MainCharacter::MC_STATUS;
using State = MainCharacter::State;

// The three states in which the rider is carried by a road, whether uphill, level or downhill.
bool Riding(Status s) { return s == Status::CLIMB_UP || s == Status::GO_STRAIGHT || s == Status::SLIDE_DOWN; }

bool Contains(const std::vector<RoadPart*>& list, const RoadPart* piece) {
    return std::find(list.begin(), list.end(), piece) != list.end();
}

// Runs until the rider is frozen at the intro's end, waiting for the first stroke.
void RunToTheFreeze(ScriptedRun& run) {
    ASSERT_TRUE(run.FramesUntil([&] { return run.Frozen(); }, 900)) << "the intro ends in a freeze";
}

TEST(RideScene, TheRiderRidesTheIntroRoadFromTheFirstSteps) {
    ScriptedRun run;
    run.StartRun();
    MainCharacter& rider = *run.scene.rider;
    const int roads = host::LayerMask::GetMask({"SnowRoad"});
    run.Frames(2);  // the first fixed steps
    // Starts at 2 because two frames have been run already, so the number in a failure is the
    // count of frames played.
    for (int frame = 2; frame < 40; ++frame) {
        host::Vector3 p = rider.transform().position();
        // The ray goes straight down and sees only the "SnowRoad" layer, so colliders on other
        // layers cannot be taken for the road.
        auto below = run.world.world.Get<host::Physics2D>().Raycast({p.x, p.y}, {0.f, -1.f}, 5.f, roads);
        ASSERT_TRUE(below) << "frame " << frame;
        ASSERT_LT(below.distance, rider.offsetFootWithGround) << "frame " << frame << ": held on the road";
        ASSERT_TRUE(Riding(rider.status()))
            << "frame " << frame << ": status " << static_cast<int>(rider.status());
        run.Frame();
    }
}

TEST(RideScene, AStrokeEarlyInTheRunBecomesARoad) {
    ScriptedRun run;
    int drawn = 0;
    host::EventOwner listen;
    GameEvents::ROAD_DRAWN.Subscribe(&listen, [&] { ++drawn; });
    run.StartRun();
    run.Frames(30);
    // One sample per frame with the finger moving each time, from (700, 470) to (985, 508), which
    // gives the 20 points expected below.
    for (int i = 0; i < 20; ++i) {
        run.Press(700.f + 15.f * static_cast<float>(i), 470.f + 2.f * static_cast<float>(i));
        run.Frame();
    }
    run.Lift();
    run.Frame();
    EXPECT_EQ(drawn, 1);
    const auto& pieces = run.scene.roadDrawer->roadPartList;
    ASSERT_EQ(pieces.size(), 2u) << "the stroke's piece and a fresh empty one";
    EXPECT_EQ(pieces[0]->roadPointsList.size(), 20u);
    EXPECT_FALSE(run.FramesUntil([&] { return run.Frozen(); }, 400))
        << "a road was drawn: nothing to wait for";
}

// The finger draws, then rests on the pause button (the interface takes those frames)
// while the rider rides away and the open piece falls behind the view, then comes back.
TEST(RideScene, APieceLeftBehindWhileTheFingerRestsOnTheInterfaceKeepsDrawing) {
    ScriptedRun run;
    int drawn = 0;
    host::EventOwner listen;
    GameEvents::ROAD_DRAWN.Subscribe(&listen, [&] { ++drawn; });
    run.StartRun();
    RunToTheFreeze(run);
    for (int i = 0; i < 30; ++i) {  // a gentle slope under the frozen rider
        run.Press(669.9f + 19.63f * static_cast<float>(i), 556.4f + 2.25f * static_cast<float>(i));
        run.Frame();
    }
    run.Lift();
    run.Frames(10);
    ASSERT_EQ(drawn, 1);

    RoadMeshGenerator& drawer = *run.scene.roadDrawer;
    host::Vector2 pause =
        run.scene.hud.pauseButton->GetComponent<host::RectTransform>()->screenRect().center();
    // Press counts y from the opposite edge to screenRect, so the button's centre has to be
    // flipped.
    pause.y = ScriptedRun::kHeight - pause.y;
    run.Press(640.f, 300.f);
    run.Frame();
    // The address is kept because the test is about this very piece surviving, not about some
    // piece being open later.
    RoadPart* open = drawer.currentRoadPart;
    ASSERT_EQ(open->roadPointsList.size(), 1u);
    // Moves in ten equal steps and ends on the button's centre. There is no Lift, so the stroke
    // stays open while the interface has the finger.
    for (int i = 1; i <= 10; ++i) {  // samples to the left are dropped
        float t = static_cast<float>(i) / 10.f;
        run.Press(640.f + (pause.x - 640.f) * t, 300.f + (pause.y - 300.f) * t);
        run.Frame();
    }
    run.Frames(95);
    const float left = run.scene.gameCamera->GetCameraLeftBoundX();
    ASSERT_TRUE(Contains(drawer.roadPartList, open)) << "the piece being drawn is not culled";
    // Makes sure the situation has really come about: a piece still in view would be kept anyway,
    // and the check above would prove nothing.
    ASSERT_LT(open->lastPositionX, left - 1.f) << "the open piece is behind the view";
    EXPECT_EQ(drawer.currentRoadPart, open);
    // The finger returns to the playfield without having been lifted, so the points must go to the
    // same piece and ROAD_DRAWN must not fire until the Lift below.
    run.Press(900.f, 400.f);
    run.Frames(10);
    run.Lift();
    run.Frame();
    EXPECT_EQ(drawn, 2);
    EXPECT_GE(open->roadPointsList.size(), 2u) << "the finger went on drawing the same piece";
}

TEST(RideScene, ASteepStrokeUnderTheFrozenRiderBouncesItOnceThenItLandsOrFalls) {
    ScriptedRun run;
    std::vector<SplashVFX::SplashType> splashes;
    host::EventOwner listen;
    SplashVFX::LANDING_SPLASH.Subscribe(
        &listen, [&](SplashVFX::SplashType t, host::Vector3) { splashes.push_back(t); });
    run.StartRun();
    RunToTheFreeze(run);
    // The script was taken with its first stroke two frames into the freeze.
    run.PlayScript(SLOPELINE_TEST_DATA_DIR "/input/steep-stroke-under-the-frozen-rider.jsonl",
                   run.runFrame() + 2 - 230);
    MainCharacter& rider = *run.scene.rider;
    run.FramesUntil([&] { return !rider.IsInActionPhase(); }, 60 * 20);
    auto bad = std::count(splashes.begin(), splashes.end(), SplashVFX::SplashType::BAD);
    ASSERT_EQ(bad, 1) << splashes.size() << " splashes";
    auto firstBad = std::find(splashes.begin(), splashes.end(), SplashVFX::SplashType::BAD);
    // Stepping past firstBad is valid only because the count above has established that a BAD
    // splash exists. Any splash after it means the rider touched down again.
    bool landedAfter = std::next(firstBad) != splashes.end();
    bool fell = rider.deadType() == MainCharacter::DeadType::FALL;
    EXPECT_TRUE(landedAfter || fell);
    EXPECT_NE(rider.deadType(), MainCharacter::DeadType::BOUNCE);
}

// A rider falling straight down onto the low end of a steep piece drawn under it rides the
// piece off its end and falls on; it used to hang in the air over the end for good.
TEST(RideScene, ARiderDroppingStraightOntoTheEndOfASteepPieceRidesItOff) {
    ScriptedRun run;
    run.StartRun();
    RunToTheFreeze(run);
    MainCharacter& rider = *run.scene.rider;
    const host::Vector3 p = rider.transform().position();
    const float lift = run.scene.roadDrawer->offsetWithFinger;
    // From up left, 55 degrees steep, down to just past the rider: the end is under the rider
    // and beyond its front probe.
    const host::Vector3 low{p.x + 0.5f * rider.raycastAngleOffset, p.y - 1.2f, 0.f};
    const float run55 = 1.4f, drop55 = run55 * std::tan(55.f * host::kDeg2Rad);
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.f;
        const host::Vector2 px =
            run.ToPixels({low.x - run55 * (1.f - t), low.y + drop55 * (1.f - t) - lift, 0.f});
        run.Press(px.x, px.y);
        run.Frame();
    }
    run.Lift();
    run.Frame();
    ASSERT_FALSE(run.Frozen());
    MainCharacter::velocityVector = {0.f, -1.f};  // straight down, at the rider's speed
    int splashes = 0;
    host::EventOwner listen;
    SplashVFX::LANDING_SPLASH.Subscribe(&listen, [&](SplashVFX::SplashType, host::Vector3) { ++splashes; });
    const bool gone = run.FramesUntil(
        [&] { return !rider.IsInActionPhase() || rider.transform().position().x > low.x + 1.f; }, 60 * 5);
    EXPECT_TRUE(gone) << "the rider still hangs at (" << rider.transform().position().x << ", "
                      << rider.transform().position().y << ")";
    EXPECT_GE(splashes, 1) << "it came down on the piece";
}

TEST(RideScene, AFingerHeldStillOverTheFrozenRiderAddsOnePoint) {
    ScriptedRun run;
    run.StartRun();
    RunToTheFreeze(run);
    const float fuel = run.scene.inGameData.CurrentFuel();
    // The position stays the same for 600 frames, so this shows that points come from movement and
    // not from time. The single point must cost no fuel either.
    run.Press(700.f, 500.f);
    run.Frames(600);
    ASSERT_TRUE(run.Frozen());
    RoadPart* piece = run.scene.roadDrawer->currentRoadPart;
    EXPECT_EQ(piece->roadPointsList.size(), 1u);
    EXPECT_FLOAT_EQ(run.scene.inGameData.CurrentFuel(), fuel);
    // A move of 60 pixels in one frame adds exactly one point.
    run.Press(760.f, 500.f);
    run.Frame();
    EXPECT_EQ(piece->roadPointsList.size(), 2u) << "a moving finger draws on";
}

}  // namespace
