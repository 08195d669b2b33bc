#pragma once

#include "host/physics/Collider2D.h"

namespace host {

/// A disc around the offset point. Its radius grows with the larger of the object's x and y scale.
class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}

    float radius() const { return m_radius; }
    /// Refused (logged) for a negative or non-finite radius.
    void SetRadius(float radius);

protected:
    void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace host
