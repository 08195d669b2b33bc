#pragma once

#include <span>
#include <vector>

#include "host/physics/Collider2D.h"

namespace host {

/// An open chain of segments through points in the object's local space. Rays hit it from
/// either side. A chain of fewer than two points has no segment and collides with nothing.
class EdgeCollider2D final : public Collider2D {
public:
    EdgeCollider2D();
    ~EdgeCollider2D() override;

    const std::vector<Vector2>& points() const { return m_points; }
    /// Replaces the chain. Refused (false, logged; the old chain stays) when a point is not finite.
    bool SetPoints(std::span<const Vector2> points);
    int pointCount() const { return static_cast<int>(m_points.size()); }
    int edgeCount() const { return m_points.size() < 2 ? 0 : static_cast<int>(m_points.size()) - 1; }

protected:
    void BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const override;

private:
    std::vector<Vector2> m_points;
    // The world chain built last, whose storage was taken from a culled piece's and is given
    // back with this collider's points.
    mutable std::vector<Vector2>* m_chain = nullptr;
};

}  // namespace host
