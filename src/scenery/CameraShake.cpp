/*
 * Turns the shake events into a routine that writes a random tilt each frame and levels the view
 * when it ends. ShakeCamera and StopShakeCamera both cancel the routine held in m_routine first,
 * so a new shake replaces the old one. The tilt goes through Tilt and SetTilt, which pick the
 * drawn view or this object's transform.
 */
#include "scenery/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "core/GameEvents.h"
#include "host/object/Log.h"
#include "host/object/Routine.h"
#include "host/object/Transform.h"
#include "host/object/World.h"
#include "host/render/StepInterpolator.h"

namespace {
// Normalised blend of two rotations along the shorter way round.
host::Quaternion Nlerp(host::Quaternion a, host::Quaternion b, float t) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so b can change sign freely.
    if (dot < 0.f) b = {-b.x, -b.y, -b.z, -b.w};
    host::Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                       a.w + (b.w - a.w) * t};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 0.f ? host::Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}
}  // namespace

void CameraShake::Start() {
    GameEvents::SHAKE_CAMERA.Subscribe(this, &CameraShake::ShakeCamera);
    GameEvents::STOP_SHAKE_CAMERA.Subscribe(this, &CameraShake::StopShakeCamera);
    if (debugMode) {
        host::Log::Info("Debug Shaker");
        ShakeCamera();
    }
}

host::Quaternion CameraShake::Tilt() const {
    return drawnView ? drawnView->drawnTilt : transform().localRotation();
}

void CameraShake::SetTilt(host::Quaternion q) {
    if (drawnView)
        drawnView->drawnTilt = q;
    else
        transform().SetLocalRotation(q);
}

void CameraShake::ShakeCamera() {
    if (m_routine) StopRoutine(m_routine);
    m_routine = 0;
    isRunning = false;
    shakeAmount = startAmount = kStartAmount;
    shakeDuration = startDuration = kStartDuration;
    m_routine = StartRoutine(Shake());
}

void CameraShake::StopShakeCamera() {
    if (m_routine) StopRoutine(m_routine);
    m_routine = 0;
    SetTilt({});
    isRunning = false;
}

host::Routine CameraShake::Shake() {
    isRunning = true;
    while (shakeDuration > 0.01f) {
        const float dt = World().time().deltaTime();
        const host::Vector3 r = m_random.insideUnitSphere() * shakeAmount;
        shakePercentage = shakeDuration / startDuration;
        // Uses the duration left before this frame's shrink: with 1.5 of 3 left the amount becomes
        // 2 x 0.5 = 1, which the next frame's tilt uses.
        shakeAmount = startAmount * shakePercentage;
        shakeDuration = host::Mathf::Lerp(shakeDuration, 0.f, dt);
        const host::Quaternion target = host::Quaternion::Euler(r.x, r.y, 0.f);
        // The cap keeps a long frame from overshooting: at smoothAmount 5, a 0.25 s frame gives
        // 1.25, held to 1.
        SetTilt(smooth ? Nlerp(Tilt(), target, std::min(dt * smoothAmount, 1.f)) : target);
        co_await host::NextFrame{};
    }
    SetTilt({});
    isRunning = false;
    // Cleared so that a later start or stop does not cancel a routine that has already ended.
    m_routine = 0;
}
