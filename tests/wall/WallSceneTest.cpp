/*
 * Plays the game scene to check how the fake wall, the chasing wall, the warning boards, the
 * dotted ceiling and the cloud hole work with the camera, the rider and the game's events.
 * ScriptedRun takes presses and steps the frames, and the tests read the result from run.scene.
 * ToTheFirstStroke brings a run to the frozen rider at the end of the intro road, and LongStroke
 * draws the road that lets the ride go on. The last test is steered by a seeded bot instead of
 * scripted strokes.
 */
#include <gtest/gtest.h>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "frontends/headless/Bot.h"
#include "game/ScriptedRun.h"
#include "host/physics/BoxCollider2D.h"
#include "scenery/CameraShake.h"
#include "scenery/GameCamera.h"
#include "spawn/GameSpawner.h"
#include "spawn/Stage.h"
#include "wall/DeadWallManager.h"
#include "wall/DotLineIndicator.h"
#include "wall/FakeDeadWall.h"
#include "wall/HoleOnCloud.h"
#include "wall/WarningSignManager.h"

namespace {

using scenetest::ScriptedRun;
using WallState = DeadWallManager::WallStateType;

/// Starts a run and waits at the end of the intro road for the first stroke.
void ToTheFirstStroke(ScriptedRun& run) {
    run.StartRun();
    // A run that does not freeze within 900 frames fails here, but only this helper returns; the
    // calling test goes on.
    ASSERT_TRUE(run.FramesUntil([&] { return run.Frozen(); }, 900));
}

/// A long gentle downhill stroke under the frozen rider.
void LongStroke(ScriptedRun& run) {
    for (int i = 0; i < 40; ++i) {
        // Over the 40 frames the finger moves from (420, 520) to (1200, 637) in pixels.
        run.Press(420.f + 20.f * static_cast<float>(i), 520.f + 3.f * static_cast<float>(i));
        run.Frame();
    }
    run.Lift();
    // Runs one frame after the lift, so that the release has taken effect before the caller checks
    // anything.
    run.Frame();
}

// Before any run, the wall at home shows nothing over the menu, and neither wall stands in
// the view after a run sent home.
TEST(WallScene, NoWallShowsOverTheMenuAtLaunchOrAfterARun) {
    ScriptedRun run;
    run.Frames(2);
    const DeadWallManager& wall = *run.scene.deadWall;
    ASSERT_NE(wall.wallLooks, nullptr);
    EXPECT_FALSE(wall.wallLooks->activeSelf()) << "the wall's slab, eyes and teeth";
    EXPECT_FALSE(wall.wallCollider->enabled());
    const float left = run.scene.gameCamera->GetCameraLeftBoundX();
    const float fakeRight = run.scene.fakeWall->Display->position().x;
    EXPECT_LE(fakeRight, left) << "the fake wall waits beyond the left edge";

    ToTheFirstStroke(run);
    run.Frames(120);  // the fake wall slides in over the waiting rider
    // The fake wall has slid into the view by now, so the checks after this show that BACK_HOME
    // takes it out again.
    ActionExt::Raise(GameEvents::BACK_HOME);
    run.Frames(2);
    EXPECT_LE(run.scene.fakeWall->Display->position().x, run.scene.gameCamera->GetCameraLeftBoundX());
    EXPECT_FALSE(wall.wallLooks->activeSelf());
}

TEST(WallScene, TheFakeWallChasesOffTheIntroRoadAndOnlyItsOwnStrokeStopsTheShake) {
    ScriptedRun run;
    FakeDeadWall& fake = *run.scene.fakeWall;
    CameraShake& shake = *run.scene.cameraShake;
    run.StartRun();
    EXPECT_FALSE(fake.IsChasing());
    ASSERT_TRUE(run.FramesUntil([&] { return fake.IsChasing(); }, 900)) << "off the end of the intro road";
    EXPECT_TRUE(shake.IsRunning());
    run.Frames(30);
    const float timer = fake.Timer();
    EXPECT_GT(timer, 0.f);
    const float half = run.scene.gameCamera->MaxHalfOfScreenWidth();
    EXPECT_GT(fake.Display->localPosition().x, -half) << "sliding in from the left";
    // Display moves relative to a root that is held at the camera's x, from -half towards 0. With
    // a half width of 10 it would go from -10 to at most -2.
    EXPECT_LE(fake.Display->localPosition().x, -0.2f * half + 1e-4f) << "never past 80% of the way";
    EXPECT_FLOAT_EQ(fake.transform().position().x, run.scene.gameCamera->transform().position().x);

    ASSERT_TRUE(run.FramesUntil([&] { return run.Frozen(); }, 900));
    LongStroke(run);
    EXPECT_FALSE(fake.IsChasing());
    EXPECT_FALSE(shake.IsRunning());
    // The root followed the camera during the chase; the stroke makes it let go, so its world x
    // must no longer change.
    const float left = fake.transform().position().x;
    run.Frames(60);
    EXPECT_FLOAT_EQ(fake.transform().position().x, left) << "left behind where it stopped";

    // A later shake (the dead wall's) is not cut short by later roads.
    shake.ShakeCamera();
    // The fake wall is no longer chasing, so this road has no shake of its own to stop.
    ActionExt::Raise(GameEvents::ROAD_DRAWN);
    EXPECT_TRUE(shake.IsRunning());
    // Game over parks it without touching its timer; only a new run resets that.
    const float kept = fake.Timer();
    ActionExt::Raise(GameEvents::GAME_OVER);
    EXPECT_EQ(fake.Timer(), kept);
    ActionExt::Raise(GameEvents::GAME_START);
    EXPECT_EQ(fake.Timer(), 0.f);
}

TEST(WallScene, AWallStageCatchesARiderWhoNeverLandsDownhillAndTheReviveOfferParksIt) {
    ScriptedRun run;
    ToTheFirstStroke(run);
    LongStroke(run);
    Stage stage;
    stage.ActivateWall = true;
    // Even with a start time of 0 the wall waits 2 s before it moves, then needs 0.4 s to close
    // in; with 30 s of stage the chase does not run out first.
    stage.StartWallTimer = 0.f;
    stage.DefaultDurationWallReachMC = 0.4f;
    stage.TimeOfStage = 30.f;
    stage.WallDuration = 28.f;
    DeadWallManager& wall = *DeadWallManager::Instance;
    ASSERT_EQ(&wall, run.scene.deadWall);
    const int launches = run.scene.trackingData.CountDeadWallTrigger();
    wall.LaunchWall(stage);
    EXPECT_EQ(run.scene.trackingData.CountDeadWallTrigger(), launches + 1);
    EXPECT_TRUE(wall.LaunchingWall());
    // Its board stands 20 ahead of the run's distance.
    host::GameObject* board = run.scene.warningSigns->CurrentDeadWallSign();
    ASSERT_NE(board, nullptr);
    EXPECT_NEAR(board->transform().position().x, run.scene.inGameData.CurrentDistance() + 20.f, 1e-3f);

    // A second road ahead keeps the rider riding until the wall arrives.
    run.Frames(50);
    // Taken once, so the whole road is laid out from where the rider was when the stroke began:
    // from 2 to 16 units ahead and from 1.5 to 2.1 below.
    const host::Vector3 r = run.scene.rider->transform().position();
    for (int i = 0; i < 30; ++i) {
        const float f = static_cast<float>(i) / 29.f;
        // Converted anew in each frame, since the pixel that shows a fixed world point changes as
        // the camera moves.
        const host::Vector2 px = run.ToPixels({r.x + 2.f + 14.f * f, r.y - 1.5f - 0.6f * f, 0.f});
        run.Press(px.x, px.y);
        run.Frame();
    }
    run.Lift();
    ASSERT_TRUE(
        run.FramesUntil([&] { return run.scene.rider->deadType() == MainCharacter::DeadType::WALL; }, 6 * 60))
        << "the wall reaches a rider who gains no time";
    EXPECT_FALSE(wall.LaunchingWall()) << "the revive offer returns everything spawned, the wall too";
    EXPECT_FALSE(run.scene.deadWall->wallCollider->enabled());
    EXPECT_EQ(run.scene.warningSigns->CurrentDeadWallSign(), nullptr);
    EXPECT_FALSE(board->activeSelf());
}

TEST(WallScene, BoardsArePlantedOncePerKindAndReturnedPastTheLeftEdge) {
    ScriptedRun run;
    ToTheFirstStroke(run);
    WarningSignManager& signs = *run.scene.warningSigns;
    signs.TurnOnDeadWallSign();
    host::GameObject* wallBoard = signs.CurrentDeadWallSign();
    ASSERT_NE(wallBoard, nullptr);
    signs.TurnOnDeadWallSign();
    EXPECT_EQ(signs.CurrentDeadWallSign(), wallBoard) << "a second warning plants no new board";
    signs.TurnOnReverseGravitySign();
    host::GameObject* gravityBoard = signs.CurrentReverseSign();
    ASSERT_NE(gravityBoard, nullptr);
    EXPECT_NE(gravityBoard, wallBoard);
    EXPECT_FLOAT_EQ(wallBoard->transform().position().y, signs.transform().position().y);

    const GameCamera& cam = *run.scene.gameCamera;
    // Places the board `past` units left of the left screen edge and lets a frame run.
    auto boardPastTheEdge = [&](float past) {
        const host::Vector3 p = wallBoard->transform().position();
        wallBoard->transform().SetPosition({cam.GetCameraLeftBoundX() - past, p.y, p.z});
        run.Frame();
    };
    boardPastTheEdge(0.5f);
    EXPECT_EQ(signs.CurrentDeadWallSign(), wallBoard) << "off screen, but not a unit past the edge";
    boardPastTheEdge(0.95f);
    EXPECT_EQ(signs.CurrentDeadWallSign(), wallBoard);
    // With 0.95 and 1.05 the limit of one unit is closed in from both sides; passing it clears the
    // current sign and switches the board off.
    boardPastTheEdge(1.05f);
    EXPECT_EQ(signs.CurrentDeadWallSign(), nullptr);
    EXPECT_FALSE(wallBoard->activeSelf());
    signs.TurnOnDeadWallSign();
    EXPECT_NE(signs.CurrentDeadWallSign(), nullptr) << "a new warning plants again";
    signs.DisableAllSign();
    EXPECT_EQ(signs.CurrentDeadWallSign(), nullptr);
    EXPECT_EQ(signs.CurrentReverseSign(), nullptr);
}

TEST(WallScene, TheDottedCeilingFollowsTheDrawingCeilingWhileGravityIsReversed) {
    ScriptedRun run;
    const GameSetting& s = run.scene.content.gameSetting;
    const DotLineIndicator& line = *run.scene.drawCeiling;
    ToTheFirstStroke(run);
    EXPECT_FLOAT_EQ(line.transform().position().y, s.MaxYToDrawRoad + 0.1f);
    run.scene.inGameData.SetGravityType(ReverseGravityType::Up);
    // The line is checked after a frame has run, since that is when it takes up the new ceiling.
    run.Frame();
    EXPECT_FLOAT_EQ(line.transform().position().y, s.MaxYToDrawRoad_Reverse + 0.1f);
    run.scene.inGameData.SetGravityType(ReverseGravityType::Down);
    run.Frame();
    EXPECT_FLOAT_EQ(line.transform().position().y, s.MaxYToDrawRoad + 0.1f);
    EXPECT_NEAR(line.transform().position().x, run.scene.gameCamera->transform().position().x, 1.f);
}

}  // namespace

