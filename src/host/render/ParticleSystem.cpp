/*
 * Simulates a particle effect: each step ages and moves the living particles, then emits new ones
 * by rate and bursts along a cycle of m_duration seconds. RenderFrameStep and Simulate both lead
 * to Step, which emits through EmitSome and EmitOne. These come in two variants, picked by
 * worldDrawn(): the drawn one computes everything, the other keeps only what decides how many
 * particles live. Both must take the same random picks in the same order, or their particle counts
 * would drift apart. m_playing outlasts m_emitting, so a finished one-shot runs on until its last
 * particle dies.
 */
#include "host/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "host/object/GameObject.h"
#include "host/object/ReusedStorage.h"
#include "host/object/World.h"

namespace host {

namespace {
constexpr float kGravity = 9.81f;

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// The lower limit also keeps the cycle loop in Step moving: a duration of 0 would give steps of 0
// and never use up the time left.
void ParticleSystem::SetDuration(float d) { m_duration = std::isfinite(d) ? std::max(0.05f, d) : m_duration; }

void ParticleSystem::SetStartLifetime(Range r) {
    m_startLifetime = {std::max(0.f, r.min), std::max(0.f, r.max)};
}

void ParticleSystem::SetStartSize(Range r) { m_startSize = {std::max(0.f, r.min), std::max(0.f, r.max)}; }

void ParticleSystem::SetBursts(std::span<const Burst> b) {
    m_bursts.assign(b.begin(), b.end());
    // Step indexes both lists together, so their lengths must match. Replacing the bursts re-arms
    // them all, so those whose time has already passed fire on the next emitting step.
    m_burstFired.assign(m_bursts.size(), false);
}

void ParticleSystem::SetShapeAngle(float a) {
    // A non-finite angle becomes 0, unlike SetDuration, which keeps the old value.
    m_shapeAngle = std::isfinite(a) ? std::clamp(a, 0.f, 180.f) : 0.f;
}

void ParticleSystem::SetColorOverLifetime(bool enabled, Color from, Color to) {
    m_colorOverLifetime = enabled;
    m_colorFrom = from;
    m_colorTo = to;
}

void ParticleSystem::SetSizeOverLifetime(bool enabled, float from, float to) {
    m_sizeOverLifetime = enabled;
    m_sizeFrom = from;
    m_sizeTo = to;
}

// Calls f on this system first, then on those found under each child object. Starting from the
// children keeps this system from being visited twice.
template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F f) {
    f(*this);
    if (!withChildren) return;
    for (GameObject* ch : gameObject().children())
        for (ParticleSystem* ps : ch->GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        // A playing system is left alone rather than restarted. That includes a one-shot that has
        // stopped emitting but still has living particles.
        if (ps.m_playing) return;
        ps.m_playing = true;
        ps.m_emitting = true;
        ps.m_time = 0.f;
        ps.m_emitAccumulator = 0.f;
        ps.m_burstFired.assign(ps.m_bursts.size(), false);
    });
}

// Without clear, the living particles stay and keep ageing, because RenderFrameStep runs on until
// the list is empty.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(withChildren, [clear](ParticleSystem& ps) {
        ps.m_playing = false;
        ps.m_emitting = false;
        if (clear) ps.m_particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.m_particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    if (worldDrawn())
        EmitSome<true>(count);
    else
        EmitSome<false>(count);
}

template <bool kDrawn>
void ParticleSystem::EmitSome(int count) {
    // The cap is checked before each particle, so the excess is dropped without using up random
    // numbers.
    for (int i = 0; i < count && particleCount() < m_maxParticles; ++i) EmitOne<kDrawn>();
}

void ParticleSystem::Awake() {
    // A cosmetic effect seeds itself from its own id, so it takes nothing from gameplay's sequence.
    m_random.InitState(cosmetic() ? static_cast<uint32_t>(GetInstanceID() * 2654435761u)
                                  : World().random().NextUInt());
}

