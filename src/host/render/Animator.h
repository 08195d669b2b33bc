#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/AnimatorController.h"
#include "host/object/Component.h"
#include "host/object/Event.h"

namespace host {

/// The state an Animator is in, as seen on its only layer (layer 0).
struct AnimatorStateInfo {
    std::string name;
    /// Time in the state / its length (speed applied). It keeps counting past 1: a
    /// looping state shows finished laps in the integer part, a one-shot state holds its
    /// last pose while the value grows.
    float normalizedTime = 0.f;
    float length = 0.f;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

/// Plays an AnimatorController on its object. Advanced in Update by the frame time
/// (game time, or real time in UnscaledTime mode) times `speed`; a disabled Animator
/// is frozen where it is. Each update moves the clock, fires the state's events that
/// were passed, then takes at most one transition (any-state ones first, in order).
/// A trigger stays set until a transition uses it or it is reset. Entering a state that
/// names a sprite shows that sprite on the object's SpriteRenderer and Image.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    /// Play's default: restart only when the state is not already playing.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    /// Raised with an event's name when the clock passes it (on every lap of a loop).
    Event<std::string> onAnimationEvent;

    const AnimatorController* controller() const { return m_controller; }
    /// Switches controller: back to its entry state at time 0, triggers cleared.
    void SetController(const AnimatorController* c);

    /// Jumps to a state at `normalizedTime`; with kKeepTime, a state already playing
    /// goes on as it is and another starts from 0. Unknown names log one line.
    void Play(std::string_view state, float normalizedTime = kKeepTime);
    /// Unknown trigger names log one line and are not set.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    /// Back to the entry state at time 0, triggers cleared.
    void Rebind();
    /// Holds the clock still (transitions still run) until the next Play or transition.
    void StopPlayback() { m_stopped = true; }
    bool playbackStopped() const { return m_stopped; }

    /// The current state on `layer`; only layer 0 exists (others give an empty info).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// Name of the current state ("" without a controller).
    std::string currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }

    float speed() const { return m_speed; }
    /// Negative speeds are taken as 0 (the clock never runs backwards).
    void SetSpeed(float s) { m_speed = s > 0.f ? s : 0.f; }
    UpdateMode updateMode() const { return m_updateMode; }
    void SetUpdateMode(UpdateMode m) { m_updateMode = m; }

    void Awake() override;
    void Update() override;

private:
    const AnimatorController::State* state() const;
    float normalizedTime() const;
    void Enter(int index, float seconds);
    void Advance(float dt);
    void FireEvents(float from, float to, bool inclusive);
    void TakeTransition();
    // The normalized time below which none of the current state's transitions can fire
    // with the triggers set now (-inf: one can fire at once).
    float QuietUntil() const;

    const AnimatorController* m_controller = nullptr;
    int m_state = -1;
    float m_time = 0.f;   // seconds in the state, state speed applied
    bool m_fresh = true;  // no update since the state was entered
    bool m_stopped = false;
    float m_speed = 1.f;
    UpdateMode m_updateMode = UpdateMode::Normal;
    std::vector<std::string> m_triggers;
    uint64_t m_entrySerial = 0;  // bumps on every state entry
    // QuietUntil() as last worked out, for the state, the triggers and the controller's
    // revision then; forgotten on every state entry and trigger change.
    bool m_quietKnown = false;
    float m_quietUntil = 0.f;
    uint64_t m_quietRevision = 0;
};

}  // namespace host
