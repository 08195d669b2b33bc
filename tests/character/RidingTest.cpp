/*
 * Places the rider by hand against straight pieces of road and checks what the riding, landing,
 * bounce, boost, fuel and score rules make of it. A test usually lays its roads, starts the run
 * with Play, sets status, position and velocity, and then advances in fixed steps. Results are
 * read from the rider, the run state, the tracking counters and events caught by local listeners.
 * The velocity is a static member shared by all riders, so a test that puts its rider into
 * ON_AIR_UP or ON_AIR_DOWN assigns it before stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "character/CharacterProfile.h"
#include "character/GlobalVFX.h"
#include "character/RiderFixture.h"
#include "character/SplashVFX.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "road/RoadMeshGenerator.h"

namespace {

using State = MainCharacter::State;
using Status = MainCharacter::MC_STATUS;

// Unit vector at an angle from the positive x axis, counter-clockwise: Dir(-20) is about (0.94,
// -0.34), forward and down. Multiplied by a speed it gives a velocity, multiplied by a length the
// end of a road.
host::Vector2 Dir(float degrees) {
    float r = degrees * host::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

TEST(Riding, ALevelRoadCarriesTheRiderStraightAhead) {
    RiderFixture f;
    f.Road({{-5.f, 0.f}, {20.f, 0.f}});
    f.Play();
    f.Place({0.f, 0.24f});
    float speed0 = f.rider->currentSpeed();
    f.Steps(50);
    EXPECT_EQ(f.rider->status(), Status::GO_STRAIGHT);
    EXPECT_NEAR(f.pos().y, 0.24f, 1e-3f) << "rides at its foot offset above the road";
    EXPECT_GT(f.pos().x, 2.f);
    // The 50 steps of 0.02 s make up the one second by which the acceleration is multiplied.
    EXPECT_NEAR(f.rider->currentSpeed(), speed0 + f.setting.AccelerateWhenGoStraight * 1.f, 1e-3f);
    EXPECT_NEAR(f.inGame.CurrentDistance(), f.pos().x, 1e-3f);
    // Half a point per unit, rounded down: 4.9 units give 2.45 and so a score of 2.
    EXPECT_EQ(f.inGame.ScoreInGame(), static_cast<int>(std::floor(f.pos().x * 0.5f)));
    EXPECT_EQ(f.inGame.MC_Status(), Status::GO_STRAIGHT) << "mirrored into the run state";
}

TEST(Riding, ARampLaunchesAFlightAndTheLeftRoadNoLongerCatches) {
    RiderFixture f;
    host::EdgeCollider2D& ramp = f.Road({{-2.f, 0.f}, {0.f, 0.f}, {3.f, 1.5f}});
    f.Play();
    f.Place({-1.f, 0.24f});
    std::vector<Status> seen;
    for (int i = 0; i < 150; ++i) {
        f.Steps(1);
        // Only changes are kept, so the order of the phases can be compared however many steps
        // each one lasts.
        if (seen.empty() || seen.back() != f.rider->status()) seen.push_back(f.rider->status());
    }
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], Status::GO_STRAIGHT);
    EXPECT_EQ(seen[1], Status::CLIMB_UP);
    EXPECT_EQ(seen[2], Status::ON_AIR_UP);
    EXPECT_EQ(seen[3], Status::ON_AIR_DOWN);
    EXPECT_FALSE(f.rider->IsNewRoad(static_cast<int>(ramp.GetInstanceID())));
    EXPECT_EQ(f.rider->flightCount(), 1);
}

TEST(Riding, TheRoadBelowWinsOverTheRoadAbove) {
    RiderFixture f;
    host::EdgeCollider2D& below = f.Road({{-5.f, 0.f}, {5.f, 0.f}});
    f.Road({{-5.f, 0.5f}, {5.f, 0.5f}});
    f.Play();
    // 0.2 above the lower road and 0.3 beneath the upper one. Both gaps are under the 0.35 snap
    // distance used in the next test, so either road is near enough to be a candidate.
    f.Place({0.f, 0.2f});
    f.Steps(1);
    EXPECT_EQ(f.rider->sensorVector, (host::Vector2{0.f, -1.f}));
    EXPECT_EQ(f.rider->currentRoadID, static_cast<int>(below.GetInstanceID()));
}

TEST(Riding, ARoadExactlyAtTheSnapDistanceDoesNotCarry) {
    RiderFixture f;
    f.Road({{-5.f, 0.f}, {5.f, 0.f}});
    f.Play();
    // This height equals the snap distance, and a road at exactly that distance is not taken: the
    // limit itself is already out of reach.
    f.Place({0.f, 0.35f});
    f.rider->gravitySpeed = 0.f;
    f.inGame.SetGravityType(ReverseGravityType::Down);
    f.Steps(1, 0.f);  // a zero step: only the decision, no motion
    EXPECT_NE(f.rider->status(), Status::GO_STRAIGHT);
}

struct LandingCase {
    float flightDegrees;  // below the horizontal: negative
    float roadDegrees;
    SplashVFX::SplashType splash;
};

class Landing : public ::testing::TestWithParam<LandingCase> {};

TEST_P(Landing, AngleDecidesPerfectNormalOrBounce) {
    const LandingCase c = GetParam();
    RiderFixture f;
    host::Vector2 d = Dir(c.roadDegrees);
    f.Road({d * -10.f, d * 10.f});
    f.Play();
    f.rider->SetStatus(Status::ON_AIR_DOWN);
    f.Place({0.f, 0.24f});
    MainCharacter::velocityVector = Dir(c.flightDegrees) * 8.f;
    std::vector<SplashVFX::SplashType> splashes;
    std::vector<float> landings;
    host::EventOwner listen;
    SplashVFX::LANDING_SPLASH.Subscribe(&listen, [&](SplashVFX::SplashType t, host::Vector3) { splashes.push_back(t); });
    GameEvents::MC_LAND_ON_ROAD.Subscribe(&listen, [&](float slope) { landings.push_back(slope); });
    float fuel = f.inGame.CurrentFuel();
    // With the tank emptied, the fuel found after the step is the landing's bonus alone, or
    // nothing.
    f.inGame.UseFuel(fuel);
    f.Steps(1);
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0], c.splash);
    bool perfect = c.splash == SplashVFX::SplashType::PERFECT;
    EXPECT_EQ(f.rider->isInPerfectLanding(), perfect);
    EXPECT_EQ(f.rider->SpeedBoostSetTimer, perfect);
    EXPECT_FLOAT_EQ(f.inGame.CurrentFuel(), perfect ? std::min(f.setting.EnergyBonusSpeedBoost, 5.f) : 0.f);
    if (c.splash == SplashVFX::SplashType::BAD) {
        EXPECT_TRUE(landings.empty());
        EXPECT_GT(MainCharacter::velocityVector.y, 0.f) << "reflected away from the road";
        // The bounce turns the velocity upward but leaves the status as it was, so right after it
        // the status does not tell which way the rider moves.
        EXPECT_EQ(f.rider->status(), Status::ON_AIR_DOWN);
    } else {
        ASSERT_EQ(landings.size(), 1u);
        // The event carries the slope of the road in degrees, not the angle of the flight.
        EXPECT_NEAR(landings[0], c.roadDegrees, 0.5f);
    }
}

// The first two cases both meet the road at 5 degrees, but only the one on the steeper downhill,
// -15 against -5, is perfect: a small angle is not enough by itself. At 20 degrees the landing is
// normal, and at 87 the rider bounces.
INSTANTIATE_TEST_SUITE_P(Riding, Landing,
                         ::testing::Values(LandingCase{-20.f, -15.f, SplashVFX::SplashType::PERFECT},
                                           LandingCase{-10.f, -5.f, SplashVFX::SplashType::NORMAL},
                                           LandingCase{-20.f, 0.f, SplashVFX::SplashType::NORMAL},
                                           LandingCase{-87.f, 0.f, SplashVFX::SplashType::BAD}));

TEST(Riding, TheCloudCeilingReflectsOutsideTheHoleAndLetsThroughInside) {
    RiderFixture f;
    f.Play();
    f.rider->SetStatus(Status::ON_AIR_UP);
    f.Place({0.f, 9.f});
    MainCharacter::velocityVector = Dir(40.f) * 8.f;
    int hits = 0;
    host::EventOwner listen;
    GlobalVFX::PLAY_VFX.Subscribe(&listen, [&](GlobalVFX::VFXDefine, host::Vector3) { ++hits; });
    f.Steps(1);
    EXPECT_EQ(hits, 1);
    EXPECT_LT(MainCharacter::velocityVector.y, 0.f) << "sent back down";
    EXPECT_FALSE(f.rider->isOnSky());

    RiderFixture g;
    // Raised once g exists and before its run starts. The span from -5 to 5 takes in the rider's x
    // of 0, so the same climb that was sent back above now passes.
    ActionExt::Raise(GameEvents::CLOUD_HOLE_CHANGED, host::Vector2{-5.f, 5.f});
    g.Play();
    g.rider->SetStatus(Status::ON_AIR_UP);
    g.Place({0.f, 9.f});
    MainCharacter::velocityVector = Dir(40.f) * 8.f;
    g.Steps(1);
    EXPECT_TRUE(g.rider->isOnSky());
    EXPECT_GT(MainCharacter::velocityVector.y, 0.f);
}

TEST(Riding, ReversedGravityEndsWhenTheRiderReachesTheTop) {
    RiderFixture f;
    f.Play();
    f.inGame.SetGravityType(ReverseGravityType::Up);
    f.rider->gravitySpeed = f.inGame.Gravity_Default();
    // Just under the top, so that a single step reaches it and the end of the reversed gravity can
    // be checked in that same step.
    f.Place({0.f, 5.98f});
    MainCharacter::velocityVector = Dir(60.f) * 8.f;
    f.Steps(1);
    EXPECT_GE(f.pos().y, f.setting.MC_MaxJumpHeight);
    EXPECT_FALSE(f.inGame.IsInReverseGravityStage());
}

TEST(Riding, ScreenBoundLossesAtTheLimit) {
    struct Case {
        float dx;  // from the left bound minus 2
        float y;
        bool lost;
        MainCharacter::DeadType cause;
    };
    // Exactly 2 beyond the left bound is still in play, and 0.01 more is lost. The second case is
    // also far too low, yet its cause is BOUNCE, so the left bound takes precedence over the fall.
    // The last two cases enclose the lower limit of -7.5. The cause is compared only where the run
    // is lost.
    const Case cases[] = {{0.f, 0.f, false, MainCharacter::DeadType::HOME},
                          {-0.01f, -20.f, true, MainCharacter::DeadType::BOUNCE},
                          {5.f, -7.51f, true, MainCharacter::DeadType::FALL},
                          {5.f, -7.49f, false, MainCharacter::DeadType::HOME}};
    for (const Case& c : cases) {
        RiderFixture f;
        f.Play();
        int shown = 0;
        host::EventOwner listen;
        UIEvents::REVIVE_OPTION_SHOW.Subscribe(&listen, [&] { ++shown; });
        float left = f.cam->GetCameraLeftBoundX() - 2.f;
        f.rider->velocityVector = {0.f, 0.f};
        f.rider->SetStatus(Status::GO_STRAIGHT);
        MainCharacter::velocityVector = {0.f, 0.f};
        f.Place({left + c.dx, c.y});
        // With no step length and no velocity the rider stays exactly where it was put, so
        // hundredths around a limit still count.
        f.Steps(1, 0.f);
        EXPECT_EQ(f.rider->IsState(State::WAIT_FOR_REVIVE), c.lost) << c.dx << "," << c.y;
        EXPECT_EQ(shown, c.lost ? 1 : 0);
        if (c.lost) {
            EXPECT_EQ(f.rider->deadType(), c.cause);
        }
        // The rider is still out of bounds in these steps, and the revive option must not be shown
        // again.
        f.Steps(3, 0.f);
        EXPECT_EQ(shown, c.lost ? 1 : 0) << "lost only once";
    }
}

TEST(Riding, TheIntroRoadCannotBeLost) {
    RiderFixture f;
    f.rider->Reset();
    f.rider->SetState(State::RUN_INTRO);
    // While playing, this place would be lost for its height alone, being far below -7.5.
    f.Place({-50.f, -50.f});
    f.Steps(1, 0.f);
    EXPECT_TRUE(f.rider->IsState(State::RUN_INTRO));
}

TEST(Boost, UnderSlowMotionItLastsLongerAndUnderTheFreezeItClimbsToTheTop) {
    RiderFixture f;
    f.Play();
    f.rider->SpeedBoostAngleTrigger();
    int slowSteps = 0;
    // The cap on the count turns a boost that does not end into a failed comparison instead of a
    // hang.
    while (f.rider->SpeedBoostSetTimer && slowSteps < 10000) {
        f.rider->SpeedBoostBehavior(0.2f * RiderFixture::kStep);
        ++slowSteps;
    }
    RiderFixture g;
    g.Play();
    g.rider->SpeedBoostAngleTrigger();
    int normalSteps = 0;
    while (g.rider->SpeedBoostSetTimer && normalSteps < 10000) {
        g.rider->SpeedBoostBehavior(RiderFixture::kStep);
        ++normalSteps;
    }
    // The boost's one and a half seconds are about 75 full steps, or 375 at a fifth of the length.
    // One step of rounding in normalSteps weighs five in the product, hence the tolerance.
    EXPECT_NEAR(slowSteps, 5 * normalSteps, 5);

    RiderFixture h;
    h.Play();
    h.rider->SpeedBoostAngleTrigger();
    // The speed gains with each call whatever the step length, while the timer follows the step.
    // Steps of 0 therefore take the speed to its maximum without using up the boost.
    for (int i = 0; i < 2000; ++i) h.rider->SpeedBoostBehavior(0.f);
    EXPECT_TRUE(h.rider->SpeedBoostSetTimer) << "a frozen step does not advance the boost's timer";
    EXPECT_FLOAT_EQ(h.rider->currentSpeed(), h.rider->maxSpeed);

    RiderFixture p;
    p.Play();
    p.rider->SpeedBoostAngleTrigger();
    // The pause is read from the world's time scale, not from the argument: a full step is passed
    // below and the speed still does not move.
    p.world.time().SetTimeScale(0.f);
    float before = p.rider->currentSpeed();
    p.rider->SpeedBoostBehavior(RiderFixture::kStep);
    EXPECT_FLOAT_EQ(p.rider->currentSpeed(), before) << "the pause screen stops the boost";
}

TEST(Rider, SpeedWritesOnlyCountWhilePlayingAndAreClamped) {
    RiderFixture f;
    f.rider->Reset();
    f.rider->SetState(State::WAIT_FOR_INPUT);
    // Ignored outside PLAYING, so the speed stays at its intro value. Once playing, the same
    // setter clamps to the range from minSpeed to maxSpeed.
    f.rider->SetCurrentSpeed(3.f);
    EXPECT_FLOAT_EQ(f.rider->currentSpeed(), f.setting.MC_Speed_At_Intro);
    f.rider->SetState(State::PLAYING);
    f.rider->SetCurrentSpeed(1000.f);
    EXPECT_FLOAT_EQ(f.rider->currentSpeed(), f.rider->maxSpeed);
    f.rider->SetCurrentSpeed(-5.f);
    EXPECT_FLOAT_EQ(f.rider->currentSpeed(), f.rider->minSpeed);
    int changes = 0;
    host::EventOwner listen;
    GameEvents::MC_STATUS_CHANGED.Subscribe(&listen, [&](MainCharacter::MC_STATUS) { ++changes; });
    f.rider->SetStatus(Status::GO_STRAIGHT);
    // Setting the status it already has raises no event, so listeners hear about changes only.
    f.rider->SetStatus(Status::GO_STRAIGHT);
    EXPECT_EQ(changes, 1);
    ActionExt::Raise(GameEvents::COIN_DROP, 100);
    // Counts the drop and not its value: one event of 100 adds 1.
    EXPECT_EQ(f.tracking.CountSoftCurrency(), 1);
}

// True while a road carries the rider, whichever way it slopes. The loops below use it to stop at
// the landing.
bool Riding(Status s) { return s == Status::CLIMB_UP || s == Status::GO_STRAIGHT || s == Status::SLIDE_DOWN; }

// A straight road through the origin at `degrees`, and its height at x.
float Surface(float degrees, float x) { return x * std::tan(degrees * host::kDeg2Rad); }

TEST(Riding, ABounceIsOneEventThenTheRiderLandsOrFalls) {
    for (float roadDegrees : {0.f, 20.f, -20.f}) {
        RiderFixture f;
        f.Road({Dir(roadDegrees) * -30.f, Dir(roadDegrees) * 30.f});
        f.Play();
        f.rider->SetStatus(Status::ON_AIR_DOWN);
        f.Place({0.f, 0.24f});
        MainCharacter::velocityVector = Dir(roadDegrees - 88.f) * 8.f;  // 88 degrees into the road
        std::vector<SplashVFX::SplashType> splashes;
        host::EventOwner listen;
        SplashVFX::LANDING_SPLASH.Subscribe(
            &listen, [&](SplashVFX::SplashType t, host::Vector3) { splashes.push_back(t); });
        // Ends when the rider is carried by a road again or has left the action phase, and after
        // 300 steps (6 s) at the latest.
        for (int i = 0; i < 300 && f.rider->IsInActionPhase() && !Riding(f.rider->status()); ++i) f.Steps(1);
        ASSERT_FALSE(splashes.empty()) << roadDegrees;
        EXPECT_EQ(splashes[0], SplashVFX::SplashType::BAD) << roadDegrees;
        EXPECT_EQ(std::count(splashes.begin(), splashes.end(), SplashVFX::SplashType::BAD), 1) << roadDegrees;
        // Two splashes in all: the bounce and the landing that follows it.
        bool landed = splashes.size() == 2 && Riding(f.rider->status());
        bool fell =
            f.rider->IsState(State::WAIT_FOR_REVIVE) && f.rider->deadType() == MainCharacter::DeadType::FALL;
        EXPECT_TRUE(landed || fell) << roadDegrees << ": " << splashes.size() << " splashes";
        // Holds for a lost rider too. The -20 degree road sinks to -7.5 at x = 20.6, before its
        // end at 28.2, so a rider can be lost by height while still above it. This check tells
        // that apart from dropping through.
        EXPECT_GT(f.pos().y, Surface(roadDegrees, f.pos().x)) << roadDegrees << ": on top of the road";
    }
}

// A step at top speed is longer than the snap distance: a steep fall must still come down
// on the road, never end a step beneath it. Fall angles are measured from the road.
TEST(Riding, NoSpeedCarriesTheRiderThroughARoadInOneStep) {
    for (float roadDegrees : {0.f, -25.f, 25.f}) {
        // The loop values are whole numbers that a float holds exactly, so 26 and 80 are included:
        // 3 roads, 5 speeds and 4 angles make 60 falls.
        for (float speed = 10.f; speed <= 26.f; speed += 4.f) {
            for (float fall = 20.f; fall <= 80.f; fall += 20.f) {
                RiderFixture f;
                // SetCurrentSpeed clamps to maxSpeed, so the limit is raised first. At 26 a step
                // covers 0.52, well over the snap distance of 0.35.
                f.rider->maxSpeed = 30.f;
                f.Road({Dir(roadDegrees) * -40.f, Dir(roadDegrees) * 40.f});
                f.Play();
                f.rider->SetCurrentSpeed(speed);
                f.rider->SetStatus(Status::ON_AIR_DOWN);
                f.Place({0.f, f.rider->offsetFootWithGround + 0.01f});
                MainCharacter::velocityVector = Dir(roadDegrees - fall) * speed;
                int splashes = 0;
                host::EventOwner listen;
                SplashVFX::LANDING_SPLASH.Subscribe(
                    &listen, [&](SplashVFX::SplashType, host::Vector3) { ++splashes; });
                bool through = false;
                for (int i = 0; i < 10 && !Riding(f.rider->status()) && !through; ++i) {
                    f.Steps(1);
                    // Negated rather than written as <=, so that a position that is not a number
                    // also counts as through.
                    through = !(f.pos().y > Surface(roadDegrees, f.pos().x));
                }
                const std::string c = "road " + std::to_string(roadDegrees) + ", speed " +
                                      std::to_string(speed) + ", fall " + std::to_string(fall);
                EXPECT_FALSE(through) << c;
                EXPECT_EQ(splashes, 1) << c << ": one landing";
                EXPECT_TRUE(Riding(f.rider->status())) << c;
                EXPECT_EQ(f.rider->sensorVector, (host::Vector2{0.f, -1.f}))
                    << c << ": on top, not underneath";
            }
        }
    }
}

// Straight down onto the low end of a steep piece, just past where the front probe reaches
// it: the rider rides the piece from the hit and leaves its end, it does not hang over it.
TEST(Riding, AStraightDropOntoTheEndOfASteepPieceRidesItOff) {
    for (float roadDegrees : {-40.f, -60.f}) {
        RiderFixture f;
        // The piece comes down from the upper left and ends at the origin: at -40 degrees it
        // starts at about (-3.06, 2.57).
        f.Road({Dir(roadDegrees) * -4.f, {0.f, 0.f}});
        f.Play();
        f.rider->SetStatus(Status::ON_AIR_DOWN);
        // Half a probe offset before the end, so a probe placed a full offset ahead already looks
        // past the road.
        const float x = -0.5f * f.rider->raycastAngleOffset;
        f.Place({x, Surface(roadDegrees, x) + 0.5f * f.rider->offsetFootWithGround});
        MainCharacter::velocityVector = {0.f, -6.f};
        int splashes = 0;
        host::EventOwner listen;
        SplashVFX::LANDING_SPLASH.Subscribe(&listen,
                                            [&](SplashVFX::SplashType, host::Vector3) { ++splashes; });
        f.Steps(1);
        EXPECT_EQ(splashes, 1) << roadDegrees << ": one landing";
        EXPECT_EQ(f.rider->status(), Status::SLIDE_DOWN) << roadDegrees << ": riding the piece";
        f.Steps(30);
        // The road stops at x = 0, so being beyond it and lower means that the rider has left the
        // piece.
        EXPECT_GT(f.pos().x, 0.5f) << roadDegrees << ": carried on past the end";
        EXPECT_LT(f.pos().y, -0.5f) << roadDegrees << ": and falling on beyond it";
    }
}

TEST(FlightFuel, AFlightPastTheTriggerRefuelsUnlessTheFingerIsDrawing) {
    struct Case {
        float seconds;
        bool drawing;
        bool refuels;
    };
    for (const Case& c : {Case{0.4f, false, false}, Case{1.f, false, true}, Case{1.f, true, false}}) {
        RiderFixture f;
        f.setting.AirEnergyTimerTrigger = 0.5f;
        // Room enough for the refuelling not to be cut off by a full tank.
        f.setting.MaxFuel = 100.f;
        auto& drawer = f.world.CreateGameObject("RoadDrawer").AddComponent<RoadMeshGenerator>();
        drawer.isGettingPoints = c.drawing;
        f.Play();
        f.rider->SetStatus(Status::ON_AIR_UP);
        f.Place({0.f, 3.f});
        MainCharacter::velocityVector = Dir(30.f) * 5.f;
        f.inGame.UseFuel(f.inGame.CurrentFuel());
        // Rounded, because 0.4 / 0.02 may come out just under 20 in float and a plain cast would
        // lose a step.
        f.Steps(static_cast<int>(std::lround(c.seconds / RiderFixture::kStep)));
        ASSERT_TRUE(f.rider->IsState(State::PLAYING));
        float expected =
            c.refuels ? f.setting.ValueWinByAir * (c.seconds - f.setting.AirEnergyTimerTrigger) : 0.f;
        // Only the time beyond the trigger pays: one second in the air with a trigger of 0.5 s
        // gives half of ValueWinByAir. The tolerance is one and a half steps' worth, as the
        // trigger may be passed a step early or late.
        EXPECT_NEAR(f.inGame.CurrentFuel(), expected, f.setting.ValueWinByAir * RiderFixture::kStep * 1.5f)
            << c.seconds << " s, drawing " << c.drawing;
    }
}

TEST(Boost, ASecondPerfectLandingRestartsTheBoostAndPaysItsFuelAgain) {
    RiderFixture f;
    // Both bonuses have to fit in the tank, or the sum checked at the end would be capped.
    f.setting.MaxFuel = 100.f;
    const float road = -15.f;
    f.Road({Dir(road) * -40.f, Dir(road) * 40.f});
    f.Play();
    f.inGame.UseFuel(f.inGame.CurrentFuel());
    // Lifts the rider off wherever it is along the road and brings it down 5 degrees steeper than
    // the slope, the same -20 onto -15 as the perfect case of the landing tests.
    auto perfectLanding = [&] {
        float x = f.pos().x;
        f.rider->SetStatus(Status::ON_AIR_DOWN);
        f.Place({x, Surface(road, x) + 0.24f});
        MainCharacter::velocityVector = Dir(road - 5.f) * 8.f;
        f.Steps(1);
    };
    perfectLanding();
    ASSERT_TRUE(f.rider->SpeedBoostSetTimer);
    f.Steps(50);  // one second of the boost's one and a half
    ASSERT_TRUE(f.rider->SpeedBoostSetTimer);
    perfectLanding();
    EXPECT_EQ(f.rider->perfectLandingCount(), 2);
    EXPECT_LE(f.rider->SpeedBoostTimer, 2.f * RiderFixture::kStep) << "the timer starts again";
    f.Steps(50);
    EXPECT_TRUE(f.rider->SpeedBoostSetTimer)
        << "two seconds after the first landing the second boost runs on";
    EXPECT_EQ(f.tracking.CountSpeedBoost(), 2);
    EXPECT_FLOAT_EQ(f.inGame.CurrentFuel(), 2.f * f.setting.EnergyBonusSpeedBoost);
}

TEST(Score, AStepToTheLeftLowersDistanceAndScore) {
    RiderFixture f;
    f.Road({{-5.f, 0.f}, {40.f, 0.f}});
    f.Play();
    f.Place({0.f, 0.24f});
    f.Steps(150);
    const float distance = f.inGame.CurrentDistance();
    const int score = f.inGame.ScoreInGame();
    ASSERT_GE(score, 2);
    const float x = f.pos().x;
    f.rider->SetStatus(Status::ON_AIR_DOWN);
    f.rider->SetCurrentSpeed(8.f);
    f.Place({x, 6.f});  // out of the road's reach
    MainCharacter::velocityVector = {-8.f, 0.f};
    f.Steps(20);
    const float moved = f.pos().x - x;
    // More than two units to the left is more than one point at half a point per unit, so the
    // rounded-down score is sure to drop.
    ASSERT_LT(moved, -2.f);
    EXPECT_NEAR(f.inGame.CurrentDistance(), distance + moved, 1e-3f);
    EXPECT_LT(f.inGame.ScoreInGame(), score);
}

// The roads touched in a run stay in first-touch order without repeats, whatever their
// ids; a new run starts empty in the room the last one had, and a long run's roads are
// added without moving the list.
TEST(Riding, TouchedRoadsKeepTheirOrderInRoomMadeAtTheRunsStart) {
    RiderFixture f;
    f.Play();
    // Taken after Play. As long as the address stays the same, the list has not been reallocated.
    const int* room = f.rider->RoadIDList.data();
    std::vector<int> want;
    for (int k = 0; k < 200; ++k) {
        const int n = k % 100;  // the second hundred repeats the first
        // 503 is prime, so the remainders of different n below 100 differ, and the added 1000
        // keeps the two groups apart. That makes 100 distinct ids in the order 0, 1374, 1245, 116
        // and so on.
        const int id = n * 374 % 503 + (n % 3 == 0 ? 0 : 1000);  // out of order
        f.rider->AddRoadID(id);
        if (std::find(want.begin(), want.end(), id) == want.end()) want.push_back(id);
        ASSERT_EQ(f.rider->RoadIDList.data(), room) << "road " << k;
    }
    ASSERT_EQ(want.size(), 100u);
    EXPECT_EQ(f.rider->RoadIDList, want);
    for (int id : want) EXPECT_FALSE(f.rider->IsNewRoad(id));
    EXPECT_TRUE(f.rider->IsNewRoad(-7));

    f.rider->Reset();
    EXPECT_TRUE(f.rider->RoadIDList.empty());
    // Reset empties the list but keeps its memory, so the next run starts with the same room.
    EXPECT_EQ(f.rider->RoadIDList.data(), room);
    EXPECT_TRUE(f.rider->IsNewRoad(want.front()));
    // Past the room, still in order.
    std::vector<int> many;
    // A thousand ids in falling order, so a list that sorted them would not match. The address is
    // no longer compared, as the list may grow here.
    for (int id = 2000; id > 1000; --id) {
        f.rider->AddRoadID(id);
        many.push_back(id);
    }
    EXPECT_EQ(f.rider->RoadIDList, many);
    EXPECT_FALSE(f.rider->IsNewRoad(1500));
}

}  // namespace
