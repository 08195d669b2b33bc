#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "host/object/Random.h"
#include "host/render/Renderer.h"

namespace host {

/// A small deterministic particle effect. While playing it emits particles at a rate
/// and in bursts during each cycle of `duration` seconds (again and again when
/// looping); each particle starts at a random point of a disc of shapeRadius around the
/// object, flies within shapeAngle degrees either side of the object's up direction,
/// falls with gravityModifier and dies after its lifetime. Random picks come from the
/// system's own generator, seeded from the World's seeded Random when the system wakes:
/// a run with the same seed shows the same particles, and an effect's look (its rate,
/// its particle count) never shifts the random picks of gameplay.
/// It is stepped once per frame after LateUpdate (game time, or real time when
/// useUnscaledTime is set). Disabling it stops it and clears its particles.
/// When the host says nothing draws the world (RenderRegistry::SetDrawsWorld(false), a
/// headless run), only the time each particle has left is kept: it alone decides IsAlive() and
/// particleCount(), and the random picks stay the same, but positions, velocities, colours
/// and sizes are left unset, as are WorldPosition, CurrentColor, CurrentSize and bounds().
class ParticleSystem : public Renderer {
public:
    enum class SimulationSpace { Local, World };

    /// Takes the particle storage of a destroyed system when there is one, and gives its own
    /// back when destroyed: effects made and destroyed during play then allocate nothing.
    ParticleSystem();
    ~ParticleSystem() override;

    /// A value picked at random between min and max (equal ends: a constant).
    struct Range {
        float min = 0.f;
        float max = 0.f;
        constexpr Range() = default;
        constexpr Range(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
        constexpr Range(float lo, float hi) : min(lo), max(hi) {}
        constexpr bool operator==(const Range&) const = default;
    };
    struct Burst {
        float time = 0.f;  // seconds into the cycle
        int count = 0;
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        Color startColor;
        float startSize = 1.f;
        float startLifetime = 1.f;
        float remainingLifetime = 1.f;
        /// 0 when born, 1 when it dies.
        float normalizedAge() const {
            return startLifetime > 0.f ? 1.f - remainingLifetime / startLifetime : 1.f;
        }
    };

    Kind kind() const override { return Kind::Particles; }

    // --- main settings
    float duration() const { return m_duration; }
    /// At least 0.05 s.
    void SetDuration(float d);
    bool loop() const { return m_loop; }
    void SetLoop(bool v) { m_loop = v; }
    /// Starts playing each time it is enabled.
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool v) { m_playOnAwake = v; }
    Range startLifetime() const { return m_startLifetime; }
    /// Seconds; negative parts become 0.
    void SetStartLifetime(Range r);
    Range startSpeed() const { return m_startSpeed; }
    void SetStartSpeed(Range r) { m_startSpeed = r; }
    Range startSize() const { return m_startSize; }
    void SetStartSize(Range r);
    /// The first of the two start colours (the only one when they are equal).
    Color startColor() const { return m_startColorA; }
    void SetStartColor(Color c) { m_startColorA = m_startColorB = c; }
    /// A random blend between two colours per particle.
    void SetStartColor(Color a, Color b) { m_startColorA = a, m_startColorB = b; }
    float gravityModifier() const { return m_gravityModifier; }
    /// Multiplies a gravity of 9.81 units/s^2 along -y of the simulation space.
    void SetGravityModifier(float g) { m_gravityModifier = g; }
    SimulationSpace simulationSpace() const { return m_space; }
    /// World space leaves particles behind as the object moves; local space carries them along.
    void SetSimulationSpace(SimulationSpace s) { m_space = s; }
    float simulationSpeed() const { return m_simulationSpeed; }
    void SetSimulationSpeed(float s) { m_simulationSpeed = s < 0.f ? 0.f : s; }
    bool useUnscaledTime() const { return m_useUnscaledTime; }
    void SetUseUnscaledTime(bool v) { m_useUnscaledTime = v; }
    int maxParticles() const { return m_maxParticles; }
    void SetMaxParticles(int n) { m_maxParticles = n < 0 ? 0 : n; }

