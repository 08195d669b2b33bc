#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "character/CharacterProfile.h"
#include "character/GlobalVFX.h"
#include "character/SplashVFX.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "character/RiderFixture.h"

namespace {

using State = MainCharacter::State;
using Status = MainCharacter::MC_STATUS;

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
    EXPECT_NEAR(f.rider->currentSpeed(), speed0 + f.setting.AccelerateWhenGoStraight * 1.f, 1e-3f);
    EXPECT_NEAR(f.inGame.CurrentDistance(), f.pos().x, 1e-3f);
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
    f.Place({0.f, 0.2f});
    f.Steps(1);
    EXPECT_EQ(f.rider->sensorVector, (host::Vector2{0.f, -1.f}));
    EXPECT_EQ(f.rider->currentRoadID, static_cast<int>(below.GetInstanceID()));
}

TEST(Riding, ARoadExactlyAtTheSnapDistanceDoesNotCarry) {
    RiderFixture f;
    f.Road({{-5.f, 0.f}, {5.f, 0.f}});
    f.Play();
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
        EXPECT_EQ(f.rider->status(), Status::ON_AIR_DOWN);
    } else {
        ASSERT_EQ(landings.size(), 1u);
        EXPECT_NEAR(landings[0], c.roadDegrees, 0.5f);
    }
}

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
        f.Steps(1, 0.f);
        EXPECT_EQ(f.rider->IsState(State::WAIT_FOR_REVIVE), c.lost) << c.dx << "," << c.y;
        EXPECT_EQ(shown, c.lost ? 1 : 0);
        if (c.lost) {
            EXPECT_EQ(f.rider->deadType(), c.cause);
        }
        f.Steps(3, 0.f);
        EXPECT_EQ(shown, c.lost ? 1 : 0) << "lost only once";
    }
}

TEST(Riding, TheIntroRoadCannotBeLost) {
    RiderFixture f;
    f.rider->Reset();
    f.rider->SetState(State::RUN_INTRO);
    f.Place({-50.f, -50.f});
    f.Steps(1, 0.f);
    EXPECT_TRUE(f.rider->IsState(State::RUN_INTRO));
}

TEST(Boost, UnderSlowMotionItLastsLongerAndUnderTheFreezeItClimbsToTheTop) {
    RiderFixture f;
    f.Play();
    f.rider->SpeedBoostAngleTrigger();
    int slowSteps = 0;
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
    EXPECT_NEAR(slowSteps, 5 * normalSteps, 5);

    RiderFixture h;
    h.Play();
    h.rider->SpeedBoostAngleTrigger();
    for (int i = 0; i < 2000; ++i) h.rider->SpeedBoostBehavior(0.f);
    EXPECT_TRUE(h.rider->SpeedBoostSetTimer) << "a frozen step does not advance the boost's timer";
    EXPECT_FLOAT_EQ(h.rider->currentSpeed(), h.rider->maxSpeed);

    RiderFixture p;
    p.Play();
    p.rider->SpeedBoostAngleTrigger();
    p.world.time().SetTimeScale(0.f);
    float before = p.rider->currentSpeed();
    p.rider->SpeedBoostBehavior(RiderFixture::kStep);
    EXPECT_FLOAT_EQ(p.rider->currentSpeed(), before) << "the pause screen stops the boost";
}

TEST(Rider, SpeedWritesOnlyCountWhilePlayingAndAreClamped) {
    RiderFixture f;
    f.rider->Reset();
    f.rider->SetState(State::WAIT_FOR_INPUT);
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
    f.rider->SetStatus(Status::GO_STRAIGHT);
    EXPECT_EQ(changes, 1);
    ActionExt::Raise(GameEvents::COIN_DROP, 100);
    EXPECT_EQ(f.tracking.CountSoftCurrency(), 1);
}

}  // namespace
