#include "host/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/object/Log.h"
#include "host/render/SpriteRenderer.h"
#include "host/object/World.h"

namespace host {

namespace {
// A huge frame (a long pause in real-time mode) must not fire an event thousands of times.
constexpr int kMaxLapsPerUpdate = 64;
}  // namespace

const AnimatorController::State* Animator::state() const {
    if (!m_controller || m_state < 0 || m_state >= static_cast<int>(m_controller->states().size()))
        return nullptr;
    return &m_controller->states()[static_cast<size_t>(m_state)];
}

// Counts laps, not seconds. AddState refuses lengths that are not above 0, so the division is
// sound.
float Animator::normalizedTime() const {
    const auto* s = state();
    return s ? m_time / s->length : 0.f;
}

void Animator::SetController(const AnimatorController* c) {
    m_controller = c;
    // Room for every trigger it declares, so setting one never grows the list.
    if (c) m_triggers.reserve(c->triggers().size());
    Rebind();
}

void Animator::Rebind() {
    m_triggers.clear();
    m_quietKnown = false;
    m_state = -1;
    if (m_controller && !m_controller->states().empty()) Enter(m_controller->entryState(), 0.f);
}

void Animator::Awake() {
    // SetController has already entered a state unless its controller was empty then, so a state
    // chosen before Awake is kept.
    if (m_controller && m_state < 0) Rebind();
}

void Animator::Enter(int index, float seconds) {
    m_state = index;
    m_time = std::max(0.f, seconds);
    m_fresh = true;
    m_stopped = false;
    m_quietKnown = false;
    ++m_entrySerial;
    const auto* s = state();
    if (s && s->sprite) {
        if (auto* sr = GetComponent<SpriteRenderer>()) sr->SetSprite(s->sprite);
        if (auto* img = GetComponent<Image>()) img->SetSprite(s->sprite);
    }
}

void Animator::Play(std::string_view name, float normalizedTime) {
    if (!m_controller) {
        Log::Warning("Animator on '" + gameObject().name() + "': no controller to play '" +
                     std::string(name) + "'");
        return;
    }
    int index = m_controller->FindState(name);
    if (index < 0) {
        Log::Warning("Animator on '" + gameObject().name() + "': controller '" + m_controller->name() +
                     "' has no state '" + std::string(name) + "'");
        return;
    }
    // This test must precede the isfinite check, since kKeepTime is itself infinite. A state
    // already playing only has its clock released: it is not entered again.
    if (normalizedTime == kKeepTime) {
        if (index == m_state) {
            m_stopped = false;
            return;
        }
        normalizedTime = 0.f;
    }
    if (!std::isfinite(normalizedTime)) normalizedTime = 0.f;
    Enter(index, normalizedTime * m_controller->states()[static_cast<size_t>(index)].length);
}

void Animator::SetTrigger(std::string_view name) {
    if (!m_controller || !m_controller->HasTrigger(name)) {
        Log::Warning("Animator on '" + gameObject().name() + "': no trigger '" + std::string(name) + "'");
        return;
    }
    if (IsTriggerSet(name)) return;
    m_triggers.emplace_back(name);
    m_quietKnown = false;
}

void Animator::ResetTrigger(std::string_view name) {
    const auto kept = std::remove(m_triggers.begin(), m_triggers.end(), name);
    if (kept == m_triggers.end()) return;
    m_triggers.erase(kept, m_triggers.end());
    m_quietKnown = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(m_triggers.begin(), m_triggers.end(), name) != m_triggers.end();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const auto* s = state();
    if (layer != 0 || !s) return {};
    // The reported length is in seconds at the state's own speed: 2 s at speed 2 gives 1. The
    // Animator's speed is left out.
    return {s->name, normalizedTime(), s->length / s->speed, s->loop};
}

std::string Animator::currentStateName() const {
    const auto* s = state();
    return s ? s->name : std::string();
}

void Animator::Update() {
    const Time& t = World().time();
    Advance(m_updateMode == UpdateMode::UnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void Animator::Advance(float dt) {
    const auto* s = state();
    if (!s) return;
    if (!m_stopped && std::isfinite(dt) && dt > 0.f) {
        float from = normalizedTime();
        bool inclusive = m_fresh;
        m_time += dt * m_speed * s->speed;
        m_fresh = false;
        if (!s->events.empty()) {
            uint64_t serial = m_entrySerial;
            FireEvents(from, normalizedTime(), inclusive);
            if (serial != m_entrySerial) return;  // a handler changed the state
        }
    }
    // Checked here first, where the state is at hand (TakeTransition checks it too). A
    // handler that changed the triggers or the controller has made the kept time unknown.
    if (m_quietKnown && m_quietRevision == m_controller->revision() && m_time / s->length < m_quietUntil)
        return;
    TakeTransition();
}

void Animator::FireEvents(float from, float to, bool inclusive) {
    const auto* s = state();
    if (!s || s->events.empty()) return;
    struct Due {
        float at;
        const std::string* name;
    };
    std::vector<Due> due;
    for (const auto& e : s->events) {
        if (!s->loop) {
            if ((inclusive ? e.time >= from : e.time > from) && e.time <= to)
                due.push_back({e.time, &e.name});
            continue;
        }
        // k is the first lap whose event lies after `from`, or at it when inclusive. For an event
        // at 0.25 and a step from 0.9 to 1.3, floor(0.65) + 1 gives 1, so it fires at 1.25; lap 2
        // is past the end.
        float k = inclusive ? std::ceil(from - e.time) : std::floor(from - e.time) + 1.f;
        for (int laps = 0; k + e.time <= to && laps < kMaxLapsPerUpdate; ++laps, k += 1.f)
            due.push_back({k + e.time, &e.name});
    }
    // Laps were collected event by event, so they need sorting into playing order. Events due at
    // the same time keep their order in the state.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    const uint64_t serial = m_entrySerial;
    const AnimatorController* controller = m_controller;
    for (const Due& d : due) {
        std::string name = *d.name;  // a handler may swap the controller
        onAnimationEvent.Raise(name);
        // The controller is compared too, because switching to a null or empty one enters no state
        // and leaves the serial unchanged.
        if (serial != m_entrySerial || controller != m_controller) return;
    }
}

float Animator::QuietUntil() const {
    // The transitions the loop below would look at, less those waiting for a trigger not set.
    float until = std::numeric_limits<float>::infinity();
    for (const auto& tr : m_controller->transitions()) {
        const bool any = tr.from == AnimatorController::kAnyState;
        if (!any && tr.from != m_state) continue;
        if (any && !tr.canTransitionToSelf && tr.to == m_state) continue;
        if (!tr.trigger.empty() && !IsTriggerSet(tr.trigger)) continue;
        // No exit time (or one that no time is below) fires at once.
        if (!tr.hasExitTime || std::isnan(tr.exitTime)) return -std::numeric_limits<float>::infinity();
        until = std::min(until, tr.exitTime);
    }
    return until;
}

void Animator::TakeTransition() {
    const auto* s = state();
    if (!s) return;
    const float t = normalizedTime();
    // Most frames nothing can fire: no trigger a transition from here waits for is set and
    // no exit time is reached.
    if (!m_quietKnown || m_quietRevision != m_controller->revision()) {
        m_quietUntil = QuietUntil();
        m_quietRevision = m_controller->revision();
        m_quietKnown = true;
    }
    if (t < m_quietUntil) return;
    const auto& list = m_controller->transitions();
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& tr : list) {
            const bool any = tr.from == AnimatorController::kAnyState;
            if (pass == 0 ? !any : tr.from != m_state) continue;
            if (any && !tr.canTransitionToSelf && tr.to == m_state) continue;
            if (tr.hasExitTime && t < tr.exitTime) continue;
            if (!tr.trigger.empty() && !IsTriggerSet(tr.trigger)) continue;
            if (!tr.trigger.empty()) ResetTrigger(tr.trigger);
            // Time past the exit point carries into the next state so a chain keeps its pace.
            float carry = tr.hasExitTime ? (t - tr.exitTime) * s->length : 0.f;
            Enter(tr.to, carry);
            return;
        }
    }
}

}  // namespace host
