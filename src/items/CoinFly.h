#pragma once

#include <cstdint>
#include <functional>

#include "host/object/Component.h"
#include "host/object/Random.h"
#include "host/object/Vector.h"

namespace host {
class SpriteRenderer;
}

/// A coin's flight across the screen: a curve that swings away from its goal and comes
/// back to it, fading in and out, keeping its screen size while the camera zooms.
class CoinFly : public host::Component {
public:
    enum class State : int32_t { INACTIVE = 0, FLYING = 1 };

    bool isCurve = true;
    /// Random offsets of the curve's control point, screen pixels (min, max).
    host::Vector2 randomRangeValueX{-120.f, 120.f};
    host::Vector2 randomRangeValueY{-160.f, 0.f};
    host::SpriteRenderer* sprite = nullptr;

    void Init();
    void StartFly(host::Vector3 startPos, host::Vector3 desPos, float duration,
                  std::function<void()> actionDone);
    void SetControlPoint();
    void FlyDone();
    host::Vector3 CurveFly(float p) const { return SimpleBezier(p); }
    host::Vector3 StraightFly(float p) const;
    host::Vector3 SimpleBezier(float t) const;
    /// The look's alpha at flight fraction p, or a negative value where it is left as it is.
    static float AlphaAt(float p);
    State CurrentState() const { return currentState; }
    host::Vector3 ControlPoint() const { return controlStartPoint; }
    void Update() override;

private:
    State currentState = State::INACTIVE;
    host::Vector3 startPoint{}, controlStartPoint{}, endPoint{};
    host::Vector3 defaultScale{1.f, 1.f, 1.f};
    bool m_hasDefaultScale = false;
    float currentTime = 0.f;
    float durationTime = 0.f;
    std::function<void()> m_action_done;
    /// A look's own source: the curve's wobble never moves the game's random sequence.
    host::Random m_random{0xC0F1u};
};
