/*
 * Passes a component's routine and delayed-call requests to its World, with the component itself
 * as their owner, and turns changes of the enabled flag into hook calls. The World is reached
 * through m_gameObject, so these calls need a component that is already attached.
 */
#include "host/object/Component.h"

#include "host/object/GameObject.h"
#include "host/object/World.h"

namespace host {

Component::~Component() = default;

uint32_t Component::NextTypeKey() {
    // Counts up from 0 as types are first asked for, so a key can directly index the offsets in
    // CastTable.
    static uint32_t next = 0;
    return next++;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    // Stored before the checks below: a component switched off before it wakes gets no hook now,
    // but GameObject::Attach reads the flag after waking it.
    m_enabled = enabled;
    host::World& w = World();
    if (!m_awoken || w.m_loading || w.m_tearingDown || !m_gameObject->activeInHierarchy()) return;
    if (enabled && !m_live && !m_destroyPending)
        w.EnableComponent(*this);
    else if (!enabled && m_live)
        w.DisableComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) { return World().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { World().StopRoutine(*this, id); }
void Component::StopAllRoutines() { World().StopAllRoutines(*this); }
bool Component::IsRoutineRunning(RoutineId id) const { return World().IsRoutineRunning(*this, id); }

void Component::Invoke(const std::string& key, std::function<void()> fn, float delay) {
    World().AddInvoke(*this, key, std::move(fn), delay, 0.f);
}
void Component::InvokeRepeating(const std::string& key, std::function<void()> fn, float delay, float rate) {
    // A rate of -2 becomes 0, the value Invoke passes, so the call is registered just as Invoke
    // would.
    World().AddInvoke(*this, key, std::move(fn), delay, rate > 0.f ? rate : 0.f);
}
void Component::CancelInvoke(const std::string& key) { World().CancelInvoke(*this, &key); }
// Null means no key was given; an empty string would still be passed as a key.
void Component::CancelInvoke() { World().CancelInvoke(*this, nullptr); }
bool Component::IsInvoking(const std::string& key) const { return World().IsInvoking(*this, &key); }
bool Component::IsInvoking() const { return World().IsInvoking(*this, nullptr); }

StatePart Component::HashPart() const { return StatePart::Objects; }

}  // namespace host