ParticleSystem::ParticleSystem()
    : m_bursts(SpareVectors<Burst>::Take()),
      m_burstFired(SpareVectors<bool>::Take()),
      m_particles(SpareVectors<Particle>::Take()) {}

ParticleSystem::~ParticleSystem() {
    // Hands back the storage taken in the constructor, for later systems to reuse.
    SpareVectors<Particle>::Give(m_particles);
    SpareVectors<bool>::Give(m_burstFired);
    SpareVectors<Burst>::Give(m_bursts);
}

// The lifetime is picked first because both variants need it. A pick added to one branch below
// needs its counterpart at the same place in the other.
template <bool kDrawn>
void ParticleSystem::EmitOne() {
    Random& rnd = m_random;
    Particle p;
    p.startLifetime = rnd.Range(m_startLifetime.min, m_startLifetime.max);
    p.remainingLifetime = p.startLifetime;
    if constexpr (kDrawn) {
        float speed = rnd.Range(m_startSpeed.min, m_startSpeed.max);
        p.startSize = rnd.Range(m_startSize.min, m_startSize.max);
        p.startColor = Color::Lerp(m_startColorA, m_startColorB, rnd.value());
        Vector2 disc = rnd.insideUnitCircle() * m_shapeRadius;
        float angle = rnd.Range(-m_shapeAngle, m_shapeAngle) * kDeg2Rad;
        Vector3 localPos{disc.x, disc.y, 0.f};
        // Angle 0 shoots along local +y and positive angles turn towards -x: 90 degrees at speed 2
        // gives about (-2, 0, 0).
        Vector3 localVel{-std::sin(angle) * speed, std::cos(angle) * speed, 0.f};
        // World-space particles take the object's pose once, at birth, and then move
        // independently. Local ones are stored untransformed and follow the object through
        // WorldPosition.
        if (m_space == SimulationSpace::World) {
            p.position = transform().TransformPoint(localPos);
            p.velocity = transform().TransformDirection(localVel);
        } else {
            p.position = localPos;
            p.velocity = localVel;
        }
    } else {
        // The same picks, in the same order, as above: speed, size, colour blend, the
        // point of the disc (which may draw again and again), the angle.
        rnd.NextUInt();
        rnd.NextUInt();
        rnd.NextUInt();
        rnd.insideUnitCircle();
        rnd.NextUInt();
    }
    // Dropped only after all picks are made, so a zero lifetime advances the sequence as far as
    // any other.
    if (p.startLifetime <= 0.f) return;
    if (m_particles.size() == m_particles.capacity()) {
        // Doubles the storage, starting at 16 and stopping at the particle cap: with a cap of 100
        // the requests run 16, 32, 64, 100. The size + 1 guarantees room for the push below.
        const size_t most = std::max<size_t>(m_particles.size() + 1, static_cast<size_t>(std::max(0, m_maxParticles)));
        m_particles.reserve(std::min(most, std::max<size_t>(16, 2 * m_particles.capacity())));
    }
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (worldDrawn())
        Step<true>(dt);
    else
        Step<false>(dt);
}

