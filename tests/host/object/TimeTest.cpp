/*
 * Checks how frame times turn into fixed steps and clock readings, and that the random generator
 * repeats itself for equal seeds. The step cases run a StepCounter for a number of frames and
 * compare its count with the scaled time that passed.
 */
#include <gtest/gtest.h>

#include "host/object/World.h"

namespace {

class StepCounter : public host::Component {
public:
    int steps = 0;
    float lastFixedDelta = 0.f;
    void FixedUpdate() override {
        ++steps;
        // Inside a fixed step deltaTime gives the step length of 0.02 s, whatever the frame took.
        lastFixedDelta = World().time().deltaTime();
    }
};

struct StepCase {
    float timeScale;
    float frameTime;
    int frames;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, AccumulateScaledTime) {
    const StepCase c = GetParam();
    host::World world;
    auto& counter = world.CreateGameObject("C").AddComponent<StepCounter>();
    // A frame of no length lets Start run without adding time to the steps counted below.
    world.RunFrame(0.f);  // Start
    world.time().SetTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) world.RunFrame(c.frameTime);
    EXPECT_EQ(counter.steps, c.expectedSteps);
    if (counter.steps > 0) {
        EXPECT_FLOAT_EQ(counter.lastFixedDelta, 0.02f);
    }
}

// Steps are the scaled time divided by 0.02 s, whole steps only: 0.2 s gives 10, and the capped
// 0.333 s gives 16.67, so 16.
INSTANTIATE_TEST_SUITE_P(World, FixedSteps,
                         ::testing::Values(StepCase{0.f, 1.f / 60.f, 120, 0},    // paused
                                           StepCase{0.2f, 1.f / 60.f, 60, 10},   // slow motion: 0.2 s
                                           StepCase{1.f, 1.f / 60.f, 60, 50},    // one second
                                           StepCase{1.f, 1.0f, 1, 16}));         // long frame capped at 0.333 s

TEST(Time, FrameClocks) {
    host::World world;
    world.time().SetTimeScale(0.5f);
    world.RunFrame(0.1f);
    world.RunFrame(1.0f);
    const host::Time& t = world.time();
    EXPECT_EQ(t.frameCount(), 2);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 1.0f);
    EXPECT_NEAR(t.deltaTime(), 0.3333333f * 0.5f, 1e-5f);  // capped, then scaled
    // The unscaled clock is not capped: 0.1 + 1.0 = 1.1, while the scaled one below adds 0.1 * 0.5
    // and 0.333 * 0.5.
    EXPECT_NEAR(t.unscaledTime(), 1.1f, 1e-5f);
    EXPECT_NEAR(t.time(), 0.05f + 0.1666667f, 1e-5f);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    host::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int ia = a.Range(3, 7);
        EXPECT_EQ(ia, b.Range(3, 7));
        EXPECT_GE(ia, 3);
        EXPECT_LT(ia, 7);
        float f = a.Range(-2.f, 5.f);
        EXPECT_EQ(f, b.Range(-2.f, 5.f));
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 5.f);
        EXPECT_LE(a.insideUnitSphere().sqrMagnitude(), 1.f);
        // The result is not needed, but b must make the same draws as a or the two sequences would
        // part.
        b.insideUnitSphere();
        int big = a.Range(0, 1000000);
        EXPECT_EQ(big, b.Range(0, 1000000));
        if (c.Range(0, 1000000) != big) differs = true;
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Range(5, 5), 5);  // empty range gives its minimum
}

}  // namespace