namespace {

// A strong bot rides a run whose flight goes through the hole; the camera lifts above the clouds
// after the rainbow, the sky coins are taken up there, and the view comes back below.
TEST(WallScene, AFlightThroughTheHoleLiftsTheViewTakesSkyCoinsAndComesBack) {
    constexpr uint32_t kSeed = 3155791768u;  // a strong run that meets the hole early
    ScriptedRun run;
    run.world.world.BeginRun(kSeed);
    // The bot and the world's run share one seed, and the flight through the hole depends on it:
    // another seed may never meet the hole.
    headless::Bot bot(run.scene, kSeed, 1.0);
    run.scene.PlayNextRun();
    const GameCamera& cam = *run.scene.gameCamera;
    const float cloud = run.scene.content.gameSetting.SolidCloudHeight;
    headless::FingerScript::Step before;
    bool lifted = false, back = false, rainbow = false;
    int coinsBefore = -1, coinsInTheSky = 0;
    for (long f = 0; f < 40 * 60 && !back; ++f) {
        const headless::FingerScript::Step now = bot.Next(f);
        // The input is made from two successive steps, so before must be updated only after this
        // call.
        run.world.Frame(headless::FingerScript::ToInput(before, now, ScriptedRun::kHeight));
        before = now;
        const int coins = run.scene.trackingData.CountSoftCurrency();
        // Latched, because the contact is read frame by frame and a single frame with it is
        // enough.
        rainbow = rainbow || run.scene.rider->isCollidedRainbow();
        // Entered once, at the frame the view lifts, so coinsBefore stays the count at that
        // moment.
        if (!lifted && cam.FollowState() == GameCamera::State::FOLLOW_XY) {
            lifted = true;
            coinsBefore = coins;
            const host::Vector2 hole = run.scene.cloudHole->HoleRangeX();
            const float x = run.scene.rider->transform().position().x;
            EXPECT_TRUE(hole.x < x && x < hole.y) << "lifted over the hole";
            EXPECT_GT(run.scene.rider->transform().position().y, cloud + 5.f);
        }
        // Updated only while the rider is above the clouds, so coins picked up after the descent
        // do not count.
        if (lifted && run.scene.rider->transform().position().y > cloud) coinsInTheSky = coins - coinsBefore;
        // Counts only after the lift, so a camera that follows x alone earlier in the run does not
        // end the loop.
        back = lifted && cam.FollowState() == GameCamera::State::FOLLOW_X;
    }
    // Fatal, since the checks below say nothing about a flight that never happened.
    ASSERT_TRUE(lifted) << "the bot's flight never lifted the view";
    EXPECT_TRUE(rainbow);
    EXPECT_TRUE(back) << "the view comes back below the clouds";
    EXPECT_GT(coinsInTheSky, 0);
    EXPECT_GE(run.scene.trackingData.CountReachTheSky(), 1);
}

}  // namespace
