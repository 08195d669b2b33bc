/*
 * Drives chains of nested coroutines, one frame at a time. Begin runs a root to its first wait,
 * and the awaiters store what they wait for in the promise through BeginWait. Awaiting a Routine
 * links child and parent, so Step can walk down to the innermost coroutine, test its wait with
 * Ready, resume it, and then climb back through the parents it unblocks.
 */
#include "host/object/Routine.h"

#include <exception>
#include <string>

#include "host/object/Log.h"
#include "host/object/World.h"

namespace host {

void Routine::promise_type::unhandled_exception() {
    // Game code must not throw; a routine that does ends here with one log line.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

namespace detail {
void BeginWait(Routine::promise_type& p, Routine::WaitKind kind, double until) {
    p.kind = kind;
    p.until = until;
    p.waitFrame = p.world ? p.world->time().frameCount() : 0;
}
}  // namespace detail

namespace {
bool Ready(const Routine::promise_type& p, const World& world) {
    // Even a wait of zero seconds lasts until a later frame, because BeginWait stamped the current
    // one.
    if (world.time().frameCount() <= p.waitFrame) return false;
    switch (p.kind) {
        // The small slack keeps rounding in the summed clock from costing an extra frame.
        case Routine::WaitKind::Seconds: return world.time().timeAsDouble() + 1e-9 >= p.until;
        case Routine::WaitKind::SecondsRealtime: return world.time().unscaledTimeAsDouble() + 1e-9 >= p.until;
        case Routine::WaitKind::Until: return !p.predicate || p.predicate();
        case Routine::WaitKind::Child: return false;
        default: return true;
    }
}
}  // namespace

bool Routine::await_suspend(Handle parent) {
    Handle child = m_handle;
    // Set before resuming, since the child's own waits read the clock through it.
    child.promise().world = parent.promise().world;
    child.promise().parent = parent;
    child.resume();
    // A child that finished without waiting is never linked; returning false lets the parent
    // continue at once.
    if (child.done()) return false;
    parent.promise().child = child;
    detail::BeginWait(parent.promise(), WaitKind::Child, 0.0);
    return true;
}

void Routine::Begin(Handle root, World& world) {
    root.promise().world = &world;
    root.resume();
}

bool Routine::Step(Handle root, const World& world) {
    if (!root || root.done()) return false;
    Handle h = root;
    while (h.promise().child) h = h.promise().child;
    if (!Ready(h.promise(), world)) return true;
    h.promise().kind = WaitKind::None;
    // Cleared before resuming, because the resumed code may store a new predicate.
    h.promise().predicate = nullptr;
    h.resume();
    while (h.done() && h != root) {
        Handle p = h.promise().parent;
        // Unlinked before the parent resumes, as it may destroy this child or await another.
        p.promise().child = {};
        p.promise().kind = WaitKind::None;
        p.resume();
        h = p;
    }
    return !root.done();
}

void WaitSeconds::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    detail::BeginWait(p, Routine::WaitKind::Seconds, (p.world ? p.world->time().timeAsDouble() : 0.0) + seconds);
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    detail::BeginWait(p, Routine::WaitKind::SecondsRealtime,
                      (p.world ? p.world->time().unscaledTimeAsDouble() : 0.0) + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    detail::BeginWait(p, Routine::WaitKind::Until, 0.0);
    p.predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    detail::BeginWait(p, Routine::WaitKind::Until, 0.0);
    p.predicate = [pred = std::move(predicate)] { return !pred(); };
}

void NextFrame::await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), Routine::WaitKind::NextFrame, 0.0); }

}  // namespace host
