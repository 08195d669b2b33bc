/*
 * Runs particle systems inside a small simulated world and checks what comes out after a known
 * number of fixed steps. The tests build an emitter, advance the world with RunFrame, then read
 * particle counts, play state or single particles. Because the step and the rates are fixed,
 * expected counts can be worked out by hand. The seeded tests share one emitter set-up, and pass
 * the world's seed in to tell repeatable randomness from plain coincidence.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/object/GameObject.h"
#include "host/render/ParticleSystem.h"
#include "host/object/World.h"

namespace {

using host::ParticleSystem;

// An eighth of a second is exact in binary, so eight steps add up to exactly 1 s and limits such
// as 0.25 s or 0.5 s fall on a frame without rounding drift.
constexpr float kDt = 0.125f;

// A speed streak: a disc emitter spraying randomly sized, coloured, long-lived particles.
ParticleSystem& Streak(host::World& world) {
    // The world creates the object, so the returned reference is good only while the caller's
    // world lives.
    host::GameObject& go = world.CreateGameObject("SpeedVFX");
    go.transform().SetPosition({2, 3, 0});
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.SetRateOverTime(20.f);
    ps.SetStartLifetime({0.5f, 3.f});
    ps.SetStartSpeed({1.f, 4.f});
    ps.SetStartSize({0.1f, 0.3f});
    ps.SetStartColor({1, 1, 1, 1}, {0, 1, 1, 1});
    ps.SetShapeRadius(0.5f);
    ps.SetShapeAngle(40.f);
    ps.SetGravityModifier(0.3f);
    ps.SetSimulationSpace(ParticleSystem::SimulationSpace::World);
    return ps;
}

// Flattens the particles into plain floats, so two runs can be compared with == and the result
// outlives the world it was taken from.
std::vector<float> Snapshot(const ParticleSystem& ps) {
    std::vector<float> out;
    for (const auto& p : ps.particles())
        out.insert(out.end(), {p.position.x, p.position.y, p.velocity.x, p.startSize, p.remainingLifetime,
                               p.startColor.r});
    return out;
}

std::vector<float> RunStreak(uint32_t seed, int frames) {
    host::World world(seed);
    ParticleSystem& ps = Streak(world);
    for (int i = 0; i < frames; ++i) world.RunFrame(kDt);
    return Snapshot(ps);
}

TEST(RenderParticles, SameSeedSameParticles) {
    std::vector<float> a = RunStreak(7, 24), b = RunStreak(7, 24), c = RunStreak(8, 24);
    // Two empty snapshots would compare equal, so the test first makes sure 24 frames (3 s) left
    // something to compare.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// Runs the same seed with a low and a high emission rate, asking for about 15 or 1500 particles in
// 3 s. If emission drew from world.random(), the two runs would use up different amounts of it and
// the next number would differ.
TEST(RenderParticles, EffectsDoNotShiftTheGameplayRandomSequence) {
    uint32_t next[2];
    for (int i = 0; i < 2; ++i) {
        host::World world(11);
        ParticleSystem& ps = Streak(world);
        ps.SetRateOverTime(i == 0 ? 5.f : 500.f);
        for (int f = 0; f < 24; ++f) world.RunFrame(kDt);
        next[i] = world.random().NextUInt();
    }
    EXPECT_EQ(next[0], next[1]);
}

TEST(RenderParticles, EmitsAtItsRateAndInBursts) {
    host::World world;
    auto& ps = world.CreateGameObject("Splash").AddComponent<ParticleSystem>();
    // Far longer than the test's 2 s, so no particle expires and the count equals the total
    // emitted.
    ps.SetStartLifetime(100.f);
    ps.SetRateOverTime(10.f);
    ps.SetBursts({{0.f, 5}, {0.5f, 3}});
    ps.SetDuration(1.f);
    for (int i = 0; i < 8; ++i) world.RunFrame(kDt);  // one cycle
    // One second at 10 per second gives 10, plus the burst of 5 at the start and the burst of 3 at
    // 0.5 s, so 18 a cycle.
    EXPECT_EQ(ps.particleCount(), 10 + 5 + 3);
    for (int i = 0; i < 8; ++i) world.RunFrame(kDt);  // the loop repeats the bursts
    EXPECT_EQ(ps.particleCount(), 2 * 18);
}

// Two frames use up the 0.25 s duration while the burst, with 0.5 s to live, is still in flight.
// That separates the two states: emission is over, yet the system counts as playing until its last
// particle dies.
TEST(RenderParticles, OneShotStopsEmittingThenStopsPlayingWhenEmpty) {
    host::World world;
    auto& ps = world.CreateGameObject("Explode").AddComponent<ParticleSystem>();
    ps.SetLoop(false);
    ps.SetDuration(0.25f);
    ps.SetRateOverTime(0.f);
    ps.SetBursts({{0.f, 4}});
    ps.SetStartLifetime(0.5f);
    world.RunFrame(kDt);
    EXPECT_EQ(ps.particleCount(), 4);
    world.RunFrame(kDt);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    world.RunFrame(kDt);
    world.RunFrame(kDt);
    world.RunFrame(kDt);
    // Five frames make 0.625 s, past the 0.5 s lifetime of the burst.
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST(RenderParticles, StopLetsParticlesFinishAndEmitWorksWhileStopped) {
    host::World world;
    ParticleSystem& ps = Streak(world);
    // Replaces the random 0.5 to 3 s range, so the time at which the last particle is gone is
    // known.
    ps.SetStartLifetime(1.f);
    world.RunFrame(kDt);
    ASSERT_GT(ps.particleCount(), 0);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    int before = ps.particleCount();
    world.RunFrame(kDt);
    EXPECT_EQ(ps.particleCount(), before);  // still flying, none added
    // With the frame above this makes nine frames, or 1.125 s, after Stop, more than the 1 s
    // lifetime.
    for (int i = 0; i < 8; ++i) world.RunFrame(kDt);
    EXPECT_EQ(ps.particleCount(), 0);

    ps.SetMaxParticles(5);
    ps.Emit(3);  // the fuel sparkle's manual emission
    EXPECT_EQ(ps.particleCount(), 3);
    // The cap trims the request instead of refusing it: 3 are alive, so 2 of the 10 fit under the
    // limit of 5.
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Play();
    // Called with these flags, Stop removes the live particles at once, where the plain Stop above
    // let them fly on.
    ps.Stop(true, true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(RenderParticles, PlayOnAwakeChildrenAndDisabling) {
    host::World world;
    host::GameObject& root = world.CreateGameObject("SplashFX");
    // The tree is inactive while it is built, so play-on-awake is already off on both systems when
    // activation comes.
    root.SetActive(false);
    auto& parent = root.AddComponent<ParticleSystem>();
    parent.SetPlayOnAwake(false);
    host::GameObject& childObj = world.CreateGameObject("Drops", &root);
    auto& child = childObj.AddComponent<ParticleSystem>();
    child.SetPlayOnAwake(false);
    root.SetActive(true);
    EXPECT_FALSE(parent.isPlaying());
    // Play on the parent must reach the system on the child object too, which was never started
    // itself.
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    world.RunFrame(kDt);
    EXPECT_GT(child.particleCount(), 0);
    root.SetActive(false);  // a pooled effect put away comes back clean
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(child.isPlaying());
}

TEST(RenderParticles, SpaceDecidesWhetherParticlesFollowTheEmitter) {
    for (auto space : {ParticleSystem::SimulationSpace::World, ParticleSystem::SimulationSpace::Local}) {
        host::World world;
        host::GameObject& go = world.CreateGameObject("Trail");
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.SetSimulationSpace(space);
        ps.SetStartSpeed(0.f);
        ps.SetRateOverTime(0.f);
        // With no rate and no automatic start, the particle from Emit is the one at index 0. It is
        // born at the origin with zero speed, so any change in its world position comes from
        // moving the emitter.
        ps.SetPlayOnAwake(false);
        ps.Emit(1);
        go.transform().SetPosition({10, 0, 0});
        world.RunFrame(kDt);
        float x = ps.WorldPosition(ps.particles().at(0)).x;
        EXPECT_FLOAT_EQ(x, space == ParticleSystem::SimulationSpace::World ? 0.f : 10.f);
    }
}

TEST(RenderParticles, ColourAndSizeOverLifetime) {
    host::World world;
    auto& ps = world.CreateGameObject("Sparkle").AddComponent<ParticleSystem>();
    ps.SetPlayOnAwake(false);
    ps.SetStartLifetime(1.f);
    ps.SetStartSize(2.f);
    ps.SetStartColor({1, 0.5f, 0, 1});
    ps.SetColorOverLifetime(true);
    ps.SetSizeOverLifetime(true, 1.f, 0.f);
    ps.Emit(1);
    // Four frames are 0.5 s, half of the 1 s lifetime. Alpha has faded from 1 to 0.5, green keeps
    // its start value of 0.5, and the size is 2 times the halfway factor 0.5, which gives 1.
    for (int i = 0; i < 4; ++i) world.RunFrame(kDt);
    const auto& p = ps.particles().at(0);
    EXPECT_FLOAT_EQ(p.normalizedAge(), 0.5f);
    EXPECT_FLOAT_EQ(ps.CurrentColor(p).a, 0.5f);
    EXPECT_FLOAT_EQ(ps.CurrentColor(p).g, 0.5f);
    EXPECT_FLOAT_EQ(ps.CurrentSize(p), 1.f);
}

TEST(RenderParticles, UnscaledSystemsRunWhilePaused) {
    host::World world;
    auto& scaled = world.CreateGameObject("A").AddComponent<ParticleSystem>();
    auto& unscaled = world.CreateGameObject("B").AddComponent<ParticleSystem>();
    unscaled.SetUseUnscaledTime(true);
    world.time().SetTimeScale(0.f);
    // One second of real steps at time scale 0: the scaled system sees no time pass, while the
    // unscaled one emits 10 at its default rate.
    for (int i = 0; i < 8; ++i) world.RunFrame(kDt);
    EXPECT_EQ(scaled.particleCount(), 0);
    EXPECT_EQ(unscaled.particleCount(), 10);
}

}  // namespace