    // --- emission and shape
    bool emissionEnabled() const { return m_emissionEnabled; }
    void SetEmissionEnabled(bool v) { m_emissionEnabled = v; }
    /// Particles per second while playing.
    float rateOverTime() const { return m_rate; }
    void SetRateOverTime(float r) { m_rate = r < 0.f ? 0.f : r; }
    const std::vector<Burst>& bursts() const { return m_bursts; }
    /// Copied into the list the system keeps (its storage is kept, and taken over from
    /// destroyed systems like the particles').
    void SetBursts(std::span<const Burst> b);
    void SetBursts(std::initializer_list<Burst> b) { SetBursts(std::span<const Burst>(b.begin(), b.size())); }
    float shapeRadius() const { return m_shapeRadius; }
    void SetShapeRadius(float r) { m_shapeRadius = r < 0.f ? 0.f : r; }
    float shapeAngle() const { return m_shapeAngle; }
    /// Half spread in degrees, 0..180.
    void SetShapeAngle(float a);

    // --- over lifetime
    /// When on, a particle's colour is its start colour times a blend from `from` to `to`.
    void SetColorOverLifetime(bool enabled, Color from = Color::white(), Color to = {1.f, 1.f, 1.f, 0.f});
    bool colorOverLifetime() const { return m_colorOverLifetime; }
    /// When on, a particle's size is its start size times a blend from `from` to `to`.
    void SetSizeOverLifetime(bool enabled, float from = 1.f, float to = 0.f);
    bool sizeOverLifetime() const { return m_sizeOverLifetime; }

    /// Restarts the system's random sequence from a seed of its own.
    void SetRandomSeed(uint32_t seed) { m_random.InitState(seed); }

    // --- control
    /// Starts a new cycle (nothing when already playing); also its descendants' systems.
    void Play(bool withChildren = true);
    /// Stops emitting; particles alive keep flying unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once, playing or not (up to maxParticles).
    void Emit(int count);
    /// Advances the simulation by `dt` seconds (the frame step calls this); only the
    /// time each particle has left when nothing draws the world.
    void Simulate(float dt);

    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && m_emitting; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    /// Seconds into the current cycle.
    float time() const { return m_time; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }

    /// A particle's position in world space, whichever space it lives in.
    Vector3 WorldPosition(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    /// Box around the live particles in world space.
    Bounds bounds() const override;

    void Awake() override;

protected:
    void OnRendererEnable() override;
    void OnRendererDisable() override;
    void RenderFrameStep() override;
    bool StepsEachFrame() const override { return true; }

private:
    /// kDrawn: the whole particle is worked out; otherwise only its time left, with the
    /// same random picks.
    template <bool kDrawn>
    void EmitOne();
    template <bool kDrawn>
    void EmitSome(int count);
    template <bool kDrawn>
    void Step(float dt);
    template <class F>
    void ForEachSystem(bool withChildren, F f);

    float m_duration = 5.f;
    bool m_loop = true;
    bool m_playOnAwake = true;
    Range m_startLifetime{5.f};
    Range m_startSpeed{5.f};
    Range m_startSize{1.f};
    Color m_startColorA = Color::white();
    Color m_startColorB = Color::white();
    float m_gravityModifier = 0.f;
    SimulationSpace m_space = SimulationSpace::Local;
    float m_simulationSpeed = 1.f;
    bool m_useUnscaledTime = false;
    int m_maxParticles = 1000;

    bool m_emissionEnabled = true;
    float m_rate = 10.f;
    std::vector<Burst> m_bursts;
    std::vector<bool> m_burstFired;
    float m_shapeRadius = 0.f;
    float m_shapeAngle = 25.f;

    bool m_colorOverLifetime = false;
    Color m_colorFrom = Color::white();
    Color m_colorTo = Color::white();
    bool m_sizeOverLifetime = false;
    float m_sizeFrom = 1.f;
    float m_sizeTo = 1.f;

    Random m_random;
    bool m_playing = false;
    bool m_emitting = false;
    float m_time = 0.f;
    float m_emitAccumulator = 0.f;
    std::vector<Particle> m_particles;
};

}  // namespace host
