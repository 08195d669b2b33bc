#pragma once

#include "host/physics/Collider2D.h"

namespace host {

/// A rectangle of `size` centred on the offset point; it turns and stretches with the object.
class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}

    Vector2 size() const { return m_size; }
    /// Refused (logged) for a negative or non-finite size.
    void SetSize(Vector2 size);

protected:
    void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const override;

private:
    Vector2 m_size{1.f, 1.f};
};

}  // namespace host
