#pragma once

#include "host/object/Component.h"
#include "host/physics/detail/Geometry2D.h"
#include "host/object/Transform.h"

namespace host {

/// Base of the 2D collision shapes. A collider takes part in ray casts and trigger contacts
/// while it is enabled on an active object; its object's tag and layer say what it is.
/// Geometry is given in the object's local space and follows its Transform (position,
/// rotation about z, scale), including the parents'.
class Collider2D : public Component {
public:
    enum class Shape { Edge, Circle, Box };

    ~Collider2D() override;

    Shape shape() const { return m_shape; }
    /// Triggers only report contacts; a contact needs at least one trigger of the pair.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }
    /// Shift of the shape in the object's local space.
    Vector2 offset() const { return m_offset; }
    /// Refused (logged) for a non-finite offset.
    void SetOffset(Vector2 offset);

    /// World-space box around the shape (a zero box at the object for an empty shape).
    Bounds2D bounds() const;
    /// Whether a world point lies in or on the shape.
    bool OverlapPoint(Vector2 worldPoint) const;
    /// The shape placed in the world; rebuilt only after the object moved or the shape changed.
    const WorldShape2D& worldShape() const {
        // Kept until this object or a parent is moved, turned, scaled or re-parented: checking
        // that takes a look at each level's change count, not the mapping worked out again.
        return m_cacheValid && transform().UnchangedSince(m_cachedAt) ? m_world : PlacedShape();
    }

    void OnEnable() final;
    /// Leaving the world ends this collider's open contacts (both sides hear the exit).
    void OnDisable() final;

protected:
    explicit Collider2D(Shape shape);
    /// Subclasses call this whenever their own geometry changes.
    void MarkShapeChanged() { m_cacheValid = false; }
    /// Fills kind and geometry (offset included) of `out` from the object's mapping.
    virtual void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const = 0;

private:
    friend class Physics2D;
    static Affine2D WorldMapping(const Transform& t);
    const WorldShape2D& PlacedShape() const;
    /// Grows whenever the placed shape is built again: a pair of shapes whose counts are both
    /// unchanged still overlaps (or not) as it did.
    uint64_t shapeVersion() const { return m_shapeVersion; }

    Shape m_shape;
    bool m_isTrigger = false;
    Vector2 m_offset;
    mutable WorldShape2D m_world;
    mutable Affine2D m_cachedMapping;
    mutable uint64_t m_cachedAt = 0;  // Transform::ChangeCount() when last found current
    mutable bool m_cacheValid = false;
    // The placed bounds grown by the ray casts' rounding allowance: worked out by the first
    // cast after each placement, as most moving shapes are never cast against.
    mutable bool m_rayBoundsValid = false;
    mutable Bounds2D m_rayBounds;
    mutable uint64_t m_shapeVersion = 0;
    int m_registryIndex = -1;  // slot in Physics2D's list while registered
    int m_filedLayer = -1;     // the layer list of Physics2D's that holds it (-1: none)
};

}  // namespace host
