#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "host/object/BlockRecycler.h"

namespace host {

class World;

/// A timed routine: a C++20 coroutine owned by a component and resumed once per frame
/// by the World's routine pass. Awaiting another Routine runs it as a sub-routine.
class Routine {
public:
    enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, Child };

    struct promise_type {
        World* world = nullptr;
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        long waitFrame = 0;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        HOST_RECYCLED_STORAGE  // a routine's frame: many routines are short and started often

            Routine
            get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    Handle handle() const { return m_handle; }

    // Awaiting a Routine from inside another one: the child starts at once and the
    // parent continues when it finishes.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    /// Resumes the innermost waiting frame if its wait is over. Returns false once finished.
    static bool Step(Handle root, const World& world);
    /// Runs a fresh routine synchronously to its first wait.
    static void Begin(Handle root, World& world);

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

namespace detail {
void BeginWait(Routine::promise_type& p, Routine::WaitKind kind, double until);
}

/// Waits `seconds` of scaled game time (stands still while the time scale is 0).
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Waits `seconds` of unscaled (real) time.
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Waits until the predicate is true, polled once per frame from the next frame on.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Waits while the predicate is true.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Resumes on the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

using RoutineId = uint64_t;

}  // namespace host