template <bool kDrawn>
void ParticleSystem::Step(float dt) {
    if (!std::isfinite(dt) || dt <= 0.f) return;
    dt *= m_simulationSpeed;

    // Age, move and keep the living in one pass, in their order.
    [[maybe_unused]] const float fall = kGravity * m_gravityModifier * dt;
    Particle* const first = m_particles.data();
    Particle* const last = first + m_particles.size();
    Particle* kept = first;
    if constexpr (kDrawn) {
        for (Particle* p = first; p != last; ++p) {
            p->remainingLifetime -= dt;
            if (p->remainingLifetime <= 0.f) continue;
            // Velocity changes before position, so the new speed already counts in this step. The
            // pull is along y of the space the particles are kept in, which for local simulation
            // turns with the object.
            p->velocity.y -= fall;
            p->position += p->velocity * dt;
            if (kept != p) *kept = *p;
            ++kept;
        }
    } else {
        // The time left is all there is to keep. The oldest die first, at the front, so
        // moving whole particles down would copy nearly every one: only that is moved.
        for (const Particle* p = first; p != last; ++p) {
            const float left = p->remainingLifetime - dt;
            // Written even for a dead particle; the next one overwrites it or the resize cuts it
            // off. With dt 0.2, times 0.1, 0.5, 0.3 become 0.3, 0.1 and the count drops to 2. The
            // other fields stay in their old slots, so in this variant only remainingLifetime can
            // be relied on.
            kept->remainingLifetime = left;
            kept += left > 0.f ? 1 : 0;
        }
    }
    m_particles.resize(static_cast<size_t>(kept - first));

    // Walk the cycle boundaries inside dt so a looping system keeps its rate and bursts.
    float remaining = dt;
    // Each pass stops at the end of the cycle at the latest. With duration 1, m_time 0.9 and dt
    // 0.3, a looping system takes steps of 0.1 and 0.2 and ends at 0.2. Emission comes after
    // ageing, so new particles start with their full lifetime.
    while (m_playing && m_emitting && remaining > 0.f) {
        float step = std::min(remaining, m_duration - m_time);
        float end = m_time + step;
        if (m_emissionEnabled) {
            // The fraction carries over, so low rates still emit: rate 10 over 0.25 s gives 2.5,
            // which emits 2 and keeps 0.5.
            m_emitAccumulator += m_rate * step;
            int n = static_cast<int>(m_emitAccumulator);
            m_emitAccumulator -= static_cast<float>(n);
            if (n > 0) EmitSome<kDrawn>(n);
            for (size_t i = 0; i < m_bursts.size(); ++i)
                if (!m_burstFired[i] && m_bursts[i].time <= end) {
                    m_burstFired[i] = true;
                    EmitSome<kDrawn>(m_bursts[i].count);
                }
        }
        m_time = end;
        remaining -= step;
        if (m_time >= m_duration) {
            if (m_loop) {
                m_time = 0.f;
                m_burstFired.assign(m_bursts.size(), false);
            } else {
                // Ending the emission also ends the loop; m_playing is left for the check below.
                m_time = m_duration;
                m_emitting = false;
            }
        }
    }
    // A finished one-shot system stops playing once its last particle has died.
    if (!m_emitting && m_particles.empty()) m_playing = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return m_space == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!m_colorOverLifetime) return p.startColor;
    // The lifetime colour multiplies the start colour channel by channel, so a white start colour
    // shows it unchanged.
    return Mul(p.startColor, Color::Lerp(m_colorFrom, m_colorTo, p.normalizedAge()));
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!m_sizeOverLifetime) return p.startSize;
    return p.startSize * Mathf::Lerp(m_sizeFrom, m_sizeTo, p.normalizedAge());
}

Bounds ParticleSystem::bounds() const {
    if (m_particles.empty()) return {transform().position(), {}};
    Bounds b(WorldPosition(m_particles.front()), {});
    float maxSize = 0.f;
    for (const Particle& p : m_particles) {
        b.Encapsulate(WorldPosition(p));
        maxSize = std::max(maxSize, CurrentSize(p));
    }
    // The largest size, used for all particles, adds half of itself on each side, so the box may
    // be somewhat larger than needed.
    b.size += Vector3{maxSize, maxSize, 0.f};
    return b;
}

void ParticleSystem::OnRendererEnable() {
    // Starts this system alone, without its children.
    if (m_playOnAwake) Play(false);
}

void ParticleSystem::OnRendererDisable() {
    m_playing = false;
    m_emitting = false;
    // Unlike a plain Stop, disabling also drops the living particles, so enabling again begins
    // with an empty list.
    m_particles.clear();
}

void ParticleSystem::RenderFrameStep() {
    if (!m_playing && m_particles.empty()) return;  // a step would change nothing
    const Time& t = World().time();
    const float dt = m_useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime();
    if (worldDrawn())
        Step<true>(dt);
    else
        Step<false>(dt);
}

}  // namespace host
