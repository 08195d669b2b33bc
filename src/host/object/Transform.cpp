/*
 * Converts points, positions and rotations between a Transform's local space and the world by
 * recursing through its parents. The local pose is the stored truth, and the world setters
 * translate back into it and then call Touch. A child's world position and rotation are cached
 * with the change count at which they were worked out, so a later Touch on it or a parent makes
 * them stale.
 */
#include "host/object/Transform.h"

#include "host/object/GameObject.h"

namespace host {

// Scales, rotates, then moves: on one axis with scale 2 and position 5, unturned, 3 becomes 11.
// The inverse undoes these steps in reverse, outermost parent first.
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = m_localPosition + m_localRotation * Vector3::Scale(m_localScale, p);
    const Transform* par = parent();
    return par ? par->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    const Transform* par = parent();
    Vector3 inParent = par ? par->InverseTransformPoint(p) : p;
    Vector3 v = m_localRotation.Inverse() * (inParent - m_localPosition);
    // An axis scaled to 0 has lost its coordinate, so it reads as 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float s) { return s != 0.f ? a / s : 0.f; };
    return {safeDiv(v.x, m_localScale.x), safeDiv(v.y, m_localScale.y), safeDiv(v.z, m_localScale.z)};
}

// A child's world pose is kept until it or a parent changes: the camera, the rider and
// the scenery ask for theirs many times a frame, each time through every parent.
Vector3 Transform::ChildPosition() const {
    const Transform* par = m_parent;
    if (m_positionAt && UnchangedSince(m_positionAt)) return m_position;
    m_position = par->TransformPoint(m_localPosition);
    // Stamped with the current count; any later change takes a higher one, which UnchangedSince
    // detects.
    m_positionAt = s_changes;
    return m_position;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* par = parent();
    m_localPosition = par ? par->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::ChildRotation() const {
    const Transform* par = m_parent;
    if (m_rotationAt && UnchangedSince(m_rotationAt)) return m_rotation;
    m_rotation = par->rotation() * m_localRotation;
    m_rotationAt = s_changes;
    return m_rotation;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* par = parent();
    // World rotation is parent * local, so the parent's inverse must multiply from the left.
    m_localRotation = par ? par->rotation().Inverse() * q : q;
    Touch();
}

Vector3 Transform::lossyScale() const {
    const Transform* par = parent();
    return par ? Vector3::Scale(par->lossyScale(), m_localScale) : m_localScale;
}

}  // namespace host
