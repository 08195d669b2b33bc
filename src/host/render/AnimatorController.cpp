#include "host/render/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "host/object/Log.h"
#include "host/render/detail/RenderJson.h"
#include "host/render/SpriteLibrary.h"

namespace host {

int AnimatorController::AddState(State s) {
    if (s.name.empty() || FindState(s.name) >= 0) {
        Log::Error("AnimatorController '" + m_name + "': state name '" + s.name +
                   "' is empty or already used");
        return -1;
    }
    if (!(s.length > 0.f) || !std::isfinite(s.length) || !(s.speed > 0.f) || !std::isfinite(s.speed)) {
        Log::Error("AnimatorController '" + m_name + "': state '" + s.name +
                   "' needs a length and speed above 0");
        return -1;
    }
    m_states.push_back(std::move(s));
    return static_cast<int>(m_states.size()) - 1;
}

bool AnimatorController::AddTransition(Transition t) {
    const int n = static_cast<int>(m_states.size());
    if ((t.from != kAnyState && (t.from < 0 || t.from >= n)) || t.to < 0 || t.to >= n) {
        Log::Error("AnimatorController '" + m_name + "': transition names a state that does not exist");
        return false;
    }
    if (t.trigger.empty() && !t.hasExitTime) {
        Log::Error("AnimatorController '" + m_name + "': a transition needs a trigger or an exit time");
        return false;
    }
    if (!t.trigger.empty()) AddTrigger(t.trigger);
    m_transitions.push_back(std::move(t));
    return true;
}

void AnimatorController::AddTrigger(std::string name) {
    if (!name.empty() && !HasTrigger(name)) m_triggers.push_back(std::move(name));
}

bool AnimatorController::SetEntryState(std::string_view name) {
    int i = FindState(name);
    if (i < 0) return false;
    m_entry = i;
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
constexpr float kBig = 1e6f;

std::unique_ptr<AnimatorController> Reject(RenderJson& r, const std::string& field,
                                           const std::string& problem) {
    r.Fail(field, problem);
    return nullptr;
}

bool ReadState(RenderJson& r, const RenderJson::Json& j, const std::string& path,
               const SpriteLibrary* sprites, AnimatorController::State& s) {
    if (!r.RequireObject(j, path) ||
        !r.OnlyKnown(j, path, {"name", "length", "loop", "speed", "sprite", "events"}))
        return false;
    if (!r.NonEmptyString(j, path, "name", s.name, true)) return false;
    if (!r.Float(j, path, "length", s.length, true, 1e-4f, kBig)) return false;
    if (!r.Bool(j, path, "loop", s.loop)) return false;
    if (!r.Float(j, path, "speed", s.speed, false, 1e-4f, kBig)) return false;
    std::string spriteName;
    if (!r.NonEmptyString(j, path, "sprite", spriteName, false)) return false;
    if (!spriteName.empty()) {
        s.sprite = sprites ? sprites->Find(spriteName) : nullptr;
        if (!s.sprite)
            return r.Fail(RenderJson::Child(path, "sprite"),
                          "no sprite named '" + spriteName + "' is loaded");
    }
    if (j.contains("events")) {
        std::string ep = RenderJson::Child(path, "events");
        const auto& list = j.at("events");
        if (!r.RequireArray(list, ep)) return false;
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = RenderJson::Index(ep, i);
            AnimatorController::StateEvent e;
            if (!r.RequireObject(list[i], p) || !r.OnlyKnown(list[i], p, {"time", "name"})) return false;
            if (!r.Float(list[i], p, "time", e.time, true, 0.f, 1.f)) return false;
            if (!r.NonEmptyString(list[i], p, "name", e.name, true)) return false;
            s.events.push_back(std::move(e));
        }
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    return true;
}

bool ReadTransition(RenderJson& r, const RenderJson::Json& j, const std::string& path,
                    const AnimatorController& c, AnimatorController::Transition& t) {
    if (!r.RequireObject(j, path) ||
        !r.OnlyKnown(j, path, {"from", "anyState", "to", "trigger", "exitTime", "canTransitionToSelf"}))
        return false;
    bool any = false;
    if (!r.Bool(j, path, "anyState", any)) return false;
    if (any == j.contains("from"))
        return r.Fail(RenderJson::Child(path, "from"), any ? "must be left out when anyState is true"
                                                           : "is missing (or set \"anyState\": true)");
    auto stateField = [&](const char* key, int& out) {
        std::string name;
        if (!r.NonEmptyString(j, path, key, name, true)) return false;
        out = c.FindState(name);
        if (out < 0) return r.Fail(RenderJson::Child(path, key), "no state named '" + name + "'");
        return true;
    };
    t.from = AnimatorController::kAnyState;
    if (!any && !stateField("from", t.from)) return false;
    if (!stateField("to", t.to)) return false;
    if (!r.NonEmptyString(j, path, "trigger", t.trigger, false)) return false;
    t.hasExitTime = j.contains("exitTime");
    if (!r.Float(j, path, "exitTime", t.exitTime, false, 0.f, kBig)) return false;
    if (!r.Bool(j, path, "canTransitionToSelf", t.canTransitionToSelf)) return false;
    if (j.contains("canTransitionToSelf") && !any)
        return r.Fail(RenderJson::Child(path, "canTransitionToSelf"), "only applies to anyState transitions");
    if (t.trigger.empty() && !t.hasExitTime) return r.Fail(path, "needs a \"trigger\" or an \"exitTime\"");
    return true;
}
}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& file,
                                                              const std::string& defaultName,
                                                              const SpriteLibrary* sprites) {
    RenderJson r(file);
    RenderJson::Json root;
    if (!r.Parse(text, root)) return nullptr;
    if (!r.RequireObject(root, "") ||
        !r.OnlyKnown(root, "", {"name", "entry", "triggers", "states", "transitions"}))
        return nullptr;
    auto c = std::make_unique<AnimatorController>(defaultName);
    std::string name = defaultName;
    if (!r.NonEmptyString(root, "", "name", name, false)) return nullptr;
    if (name.empty()) return Reject(r, "name", "is missing");
    c->SetName(name);

    if (!root.contains("states")) return Reject(r, "states", "is missing");
    const auto& states = root.at("states");
    if (!r.RequireArray(states, "states")) return nullptr;
    if (states.empty()) return Reject(r, "states", "needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        std::string path = RenderJson::Index("states", i);
        State s;
        if (!ReadState(r, states[i], path, sprites, s)) return nullptr;
        if (c->FindState(s.name) >= 0)
            return Reject(r, RenderJson::Child(path, "name"), "'" + s.name + "' is already used");
        c->AddState(std::move(s));
    }

    std::string entry;
    if (!r.NonEmptyString(root, "", "entry", entry, false)) return nullptr;
    if (!entry.empty() && !c->SetEntryState(entry))
        return Reject(r, "entry", "no state named '" + entry + "'");

    if (root.contains("triggers")) {
        const auto& list = root.at("triggers");
        if (!r.RequireArray(list, "triggers")) return nullptr;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string() || list[i].get<std::string>().empty())
                return Reject(r, RenderJson::Index("triggers", i), "must be a non-empty text");
            c->AddTrigger(list[i].get<std::string>());
        }
    }

    if (root.contains("transitions")) {
        const auto& list = root.at("transitions");
        if (!r.RequireArray(list, "transitions")) return nullptr;
        for (size_t i = 0; i < list.size(); ++i) {
            Transition t;
            if (!ReadTransition(r, list[i], RenderJson::Index("transitions", i), *c, t)) return nullptr;
            c->AddTransition(std::move(t));
        }
    }
    return c;
}

}  // namespace host
