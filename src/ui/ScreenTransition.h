#pragma once

#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace host

class LeavingScreens;

/// Eases a screen's panel in each time the screen is shown and out each time it is
/// hidden, on unscaled time (so it moves while the game is paused too).
///
/// In: the panel starts `fromOffset` away from its place and glides there over `duration`
/// seconds, fast first and settling softly.
/// Out: whoever hides the screen just deactivates it, as before, so the moment it is
/// hidden it is logically gone (no touches, no clicks, its components disabled). The
/// canvas then keeps drawing its look while the panel slides back towards `fromOffset`
/// and the whole screen fades, over `outDuration` seconds (`LeavingScreens`, on an
/// active object above the screen, runs this; without one, or with `outDuration` 0, the
/// screen vanishes at once). Shown again meanwhile, the panel glides back in from where
/// it has got to.
class ScreenTransition : public host::Component {
public:
    host::RectTransform* target = nullptr;
    host::Vector2 fromOffset{0.f, -90.f};
    float duration = 0.22f;
    float outDuration = 0.18f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    /// 0 when shown, 1 once in place.
    float progress() const;
    /// The share of `fromOffset` the panel is away from its place (1 at the start of the
    /// way in, 0 at rest).
    float away() const { return m_away; }
    /// Hidden, and its look still easing out.
    bool leaving() const { return m_exits != nullptr; }
    /// The eased share of the way for a share of the time (cubic, easing out).
    static float Ease(float t);

private:
    friend class LeavingScreens;
    /// One frame of the way out; returns the screen's opacity (0 once gone).
    float StepOut(float dt);
    void Place(float away);

    host::Vector2 m_rest{};
    float m_time = 0.f;
    float m_away = 1.f;
    float m_outTime = 0.f;
    float m_outFrom = 0.f;  // `away` when the screen was hidden
    LeavingScreens* m_exits = nullptr;
    bool m_ready = false;
};

/// Runs the way out of the screens hidden under it: keeps each one's look on the canvas,
/// steps it on unscaled time and forgets it once it has faded. Lives on the canvas's
/// object.
class LeavingScreens : public host::Component {
public:
    /// Starts with room for eight leaving screens (the scene has seven that ease out), so that
    /// hiding screens (a run's start hides the menu) does not grow its lists.
    LeavingScreens();
    void Update() override;
    void OnDestroy() override;

    /// The screens whose look is still on the way out.
    size_t count() const { return m_leaving.size(); }

private:
    friend class ScreenTransition;
    struct Leaving {
        ScreenTransition* transition;
        const host::GameObject* hidden;
    };
    void Add(ScreenTransition& t, const host::GameObject& hidden);
    void Remove(ScreenTransition& t);
    host::Canvas* canvas() const;
    static constexpr size_t kReserved = 8;
    std::vector<Leaving> m_leaving;
    std::vector<Leaving> m_step;
};
