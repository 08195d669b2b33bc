// Bodies moved on fixed steps are drawn between their last two steps; gameplay keeps the
// stepped poses. Cosmetic objects stay out of gameplay ids, state hash and random picks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/render/DrawInterpolation.h"
#include "host/object/GameObject.h"
#include "host/render/ParticleSystem.h"
#include "host/render/StepInterpolator.h"
#include "host/object/World.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Moves one unit right and turns two degrees on every fixed step.
class Stepper : public host::Component {
public:
    void FixedUpdate() override {
        host::Vector3 p = transform().position();
        transform().SetPosition({p.x + 1.f, p.y, p.z});
        transform().SetLocalEulerAngles({0.f, 0.f, transform().localEulerAngles().z + 2.f});
    }
};

struct Drawn : ::testing::Test {
    host::World world;
    host::GameObject* body = nullptr;
    host::StepInterpolator* smooth = nullptr;
    host::GameObject* view = nullptr;
    host::StepInterpolator* follow = nullptr;

    void SetUp() override {
        world.LoadScene([&](host::World& w) {
            body = &w.CreateGameObject("Body");
            body->AddComponent<Stepper>();
            smooth = &body->AddComponent<host::StepInterpolator>();
            view = &w.CreateGameObject("View");
            view->transform().SetPosition({0.f, 3.f, -10.f});
            follow = &view->AddComponent<host::StepInterpolator>();
            follow->leader = smooth;
            follow->followShare = {1.f, 0.f};
        });
    }
    // The body's x as drawn this frame, checking that the stepped pose comes back to the bit.
    float DrawnX() {
        const host::Vector3 stepped = body->transform().position();
        const host::Quaternion turned = body->transform().rotation();
        float x;
        {
            host::DrawInterpolation::Scope scope(world);
            x = body->transform().position().x;
        }
        EXPECT_EQ(body->transform().position(), stepped);
        EXPECT_EQ(body->transform().rotation(), turned);
        return x;
    }
};

TEST_F(Drawn, ABodyMovesEveryFrameAlthoughSomeFramesHoldNoStep) {
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);  // the first step
    float lastDrawn = DrawnX(), lastStepped = body->transform().position().x;
    int framesWithoutStep = 0;
    for (int i = 0; i < 60; ++i) {
        world.RunFrame(kFrame);
        const float stepped = body->transform().position().x;
        if (stepped == lastStepped) ++framesWithoutStep;
        const float drawn = DrawnX();
        // Drawn one step behind time, at an even pace: 1/60 s of a 1 unit per 0.02 s motion.
        EXPECT_NEAR(drawn - lastDrawn, 50.f / 60.f, 1e-3f) << "frame " << i;
        EXPECT_LE(drawn, stepped);
        EXPECT_GE(drawn, stepped - 1.f);
        lastDrawn = drawn;
        lastStepped = stepped;
    }
    EXPECT_EQ(framesWithoutStep, 10);  // one frame in six: what made the motion judder
}

TEST_F(Drawn, TheTurnIsDrawnBetweenStepsToo) {
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    const float f = world.time().stepFraction();
    ASSERT_GT(f, 0.f);
    ASSERT_LT(f, 1.f);
    const float stepped = body->transform().localEulerAngles().z;
    host::DrawInterpolation::Scope scope(world);
    EXPECT_NEAR(body->transform().localEulerAngles().z, stepped - 2.f * (1.f - f), 1e-2f);
}

TEST_F(Drawn, APlacedBodyIsDrawnWhereItWasPutWithoutAStreak) {
    for (int i = 0; i < 4; ++i) world.RunFrame(kFrame);
    body->transform().SetPosition({-40.f, 2.f, 0.f});  // a reset between frames
    host::DrawInterpolation::Scope scope(world);
    EXPECT_EQ(body->transform().position(), (host::Vector3{-40.f, 2.f, 0.f}));
}

TEST_F(Drawn, AFollowerTakesTheDrawnShiftOnTheAxesItFollows) {
    for (int i = 0; i < 5; ++i) world.RunFrame(kFrame);
    const host::Vector3 stepped = body->transform().position();
    const host::Vector3 at = view->transform().position();
    host::DrawInterpolation::Scope scope(world);
    const float shift = body->transform().position().x - stepped.x;
    ASSERT_LT(shift, 0.f);
    EXPECT_FLOAT_EQ(view->transform().position().x, at.x + shift);
    EXPECT_FLOAT_EQ(view->transform().position().y, at.y);
    EXPECT_FLOAT_EQ(view->transform().position().z, at.z);
}

TEST_F(Drawn, ADisabledBodyIsNoLongerInterpolated) {
    for (int i = 0; i < 5; ++i) world.RunFrame(kFrame);
    smooth->SetEnabled(false);
    const host::Vector3 stepped = body->transform().position();
    host::DrawInterpolation::Scope scope(world);
    EXPECT_EQ(body->transform().position(), stepped);
}

// The same gameplay with and without looks: equal ids, state hashes and random picks.
TEST(Cosmetic, LooksAddedInACosmeticScopeChangeNoGameplayIdHashOrRandomPick) {
    auto play = [](bool looks, std::vector<uint64_t>& ids) {
        host::World w(7);
        w.LoadScene([&](host::World& world) {
            world.CreateGameObject("Rider").AddComponent<Stepper>();
            if (looks) {
                host::World::CosmeticScope scope(world);
                host::GameObject& fx = world.CreateGameObject("Splash");
                fx.AddComponent<host::ParticleSystem>().Play();
                world.CreateGameObject("Piece", &fx);
                world.FindObject("Rider")->AddComponent<host::StepInterpolator>();
            }
        });
        for (int i = 0; i < 30; ++i) w.RunFrame(kFrame);
        host::GameObject& road = w.CreateGameObject("Road");
        ids.push_back(road.GetInstanceID());
        ids.push_back(road.AddComponent<Stepper>().GetInstanceID());
        ids.push_back(w.random().NextUInt());
        return w.StateHash();
    };
    std::vector<uint64_t> plain, looked;
    EXPECT_EQ(play(false, plain), play(true, looked));
    EXPECT_EQ(plain, looked);
}

}  // namespace
