#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {
class RectTransform;
}

/// Eases a screen's panel in each time the screen is shown: it starts `fromOffset` away
/// from its place and glides there over `duration` seconds of unscaled time (so it moves
/// while the game is paused too), fast first and settling softly.
class ScreenTransition : public host::Component {
public:
    host::RectTransform* target = nullptr;
    host::Vector2 fromOffset{0.f, -90.f};
    float duration = 0.22f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// 0 when shown, 1 once in place.
    float progress() const;
    /// The eased share of the way for a share of the time (cubic, easing out).
    static float Ease(float t);

private:
    void Place(float eased);
    host::Vector2 m_rest{};
    float m_time = 0.f;
    bool m_ready = false;
};
