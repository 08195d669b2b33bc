/*
 * Builds the graph of states, triggers and transitions that an Animator plays, either call by call
 * or from list text. States are only appended and are referred to by index, so the Add methods
 * check each entry before storing it, and each successful edit ends in Changed(). Parse first
 * reads the text into plain entry structs, then resolves names in a fixed order: states, entry
 * state, triggers, transitions. The first problem is reported with its path in the file and the
 * half-built controller is dropped.
 */
#include "host/render/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/object/Log.h"
#include "host/render/SpriteLibrary.h"
#include "host/render/detail/ListText.h"

namespace host {

// Returns the new state's index, which transitions store, or -1 when refused. Names must be unique
// because FindState returns the first match.
int AnimatorController::AddState(State s) {
    if (s.name.empty() || FindState(s.name) >= 0) {
        Log::Error("AnimatorController '" + m_name + "': state name '" + s.name +
                   "' is empty or already used");
        return -1;
    }
    // Animator divides by both length and speed, so zero must not get in. Writing the test as !(x
    // > 0) also catches NaN, for which every comparison is false.
    if (!(s.length > 0.f) || !std::isfinite(s.length) || !(s.speed > 0.f) || !std::isfinite(s.speed)) {
        Log::Error("AnimatorController '" + m_name + "': state '" + s.name +
                   "' needs a length and speed above 0");
        return -1;
    }
    m_states.push_back(std::move(s));
    Changed();
    return static_cast<int>(m_states.size()) - 1;
}

bool AnimatorController::AddTransition(Transition t) {
    const int n = static_cast<int>(m_states.size());
    // kAnyState is a marker and not an index, so it is let through before the range check. Both
    // ends must already have been added: with two states, only 0 and 1 are valid.
    if ((t.from != kAnyState && (t.from < 0 || t.from >= n)) || t.to < 0 || t.to >= n) {
        Log::Error("AnimatorController '" + m_name + "': transition names a state that does not exist");
        return false;
    }
    // With neither condition, Animator would find the transition ready on every update. When both
    // are given, both must hold.
    if (t.trigger.empty() && !t.hasExitTime) {
        Log::Error("AnimatorController '" + m_name + "': a transition needs a trigger or an exit time");
        return false;
    }
    // Declares the trigger, since Animator::SetTrigger refuses names the controller does not know.
    // It must come before `t` is moved from below.
    if (!t.trigger.empty()) AddTrigger(t.trigger);
    m_transitions.push_back(std::move(t));
    Changed();
    return true;
}

// Empty and repeated names are ignored silently, so several transitions can share one trigger.
void AnimatorController::AddTrigger(std::string name) {
    if (name.empty() || HasTrigger(name)) return;
    m_triggers.push_back(std::move(name));
    Changed();
}

// An unknown name returns false and keeps the present entry state.
bool AnimatorController::SetEntryState(std::string_view name) {
    int i = FindState(name);
    if (i < 0) return false;
    m_entry = i;
    Changed();
    return true;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::HasTrigger(std::string_view name) const {
    return std::find(m_triggers.begin(), m_triggers.end(), name) != m_triggers.end();
}

namespace {
constexpr double kBig = 1e6;

using ListReader = FieldReader<ReadMode::List>;

// An animator file as written; state and sprite names are looked up once it has read.
struct EventEntry {
    // A fraction of the state's length, not seconds: in a state of length 2 at speed 1, an event
    // at 0.25 fires after half a second.
    float time = 0.f;
    std::string name;
    static constexpr FieldRange kFieldRanges[] = {{"time", 0.0, 1.0}};
    template <class V>
    void Fields(V& v) {
        v("time", time, kFieldRequired);
        v("name", name, kFieldRequired | kFieldNonEmpty);
    }
};

// The sprite stays a name here; MakeState turns it into the pointer the state holds.
struct StateEntry {
    AnimatorController::State state;
    std::string sprite;
    std::vector<EventEntry> events;
    static constexpr FieldRange kFieldRanges[] = {{"length", 1e-4, kBig}, {"speed", 1e-4, kBig}};
    template <class V>
    void Fields(V& v) {
        v("name", state.name, kFieldRequired | kFieldNonEmpty);
        v("length", state.length, kFieldRequired);
        v("loop", state.loop);
        v("speed", state.speed);
        v("sprite", sprite, kFieldNonEmpty);
        v("events", events);
    }
};

struct TransitionEntry {
    bool anyState = false;
    // Optional, so that a key left out can be told from one that was written; MakeTransition needs
    // the difference for its checks.
    std::optional<std::string> from;
    std::string to;
    std::string trigger;
    std::optional<float> exitTime;
    std::optional<bool> canTransitionToSelf;
    static constexpr FieldRange kFieldRanges[] = {{"exitTime", 0.0, kBig}};
    template <class V>
    void Fields(V& v) {
        v("anyState", anyState);
        v("from", from, kFieldNonEmpty);
        v("to", to, kFieldRequired | kFieldNonEmpty);
        v("trigger", trigger, kFieldNonEmpty);
        v("exitTime", exitTime);
        v("canTransitionToSelf", canTransitionToSelf);
    }
};

struct AnimatorFile {
    std::string name;
    std::vector<StateEntry> states;
    std::string entry;
    std::vector<std::string> triggers;
    std::vector<TransitionEntry> transitions;
    template <class V>
    void Fields(V& v) {
        v("name", name, kFieldNonEmpty);
        v("states", states, kFieldRequired);
        v("entry", entry, kFieldNonEmpty);
        v("triggers", triggers, kFieldNonEmpty);
        v("transitions", transitions);
    }
};

// Reports and gives null in one expression, so Parse can leave with a single return.
std::unique_ptr<AnimatorController> Reject(ListReader& r, const std::string& field,
                                           const std::string& problem) {
    r.Problem(field, problem);
    return nullptr;
}

// Moves the strings out of `e`, so each entry can be converted only once.
bool MakeState(ListReader& r, StateEntry& e, const std::string& path, const SpriteLibrary* sprites,
               AnimatorController::State& s) {
    s = std::move(e.state);
    if (!e.sprite.empty()) {
        // With no library at all, a named sprite counts as not found and the file is refused,
        // rather than loading a state without its picture.
        s.sprite = sprites ? sprites->Find(e.sprite) : nullptr;
        if (!s.sprite)
            return r.Problem(ListReader::Child(path, "sprite"),
                             "no sprite named '" + e.sprite + "' is loaded");
    }
    for (EventEntry& ev : e.events) s.events.push_back({ev.time, std::move(ev.name)});
    // Stable, so events written with the same time keep their file order.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return true;
}

bool MakeTransition(ListReader& r, TransitionEntry& e, const std::string& path, const AnimatorController& c,
                    AnimatorController::Transition& t) {
    const bool any = e.anyState;
    // Exactly one of the two must be given. Equal values mean both (true and true) or neither
    // (false and false), and each case gets its own message.
    if (any == e.from.has_value())
        return r.Problem(ListReader::Child(path, "from"), any ? "must be left out when anyState is true"
                                                              : "is missing (or set \"anyState\": true)");
    // Looks up one end of the transition and reports a missing state under the key that named it.
    auto state = [&](const char* key, const std::string& name, int& out) {
        out = c.FindState(name);
        if (out < 0) return r.Problem(ListReader::Child(path, key), "no state named '" + name + "'");
        return true;
    };
    t.from = AnimatorController::kAnyState;
    if (!any && !state("from", *e.from, t.from)) return false;
    if (!state("to", e.to, t.to)) return false;
    t.trigger = std::move(e.trigger);
    t.hasExitTime = e.exitTime.has_value();
    // Keys left out keep the defaults of Transition itself.
    t.exitTime = e.exitTime.value_or(t.exitTime);
    t.canTransitionToSelf = e.canTransitionToSelf.value_or(t.canTransitionToSelf);
    // Tests whether the key was written, not its value, so even an explicit false is refused on an
    // ordinary transition.
    if (e.canTransitionToSelf && !any)
        return r.Problem(ListReader::Child(path, "canTransitionToSelf"),
                         "only applies to anyState transitions");
    // The same rule as in AddTransition, checked here so the message carries the position in the
    // file.
    if (t.trigger.empty() && !t.hasExitTime) return r.Problem(path, "needs a \"trigger\" or an \"exitTime\"");
    return true;
}
}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& file,
                                                              const std::string& defaultName,
                                                              const SpriteLibrary* sprites) {
    ListReader r(file);
    ListReader::Json root;
    if (!ParseListText(text, r, root)) return nullptr;
    AnimatorFile f;
    // Set before reading, so that a name in the file takes its place.
    f.name = defaultName;
    if (!r.Read(root, f)) return nullptr;
    if (f.name.empty()) return Reject(r, "name", "is missing");
    auto c = std::make_unique<AnimatorController>(f.name);
    if (f.states.empty()) return Reject(r, "states", "needs at least one state");
    for (size_t i = 0; i < f.states.size(); ++i) {
        std::string path = ListReader::Index("states", i);
        State s;
        if (!MakeState(r, f.states[i], path, sprites, s)) return nullptr;
        // Checked before AddState, whose -1 is not looked at here; the earlier check also gives
        // the path of the second use.
        if (c->FindState(s.name) >= 0)
            return Reject(r, ListReader::Child(path, "name"), "'" + s.name + "' is already used");
        c->AddState(std::move(s));
    }
    if (!f.entry.empty() && !c->SetEntryState(f.entry))
        return Reject(r, "entry", "no state named '" + f.entry + "'");
    for (std::string& trigger : f.triggers) c->AddTrigger(std::move(trigger));
    // Runs after all states are in, so a transition may name any of them, whatever their order in
    // the file.
    for (size_t i = 0; i < f.transitions.size(); ++i) {
        Transition t;
        if (!MakeTransition(r, f.transitions[i], ListReader::Index("transitions", i), *c, t)) return nullptr;
        c->AddTransition(std::move(t));
    }
    return c;
}

}  // namespace host
