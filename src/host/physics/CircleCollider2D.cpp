/*
 * Holds a local radius and places it in the world as a circle; a new radius takes effect when
 * worldShape() next rebuilds.
 */
#include "host/physics/CircleCollider2D.h"

#include <cmath>

#include "host/object/GameObject.h"
#include "host/object/Log.h"

namespace host {

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.f) {
        Log::Warning("CircleCollider2D: radius " + std::to_string(radius) + " on '" + gameObject().name() +
                     "' refused");
        return;
    }
    m_radius = radius;
    MarkShapeChanged();
}

void CircleCollider2D::BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const {
    out.kind = WorldShape2D::Kind::Circle;
    out.center = toWorld.Apply(offset());
    // Stays a circle under uneven scale: radius 0.5 scaled by (2, 3) becomes 1.5.
    out.radius = m_radius * toWorld.MaxScale();
}

}  // namespace host
