/*
 * Keeps a width and height in local space and turns them into a four-corner polygon in world
 * space. A new size only marks the cached shape stale; the base class rebuilds it at the next
 * query.
 */
#include "host/physics/BoxCollider2D.h"

#include <cmath>

#include "host/object/GameObject.h"
#include "host/object/Log.h"

namespace host {

void BoxCollider2D::SetSize(Vector2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0.f || size.y < 0.f) {
        Log::Warning("BoxCollider2D: size on '" + gameObject().name() +
                     "' refused: " + std::to_string(size.x) + " x " + std::to_string(size.y));
        return;
    }
    m_size = size;
    MarkShapeChanged();
}

void BoxCollider2D::BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const {
    Vector2 c = offset();
    Vector2 h = m_size * 0.5f;
    // Size 2 x 4 at offset (1, 0) gives local corners (0, -2), (2, -2), (2, 2), (0, 2), in order
    // around the outline.
    out.kind = WorldShape2D::Kind::Polygon;
    out.polygon = {toWorld.Apply({c.x - h.x, c.y - h.y}), toWorld.Apply({c.x + h.x, c.y - h.y}),
                   toWorld.Apply({c.x + h.x, c.y + h.y}), toWorld.Apply({c.x - h.x, c.y + h.y})};
}

}  // namespace host
