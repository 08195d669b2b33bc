/*
 * Drives a DeadWallManager through its chase in a small world and pins the timing, the positions
 * and the order of the events it raises. WallRig builds the camera, the wall and a stage with easy
 * figures, then steps the world by sixteenths of a second, while Journal records events from the
 * moment it is built. A launch is a direct call, but landings and game over reach the wall as
 * raised events. The wall stays parked for StartWallTimer + 2 seconds after a launch, so tests of
 * the approach first step through that wait.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/physics/BoxCollider2D.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"
#include "scenery/MainCameraRig.h"
#include "spawn/Stage.h"
#include "wall/DeadWallManager.h"

namespace {

// A binary fraction, so that timers land exactly on the timeline's marks.
constexpr float kDt = 1.f / 16.f;
using WallState = DeadWallManager::WallStateType;
using Chase = DeadWallManager::ChaseState;

// What the wall raises, in order, frame by frame.
struct Journal {
    // The handlers below capture this, so a Journal must stay where it was constructed; a copy
    // would leave them writing into the old object.
    host::EventOwner owner;
    std::vector<std::string> lines;
    std::vector<float> percentages;
    Journal() {
        GameEvents::STAGE_BEGIN.Subscribe(&owner, [this] { lines.push_back("STAGE_BEGIN"); });
        GameEvents::STAGE_END.Subscribe(&owner, [this] { lines.push_back("STAGE_END"); });
        GameEvents::END_SAY_SOMETHING.Subscribe(&owner, [this] { lines.push_back("END_SAY"); });
        GameEvents::SAY_SOMETHING.Subscribe(&owner, [this](Speech s) {
            // Any speech other than the good move is logged as SAY_CAKE_WALL, so that entry does
            // not tell which speech it was.
            lines.push_back(s == Speech::CAKE_WALL_GOOD_MOVE ? "SAY_GOOD_MOVE" : "SAY_CAKE_WALL");
        });
        GameEvents::DEADWALL_DISTANCE_WITH_MC_PERCENTAGE.Subscribe(&owner, [this](float p) {
            lines.push_back("PERCENT");
            percentages.push_back(p);
        });
    }
    void Clear() {
        lines.clear();
        percentages.clear();
    }
};

// The wall with a level camera at x 0 (left edge -9.78 on 16:9) and a rider standing at x 0.
struct WallRig {
    host::World world;
    GameSetting setting;
    InGameData run;
    GameCamera* cam = nullptr;
    DeadWallManager* wall = nullptr;
    host::BoxCollider2D* box = nullptr;
    Stage stage;

    WallRig() {
        world.Get<host::Screen>().SetSize(1280, 720, 96.f);
        world.LoadScene([&](host::World& w) {
            cam = &AddMainCamera(w, setting, {0.f, 0.f, -10.f});
            host::GameObject& o = w.CreateGameObject("DeadWall");
            o.SetTag("Wall");
            box = &o.AddComponent<host::BoxCollider2D>();
            box->SetIsTrigger(true);
            wall = &o.AddComponent<DeadWallManager>();
            wall->inGameData = &run;
            wall->wallCollider = box;
        });
        // This frame runs before any launch, so it does not count on the wall's timeline.
        world.RunFrame(kDt);
        run.SetPlayerPosition({0.f, 0.f, 0.f});
        stage.ActivateWall = true;
        stage.StartWallTimer = 1.f;
        stage.TimeOfStage = 5.f;
        stage.WallDuration = 3.f;
        stage.DefaultDurationWallReachMC = 2.f;
        stage.TotalDownSlopeToEscape = 2;  // (3 - 2 + 0.5) / 2 = 0.75 s per good landing
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kDt);
    }
    float left() const { return cam->GetCameraLeftBoundX(); }
    // Where the approach starts and a fall-back ends: about -7.78 here, two units inside the left
    // edge, while the parked wall stands at about -11.78.
    float home() const { return left() + 2.f; }
    float x() const { return wall->transform().position().x; }
    /// Launches and plays to the first frame of the chase (timeCounter = StartWallTimer + 2).
    void LaunchAndReachTheChase() {
        wall->LaunchWall(stage);
        // (1 + 2) / 0.0625 gives exactly 48 frames. The 48th already carries the wall one step
        // into its approach, which the later frame counts allow for.
        Frames(static_cast<int>((stage.StartWallTimer + 2.f) / kDt));
        // A fatal failure here returns from this helper only; the calling test goes on with its
        // next statement.
        ASSERT_EQ(wall->State(), WallState::LAUNCH);
    }
};

TEST(DeadWallChase, TimelineFromLaunchThroughTheWaitAndTheApproachToTheChaseEnd) {
    WallRig rig;
    Journal journal;
    rig.wall->LaunchWall(rig.stage);
    // The launch raises these inside the call itself, before any frame has run.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"STAGE_BEGIN", "END_SAY"}));
    EXPECT_EQ(rig.wall->State(), WallState::APPEAR);
    EXPECT_TRUE(rig.box->enabled());
    EXPECT_FLOAT_EQ(rig.x(), rig.left() - 2.f) << "parked two units behind the left edge";
    journal.Clear();

    rig.Frames(15);  // timeCounter 0.9375: waiting, silent
    EXPECT_TRUE(journal.lines.empty());
    rig.Frames(1);  // 1.0: the reports begin while the wall is still off screen
    ASSERT_EQ(journal.lines, (std::vector<std::string>{"PERCENT"}));
    // 0 means the left edge and 1 the rider, so a wall still off screen reports a negative share:
    // -2 / 9.78 is about -0.204.
    EXPECT_NEAR(journal.percentages[0], -2.f / (0.f - rig.left()), 1e-5f);
    const float parked = rig.x();
    rig.Frames(31);  // 2.9375: still parked
    EXPECT_EQ(rig.wall->State(), WallState::APPEAR);
    EXPECT_FLOAT_EQ(rig.x(), parked);
    journal.Clear();

    rig.Frames(1);  // 3.0 = StartWallTimer + 2: it jumps in and starts to close in
    EXPECT_EQ(rig.wall->State(), WallState::LAUNCH);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"SAY_CAKE_WALL", "SAY_CAKE_WALL", "PERCENT"}));
    // Already one step in: -7.78 + 8.13 * 0.03125 is about -7.53. The approach is linear in time
    // from home to x 0.35.
    EXPECT_NEAR(rig.x(), rig.home() + (0.35f - rig.home()) * (kDt / 2.f), 1e-4f);
    rig.Frames(15);  // half of the 2 s approach
    // 16 steps, counting the one in the launching frame, make 1 s; the wall is then at about -3.7
    // and the reported share is about 0.62.
    EXPECT_NEAR(rig.x(), rig.home() + (0.35f - rig.home()) * 0.5f, 1e-4f);
    EXPECT_NEAR(journal.percentages.back(), (rig.x() - rig.left()) / (0.f - rig.left()), 1e-5f);

    rig.Frames(17);  // 5.0: not past TimeOfStage yet
    // The end needs a time greater than TimeOfStage, so at exactly 5.0 (48 + 15 + 17 frames) the
    // chase has one more frame to go.
    EXPECT_EQ(rig.wall->State(), WallState::LAUNCH);
    journal.Clear();
    rig.Frames(1);  // 5.0625: the chase ends, and the distance is still reported after STAGE_END
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"SAY_CAKE_WALL", "STAGE_END", "END_SAY", "PERCENT"}));
    EXPECT_EQ(rig.wall->State(), WallState::INACTIVE);
    EXPECT_TRUE(rig.box->enabled()) << "the wall is left behind as it stood";
    journal.Clear();
    rig.Frames(10);
    EXPECT_TRUE(journal.lines.empty());
}

TEST(DeadWallChase, GoodLandingsSendTheWallHomeAndGrantTimeOthersChangeNothing) {
    WallRig rig;
    rig.LaunchAndReachTheChase();
    rig.Frames(7);  // 0.5 s into the approach
    const float before = rig.wall->DeadTime();
    for (float angle : {-1.f, -0.5f, 0.f, 12.f}) {  // flat or uphill
        // -0.5 is still refused, while -3 and -8 are accepted further down, so a good landing
        // needs an angle below -0.5.
        ActionExt::Raise(GameEvents::MC_LAND_ON_ROAD, angle);
        EXPECT_EQ(rig.wall->Chase(), Chase::FORWARD) << angle;
        EXPECT_EQ(rig.wall->DeadTime(), before) << angle;
    }
    Journal journal;
    ActionExt::Raise(GameEvents::MC_LAND_ON_ROAD, -8.f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"SAY_GOOD_MOVE"}));
    EXPECT_EQ(rig.wall->Chase(), Chase::BACKWARD);
    // The approach ran for 8 steps, 0.5 s. A good landing adds the bonus and takes off the time
    // already spent approaching, a net gain of 0.25 s.
    EXPECT_FLOAT_EQ(rig.wall->DeadTime(), before + 0.75f - 0.5f);
    EXPECT_EQ(rig.wall->GoodMoveCount(), 1);

    const float from = rig.x();
    rig.Frames(2);  // sliding back
    EXPECT_LT(rig.x(), from);
    EXPECT_GT(rig.x(), rig.home());
    // A second good landing in the fall-back counts again from the current timers.
    const float mid = rig.wall->DeadTime();
    ActionExt::Raise(GameEvents::MC_LAND_ON_ROAD, -3.f);
    // In the fall-back only the 2 steps since the last landing are taken off: 0.75 - 0.125 = 0.625
    // s more.
    EXPECT_FLOAT_EQ(rig.wall->DeadTime(), mid + 0.75f - 2.f * kDt);
    EXPECT_EQ(rig.wall->GoodMoveCount(), 2);
    const float granted = rig.wall->DeadTime();
    // The second landing restarted the fall-back clock: counted from the first one, 2 + 4 steps
    // would already have passed the limit.
    rig.Frames(4);  // 0.25 s: still sliding
    EXPECT_EQ(rig.wall->Chase(), Chase::BACKWARD);
    rig.Frames(1);  // 0.3125 > FALL_BACK_TIME: a new approach from home
    EXPECT_EQ(rig.wall->Chase(), Chase::FORWARD);
    // The fall-back is paid for out of the granted time: its 5 steps cost 0.3125 s.
    EXPECT_FLOAT_EQ(rig.wall->DeadTime(), granted - 5.f * kDt);
    EXPECT_FLOAT_EQ(rig.x(), rig.home());

    // A landing before the wall moves (in the wait) changes nothing either.
    WallRig waiting;
    waiting.wall->LaunchWall(waiting.stage);
    waiting.Frames(20);
    ActionExt::Raise(GameEvents::MC_LAND_ON_ROAD, -8.f);
    EXPECT_EQ(waiting.wall->GoodMoveCount(), 0);
    EXPECT_EQ(waiting.wall->Chase(), Chase::FORWARD);
}

TEST(DeadWallChase, AnApproachWithNoTimeLeftKeepsTheWallAtHomeUntilTheChaseEnds) {
    WallRig rig;
    rig.stage.WallDuration = 2.f;
    rig.stage.TimeOfStage = 8.f;
    rig.stage.TotalDownSlopeToEscape = 100;  // 0.005 s per landing: less than the fall-back
    rig.LaunchAndReachTheChase();
    rig.Frames(29);  // 1.875 s of the 2 s approach
    // The landing changes DeadTime by 0.005 - 1.875 s, and the fall-back then costs 0.3125 s more,
    // which takes it below zero.
    ActionExt::Raise(GameEvents::MC_LAND_ON_ROAD, -8.f);
    rig.Frames(5);
    ASSERT_LT(rig.wall->DeadTime(), 0.f);
    while (rig.wall->State() == WallState::LAUNCH) {
        // Read before each frame, so the frame that ends the chase is not checked. The loop leaves
        // once the 8 s of TimeOfStage have passed.
        EXPECT_FLOAT_EQ(rig.x(), rig.home());
        rig.Frames(1);
    }
}

TEST(DeadWallChase, RefusedLaunchesChangeNothingAndRaiseNothing) {
    WallRig rig;
    Stage plain = rig.stage;
    plain.ActivateWall = false;
    Journal journal;
    rig.wall->LaunchWall(plain);
    EXPECT_EQ(rig.wall->State(), WallState::INACTIVE);
    EXPECT_FALSE(rig.box->enabled());
    EXPECT_TRUE(journal.lines.empty());

    rig.LaunchAndReachTheChase();
    rig.Frames(3);
    // No frame runs between these reads and the checks below, so the values must match exactly.
    const float x = rig.x(), dead = rig.wall->DeadTime(), counter = rig.wall->TimeCounter();
    journal.Clear();
    rig.wall->LaunchWall(rig.stage);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(rig.wall->State(), WallState::LAUNCH);
    EXPECT_EQ(rig.x(), x);
    EXPECT_EQ(rig.wall->DeadTime(), dead);
    EXPECT_EQ(rig.wall->TimeCounter(), counter);

    // Game over parks and hides it.
    ActionExt::Raise(GameEvents::GAME_OVER);
    // A chase that runs out its time leaves the wall standing with its collider on; game over
    // moves it back behind the edge.
    EXPECT_EQ(rig.wall->State(), WallState::INACTIVE);
    EXPECT_FALSE(rig.box->enabled());
    EXPECT_FLOAT_EQ(rig.x(), rig.left() - 2.f);
}

TEST(DeadWallChase, ContentThatWouldDivideByZeroLeavesTheWallHarmless) {
    struct Case {
        const char* what;
        int downSlopes;
        float reach;
        float riderX;  // relative to the left edge
    };
    // The bonus divides by the landing count, the approach by the reach time and the reported
    // share by the rider's distance from the left edge; each case sets one of them to zero or
    // below.
    const Case cases[] = {
        {"no good landings expected: no bonus", 0, 2.f, 9.f},
        {"negative good landings: no bonus", -3, 2.f, 9.f},
        {"no approach time: the wall stays home", 2, 0.f, 9.f},
        {"rider on the left edge: reported as reached", 2, 2.f, 0.f},
    };
    for (const Case& c : cases) {
        WallRig rig;
        rig.stage.TotalDownSlopeToEscape = c.downSlopes;
        rig.stage.DefaultDurationWallReachMC = c.reach;
        rig.run.SetPlayerPosition({rig.left() + c.riderX, 0.f, 0.f});
        Journal journal;
        rig.LaunchAndReachTheChase();
        rig.Frames(4);
        // With no approach time no landing is raised, so that case shows the wall staying home
        // without a fall-back to send it there.
        if (c.reach > 0.f) ActionExt::Raise(GameEvents::MC_LAND_ON_ROAD, -8.f);
        rig.Frames(8);
        EXPECT_TRUE(std::isfinite(rig.wall->BonusPerGoodMove())) << c.what;
        EXPECT_TRUE(std::isfinite(rig.x())) << c.what;
        for (float p : journal.percentages) EXPECT_TRUE(std::isfinite(p)) << c.what;
        if (c.downSlopes <= 0) {
            EXPECT_EQ(rig.wall->BonusPerGoodMove(), 0.f) << c.what;
        }
        if (c.reach <= 0.f) {
            EXPECT_FLOAT_EQ(rig.x(), rig.home()) << c.what;
        }
        if (c.riderX == 0.f) {
            EXPECT_EQ(journal.percentages.back(), 1.f) << c.what;
        }
    }
}

}  // namespace
