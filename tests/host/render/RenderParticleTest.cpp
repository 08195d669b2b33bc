/*
 * Runs particle systems through world frames or direct calls and checks what they emit, how
 * particles move and age, and when a system counts as playing or alive. Seeds pin the randomness:
 * equal seeds must give equal particles, and effects must leave the world's own random sequence
 * where it was. One test runs a drawn and an undrawn world side by side and compares what gameplay
 * can read after every frame. The last test steps a separate copy of the particle arithmetic from
 * the same seed and demands equality to the bit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/object/GameObject.h"
#include "host/object/Random.h"
#include "host/render/ParticleSystem.h"
#include "host/render/RenderRegistry.h"
#include "host/object/World.h"

namespace {

using host::ParticleSystem;

// An eighth of a second is exact in binary, so frames add up without rounding: 8 make exactly 1 s,
// and the exact counts below can rely on that.
constexpr float kDt = 0.125f;

// A speed streak: a disc emitter spraying randomly sized, coloured, long-lived particles.
ParticleSystem& Streak(host::World& world) {
    // ReferenceEmit and ReferenceStep repeat the speed, size, colours, radius, angle and gravity
    // set here as plain numbers, so a change to one of these has to be made there too.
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

// Puts six values per particle into one flat list, in particle order, so comparing two lists also
// compares the number of particles.
std::vector<float> Snapshot(const ParticleSystem& ps) {
    std::vector<float> out;
    for (const auto& p : ps.particles())
        out.insert(out.end(), {p.position.x, p.position.y, p.velocity.x, p.startSize, p.remainingLifetime,
                               p.startColor.r});
    return out;
}

// The values are copied out because the world, and the system with it, ends with this function.
// Nothing calls Play: the system starts by itself.
std::vector<float> RunStreak(uint32_t seed, int frames) {
    host::World world(seed);
    ParticleSystem& ps = Streak(world);
    for (int i = 0; i < frames; ++i) world.RunFrame(kDt);
    return Snapshot(ps);
}

TEST(RenderParticles, SameSeedSameParticles) {
    std::vector<float> a = RunStreak(7, 24), b = RunStreak(7, 24), c = RunStreak(8, 24);
    // Two empty lists would be equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(RenderParticles, EffectsDoNotShiftTheGameplayRandomSequence) {
    uint32_t next[2];
    for (int i = 0; i < 2; ++i) {
        host::World world(11);
        ParticleSystem& ps = Streak(world);
        // Over 24 frames, 3 s, these rates ask for 15 and 1500 particles. If emission picked from
        // the world's generator, the next value would differ between the two runs.
        ps.SetRateOverTime(i == 0 ? 5.f : 500.f);
        for (int f = 0; f < 24; ++f) world.RunFrame(kDt);
        next[i] = world.random().NextUInt();
    }
    EXPECT_EQ(next[0], next[1]);
}

TEST(RenderParticles, EmitsAtItsRateAndInBursts) {
    host::World world;
    auto& ps = world.CreateGameObject("Splash").AddComponent<ParticleSystem>();
    // Long enough that no particle dies during the test, so the count is the total emitted.
    ps.SetStartLifetime(100.f);
    ps.SetRateOverTime(10.f);
    ps.SetBursts({{0.f, 5}, {0.5f, 3}});
    ps.SetDuration(1.f);
    for (int i = 0; i < 8; ++i) world.RunFrame(kDt);  // one cycle
    EXPECT_EQ(ps.particleCount(), 10 + 5 + 3);
    for (int i = 0; i < 8; ++i) world.RunFrame(kDt);  // the loop repeats the bursts
    EXPECT_EQ(ps.particleCount(), 2 * 18);
}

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
    // The duration of 0.25 s is two frames, so emission is over, but the system goes on playing
    // while its particles live.
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    // A lifetime of 0.5 s is four frames, so by the fifth frame the burst is gone whether or not
    // the frame of its birth counts.
    world.RunFrame(kDt);
    world.RunFrame(kDt);
    world.RunFrame(kDt);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST(RenderParticles, StopLetsParticlesFinishAndEmitWorksWhileStopped) {
    host::World world;
    ParticleSystem& ps = Streak(world);
    ps.SetStartLifetime(1.f);
    world.RunFrame(kDt);
    ASSERT_GT(ps.particleCount(), 0);
    ps.Stop();
    // Stop ends playing at once, unlike a one-shot running out; IsAlive still holds while
    // particles are left.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    int before = ps.particleCount();
    world.RunFrame(kDt);
    EXPECT_EQ(ps.particleCount(), before);  // still flying, none added
    // With the frame above this makes 9 frames, 1.125 s, which outlasts the 1 s lifetime.
    for (int i = 0; i < 8; ++i) world.RunFrame(kDt);
    EXPECT_EQ(ps.particleCount(), 0);

    ps.SetMaxParticles(5);
    ps.Emit(3);  // the fuel sparkle's manual emission
    EXPECT_EQ(ps.particleCount(), 3);
    // 3 + 10 would pass the maximum of 5, so the surplus is dropped.
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Play();
    ps.Stop(true, true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(RenderParticles, PlayOnAwakeChildrenAndDisabling) {
    host::World world;
    host::GameObject& root = world.CreateGameObject("SplashFX");
    // The root is inactive while the systems are added, so play on awake is already off when it is
    // activated below.
    root.SetActive(false);
    auto& parent = root.AddComponent<ParticleSystem>();
    parent.SetPlayOnAwake(false);
    host::GameObject& childObj = world.CreateGameObject("Drops", &root);
    auto& child = childObj.AddComponent<ParticleSystem>();
    child.SetPlayOnAwake(false);
    root.SetActive(true);
    EXPECT_FALSE(parent.isPlaying());
    // Play on the parent reaches the system on the child object as well.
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
        ps.SetPlayOnAwake(false);
        // Emitted while the emitter is at the origin and with no speed, so the emitter's later
        // move is the one thing that can shift the particle: to 10 in local space, not at all in
        // world space.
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
    // Four frames are 0.5 s, half of the 1 s lifetime.
    for (int i = 0; i < 4; ++i) world.RunFrame(kDt);
    const auto& p = ps.particles().at(0);
    EXPECT_FLOAT_EQ(p.normalizedAge(), 0.5f);
    // The fade works on alpha, 1 to 0.5 here, while green keeps its starting 0.5. The size is 2
    // times the halfway factor 0.5, so 1.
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
    for (int i = 0; i < 8; ++i) world.RunFrame(kDt);
    EXPECT_EQ(scaled.particleCount(), 0);
    // 8 frames of real time are 1 s, which at the rate the system starts with gives 10; the scaled
    // system saw no time pass.
    EXPECT_EQ(unscaled.particleCount(), 10);
}


// What gameplay can read of a system each frame: whether it lives (an effect goes back to
// its pool by it), how many particles it has and how long each has left.
struct Seen {
    bool alive, playing, emitting;
    std::vector<float> lifetimes;
    // Compares member by member, with the lifetimes exactly equal and equally many, so it covers
    // the particle count too.
    bool operator==(const Seen&) const = default;
};

Seen See(const ParticleSystem& ps) {
    Seen s{ps.IsAlive(), ps.isPlaying(), ps.isEmitting(), {}};
    for (const auto& p : ps.particles()) s.lifetimes.push_back(p.remainingLifetime);
    return s;
}

TEST(RenderParticles, WithNothingDrawnGameplaySeesTheSameAndTheRandomPicksStayInStep) {
    struct Case {
        const char* name;
        // Applied on top of what Streak has already set, so a case names just its differences.
        std::function<void(ParticleSystem&)> setUp;
        int emitEvery;  // frames between manual Emit(3) calls, 0: none
    };
    const Case cases[] = {
        {"looping streak: rate, disc, gravity", [](ParticleSystem&) {}, 0},
        {"one-shot burst all round, as a pickup's",
         [](ParticleSystem& ps) {
             ps.SetLoop(false);
             ps.SetDuration(0.2f);
             ps.SetRateOverTime(0.f);
             ps.SetBursts({{0.f, 12}, {0.1f, 6}});
             ps.SetStartLifetime({0.3f, 0.6f});
             ps.SetShapeRadius(0.2f);
             ps.SetShapeAngle(180.f);
             // Below the 12 + 6 of the two bursts, so the limit is met as well.
             ps.SetMaxParticles(15);
         },
         0},
        {"stopped, emitted by hand, local space",
         [](ParticleSystem& ps) {
             // With the system stopped, particles come from the manual Emit calls alone.
             ps.Stop();
             ps.SetSimulationSpace(ParticleSystem::SimulationSpace::Local);
             ps.SetStartLifetime({0.05f, 0.4f});
             ps.SetSimulationSpeed(1.5f);
         },
         3},
        {"particles born dead still take their picks",
         [](ParticleSystem& ps) {
             ps.SetStartLifetime(0.f);
             ps.SetRateOverTime(30.f);
         },
         4},
    };
    for (const Case& c : cases)
        for (bool switchedBeforeItWakes : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (switchedBeforeItWakes ? ", switched first" : ", switched later"));
            host::World drawn(21), headless(21);
            // Drawing is switched off either before the system exists or after it was set up; both
            // orders must end in the same behaviour.
            if (switchedBeforeItWakes) headless.Get<host::RenderRegistry>().SetDrawsWorld(false);
            ParticleSystem& a = Streak(drawn);
            ParticleSystem& b = Streak(headless);
            if (!switchedBeforeItWakes) headless.Get<host::RenderRegistry>().SetDrawsWorld(false);
            c.setUp(a);
            c.setUp(b);
            bool sawParticles = false, positionsDiffer = false;
            for (int f = 0; f < 40; ++f) {
                // Uneven frames, long on every third: 40 of them cover about 2.2 s.
                const float dt = f % 3 == 0 ? kDt : 1.f / 60.f;
                if (c.emitEvery && f % c.emitEvery == 0) {
                    a.Emit(3);
                    b.Emit(3);
                }
                drawn.RunFrame(dt);
                headless.RunFrame(dt);
                ASSERT_EQ(See(a), See(b)) << "frame " << f;
                sawParticles = sawParticles || a.particleCount() > 0;
                // The loop indexes b by a's size, which holds because the ASSERT above has just
                // shown both to have equally many particles.
                for (size_t i = 0; i < a.particles().size(); ++i)
                    positionsDiffer = positionsDiffer || a.particles()[i].position != b.particles()[i].position;
            }
            // Nothing was worked out but the lifetimes (else this case shows nothing).
            EXPECT_EQ(positionsDiffer, sawParticles);
            // The systems' random sequences are where they were: drawn again, both emit alike.
            headless.Get<host::RenderRegistry>().SetDrawsWorld(true);
            // Old particles are cleared because their positions differ between the worlds. The two
            // new ones match only if the undrawn system used up as many random picks as the drawn
            // one. The 1 s lifetime matters for the case that set it to 0.
            for (ParticleSystem* ps : {&a, &b}) {
                ps->Clear();
                ps->SetStartLifetime(1.f);
                ps->SetMaxParticles(10);
                ps->Emit(2);
            }
            ASSERT_EQ(b.particleCount(), 2);
            EXPECT_EQ(Snapshot(a), Snapshot(b));
            EXPECT_EQ(drawn.random().NextUInt(), headless.random().NextUInt());
        }
}

// The drawn particles keep the arithmetic they were made with, to the bit: a copy of it.
struct ReferenceParticle {
    host::Vector3 position, velocity;
    host::Color color;
    float size, lifetime, remaining;
};

// The order of the picks is part of the contract: lifetime, speed, size, colour, disc, angle. Both
// generators start from one seed, so moving, adding or leaving out a pick changes every value
// after it.
void ReferenceEmit(std::vector<ReferenceParticle>& out, host::Random& rnd, const host::Transform& t, bool world) {
    ReferenceParticle p{};
    p.lifetime = rnd.Range(0.1f, 0.9f);
    p.remaining = p.lifetime;
    float speed = rnd.Range(1.f, 4.f);
    p.size = rnd.Range(0.1f, 0.3f);
    p.color = host::Color::Lerp({1, 1, 1, 1}, {0, 1, 1, 1}, rnd.value());
    host::Vector2 disc = rnd.insideUnitCircle() * 0.5f;
    float angle = rnd.Range(-40.f, 40.f) * host::kDeg2Rad;
    host::Vector3 localPos{disc.x, disc.y, 0.f};
    // Angle 0 points along the emitter's up. At 40 degrees and speed 2 this gives about (-1.29,
    // 1.53).
    host::Vector3 localVel{-std::sin(angle) * speed, std::cos(angle) * speed, 0.f};
    // In local space the values stay in the emitter's frame and its pose is not applied.
    p.position = world ? t.TransformPoint(localPos) : localPos;
    p.velocity = world ? t.TransformDirection(localVel) : localVel;
    out.push_back(p);
}

void ReferenceStep(std::vector<ReferenceParticle>& ps, float dt) {
    for (ReferenceParticle& p : ps) {
        p.remaining -= dt;
        // Velocity changes before position, so the move already uses the new velocity: a step of
        // 0.05 takes about 0.147 off y first. The order of the factors matters too, as float
        // products round differently when regrouped.
        p.velocity.y -= 9.81f * 0.3f * dt;
        p.position += p.velocity * dt;
    }
    // Survivors keep their order, which the comparison by index needs. A particle with exactly 0
    // left is removed.
    ps.erase(std::remove_if(ps.begin(), ps.end(), [](const ReferenceParticle& p) { return p.remaining <= 0.f; }),
             ps.end());
}

TEST(RenderParticles, DrawnParticlesMoveAsTheyAlwaysHaveToTheBit) {
    for (auto space : {ParticleSystem::SimulationSpace::World, ParticleSystem::SimulationSpace::Local}) {
        const bool world = space == ParticleSystem::SimulationSpace::World;
        SCOPED_TRACE(world ? "world space" : "local space");
        host::World w(3);
        ParticleSystem& ps = Streak(w);
        // A tilted emitter makes the world space case depend on the transform's rotation, for
        // positions and directions alike.
        ps.transform().SetRotation(host::Quaternion::Euler(0.f, 0.f, 30.f));
        ps.Stop();
        ps.SetSimulationSpace(space);
        ps.SetStartLifetime({0.1f, 0.9f});
        ps.SetGravityModifier(0.3f);  // with these steps, a grouping other than today's shows
        // Restarts the system's sequence at the seed of rnd below. This has to come before the
        // first Emit, or the two would be out of step from the start.
        ps.SetRandomSeed(1234);
        host::Random rnd(1234);
        std::vector<ReferenceParticle> ref;
        for (int step = 0; step < 16; ++step) {
            // Batches come at steps 0, 5, 10 and 15, so new particles join ones already partly
            // aged. They are added before the step on both sides and so move in it at once.
            if (step % 5 == 0) {
                ps.Emit(12);
                for (int i = 0; i < 12; ++i) ReferenceEmit(ref, rnd, ps.transform(), world);
            }
            const float dt = step % 2 ? 0.05f : 1.f / 60.f;
            ps.Simulate(dt);
            ReferenceStep(ref, dt);
            // Stops at a differing count, since the loop below indexes the system's particles by
            // the size of ref.
            ASSERT_EQ(ps.particleCount(), static_cast<int>(ref.size())) << "step " << step;
            for (size_t i = 0; i < ref.size(); ++i) {
                const auto& p = ps.particles()[i];
                const auto& r = ref[i];
                // Plain == is meant here: EXPECT_FLOAT_EQ would accept values a few float steps
                // apart.
                ASSERT_TRUE(p.position == r.position && p.velocity == r.velocity && p.startSize == r.size &&
                            p.startColor == r.color && p.startLifetime == r.lifetime &&
                            p.remainingLifetime == r.remaining)
                    << "step " << step << ", particle " << i;
            }
        }
    }
}

}  // namespace
