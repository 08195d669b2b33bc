#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Sprite;
class SpriteLibrary;

/// A small animation state machine: named states with a length in seconds, moved
/// between by transitions that wait for a named trigger and/or for the state to reach
/// an exit time. Transitions from "any state" are checked before the current state's
/// own. A state may show a sprite while it plays and fire named events at given points.
/// Controllers are content (content/Animators/<name>.json) shared by many Animators.
class AnimatorController {
public:
    static constexpr int kAnyState = -1;

    struct StateEvent {
        float time = 0.f;  // normalized, within one lap (0..1)
        std::string name;
    };
    struct State {
        std::string name;
        float length = 1.f;  // seconds of one lap at speed 1
        bool loop = false;
        float speed = 1.f;
        const Sprite* sprite = nullptr;  // shown on the object while the state plays
        std::vector<StateEvent> events;
    };
    struct Transition {
        int from = kAnyState;  // state index, or kAnyState
        int to = 0;
        std::string trigger;  // empty: no trigger needed
        bool hasExitTime = false;
        float exitTime = 1.f;             // normalized time of the source state
        bool canTransitionToSelf = true;  // any-state transitions only
    };

    AnimatorController() = default;
    explicit AnimatorController(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }

    /// Adds a state and returns its index. Refused (-1, one log line) for an empty or
    /// taken name, or a length or speed that is not above 0.
    int AddState(State s);
    /// Refused (false, one log line) when a state index is out of range, or when it needs
    /// neither a trigger nor an exit time (it would fire on every update).
    bool AddTransition(Transition t);
    /// Declares a trigger name that Animator::SetTrigger accepts (transition triggers
    /// are declared by AddTransition).
    void AddTrigger(std::string name);
    /// The state the machine starts in; refused (false) for an unknown name.
    bool SetEntryState(std::string_view name);

    const std::vector<State>& states() const { return m_states; }
    const std::vector<Transition>& transitions() const { return m_transitions; }
    int entryState() const { return m_entry; }
    /// Index of the named state, or -1.
    int FindState(std::string_view name) const;
    bool HasTrigger(std::string_view name) const;
    const std::vector<std::string>& triggers() const { return m_triggers; }
    /// A number that differs after every change of the states, transitions, triggers or
    /// entry state (unique among all controllers): what an Animator worked out from the
    /// controller still holds while it reads the same.
    uint64_t revision() const { return m_revision; }

    /// Reads one controller from its JSON text. Sprite names are looked up in `sprites`
    /// (may be null when no state names a sprite). On an authoring error logs one line
    /// naming the file and field and returns nullptr. `defaultName` is used when the
    /// text has no "name".
    static std::unique_ptr<AnimatorController> Parse(std::string_view text, const std::string& file,
                                                     const std::string& defaultName,
                                                     const SpriteLibrary* sprites);

private:
    std::string m_name;
    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
    std::vector<std::string> m_triggers;
    int m_entry = 0;
    uint64_t m_revision = 0;
    static inline uint64_t s_revisions = 0;
    void Changed() { m_revision = ++s_revisions; }
};

}  // namespace host
