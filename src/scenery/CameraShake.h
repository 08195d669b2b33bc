#pragma once

#include "host/object/Component.h"
#include "host/object/Random.h"
#include "host/object/Vector.h"

namespace host {
class StepInterpolator;
}

/// Shakes the view when a wall shows up: small random tilts about x and y, strongest at
/// the start (2 degrees) and dying away as e^-t over about 5.7 seconds. It never moves the
/// camera, and with `drawnView` set it tilts only the drawn view, so the finger's world
/// points and every edge query keep the level camera. Its randomness is its own: a shake
/// changes no run.
class CameraShake : public host::Component {
public:
    static constexpr float kStartAmount = 2.f;
    static constexpr float kStartDuration = 3.f;

    bool debugMode = false;
    float shakeAmount = kStartAmount;
    float shakeDuration = kStartDuration;
    float shakePercentage = 0.f;
    float startAmount = 0.f;
    float startDuration = 0.f;
    bool smooth = false;
    float smoothAmount = 5.f;
    /// The drawn view to tilt; without it the object's own local rotation is tilted.
    host::StepInterpolator* drawnView = nullptr;

    void Start() override;

    /// Starts a shake at full strength (a shake running starts again from the top).
    void ShakeCamera();
    /// Ends any shake at once and levels the view.
    void StopShakeCamera();
    bool IsRunning() const { return isRunning; }
    /// The tilt now shown.
    host::Quaternion Tilt() const;

private:
    host::Routine Shake();
    void SetTilt(host::Quaternion q);

    bool isRunning = false;
    host::RoutineId m_routine = 0;
    host::Random m_random{0x5a4b3c2du};
};
