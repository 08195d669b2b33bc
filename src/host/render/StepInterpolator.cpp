/*
 * Records an object's pose on both sides of a fixed step and works out a pose between the two for
 * drawing, placed by the World's step fraction. Enabling registers the component with
 * DrawInterpolation, which calls BeforeStep and AfterStep. If the transform no longer matches the
 * pose AfterStep stored, blending stops until another step completes. With a leader set, the
 * position takes a share of the leader's shift instead.
 */
#include "host/render/StepInterpolator.h"

#include <algorithm>
#include <cmath>

#include "host/render/DrawInterpolation.h"
#include "host/object/GameObject.h"
#include "host/object/World.h"

namespace host {

namespace {
// Normalised blend along the shorter way round: steps turn the body by a few degrees only.
Quaternion Blend(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same turn, so flipping b changes only the path taken.
    if (dot < 0.f) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 0.f ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : a;
}
}  // namespace

void StepInterpolator::OnEnable() {
    m_hasStep = false;
    World().Get<DrawInterpolation>().Add(*this);
}

void StepInterpolator::OnDisable() {
    if (auto* d = World().Find<DrawInterpolation>()) d->Remove(*this);
}

void StepInterpolator::BeforeStep() {
    m_before = transform().position();
    m_beforeRotation = transform().rotation();
}

void StepInterpolator::AfterStep() {
    m_after = transform().position();
    m_afterRotation = transform().rotation();
    m_hasStep = true;
}

bool StepInterpolator::Stepped() const {
    return m_hasStep && transform().position() == m_after && transform().rotation() == m_afterRotation;
}

Vector3 StepInterpolator::DrawnPosition() const {
    const Vector3 now = transform().position();
    if (leader) {
        // With the leader at x 10 but drawn at 9.8, a followShare.x of 0.5 draws this object 0.1
        // further left.
        Vector3 shift = leader->DrawnPosition() - leader->transform().position();
        return {now.x + shift.x * std::clamp(followShare.x, 0.f, 1.f),
                now.y + shift.y * std::clamp(followShare.y, 0.f, 1.f), now.z};
    }
    if (!Stepped()) return now;
    return Vector3::Lerp(m_before, m_after, World().time().stepFraction());
}

Quaternion StepInterpolator::DrawnRotation() const {
    if (leader || !Stepped()) return transform().rotation() * drawnTilt;
    return Blend(m_beforeRotation, m_afterRotation, World().time().stepFraction()) * drawnTilt;
}

}  // namespace host
