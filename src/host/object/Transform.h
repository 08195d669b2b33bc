#pragma once

#include <cstdint>

#include "host/object/Vector.h"

namespace host {

class GameObject;

/// Position, rotation and scale of a GameObject relative to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}

    GameObject& gameObject() const { return *m_owner; }
    Transform* parent() const { return m_parent; }

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p) {
        m_localPosition = p;
        Touch();
    }
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q) {
        m_localRotation = q;
        Touch();
    }
    /// Euler angles in degrees.
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) {
        m_localScale = s;
        Touch();
    }

    Vector3 position() const { return m_parent ? ChildPosition() : m_localPosition; }
    void SetPosition(Vector3 p);
    Quaternion rotation() const { return m_parent ? ChildRotation() : m_localRotation; }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    /// World scale, ignoring the skew that rotated non-uniform parents would add.
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }

    /// Local point to world space.
    Vector3 TransformPoint(Vector3 p) const;
    /// World point to local space.
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    /// Turns by Euler degrees about the local axes.
    void Rotate(Vector3 euler) { SetLocalRotation(m_localRotation * Quaternion::Euler(euler)); }

    /// A count that grows with every change of any Transform's local pose or parent. A
    /// result worked out from this Transform and its parents at count N still holds when
    /// UnchangedSince(N): nothing on the way up was set after it (setting the same value
    /// counts as a change).
    static uint64_t ChangeCount() { return s_changes; }
    bool UnchangedSince(uint64_t count) const {
        for (const Transform* t = this; t; t = t->m_parent)
            if (t->m_changedAt > count) return false;
        return true;
    }
    /// The same for this Transform alone, its parents left out (for a walk down a tree that
    /// looks at every level anyway).
    bool SelfUnchangedSince(uint64_t count) const { return m_changedAt <= count; }

private:
    friend class GameObject;     // a new parent and a component added are changes too
    friend class World;          // so is a component destroyed
    friend class RectTransform;  // and a RectTransform's settings
    void Touch() { m_changedAt = ++s_changes; }
    Vector3 ChildPosition() const;
    Quaternion ChildRotation() const;

    // One count for every World: Worlds live on one thread, and a count that only grows
    // keeps "unchanged since" true to what happened whichever World made the change.
    static inline uint64_t s_changes = 0;
    GameObject* m_owner;
    Transform* m_parent = nullptr;  // the owner's parent's, kept by GameObject and World
    uint64_t m_changedAt = ++s_changes;
    // The world position and rotation of a child, as last worked out (a root's are its own).
    mutable uint64_t m_positionAt = 0, m_rotationAt = 0;  // 0: not worked out yet
    mutable Vector3 m_position{};
    mutable Quaternion m_rotation{};
    Vector3 m_localPosition{};
    Quaternion m_localRotation{};
    Vector3 m_localScale{1, 1, 1};
};

}  // namespace host
