#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "host/object/Vector.h"

namespace host {

/// Axis-aligned box in world units. Touching boxes count as overlapping.
struct Bounds2D {
    Vector2 min;
    Vector2 max;

    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    bool Overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// The xy part of an object's local-to-world mapping: world = origin + axisX * x + axisY * y.
struct Affine2D {
    Vector2 origin;
    Vector2 axisX{1.f, 0.f};
    Vector2 axisY{0.f, 1.f};

    Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
    /// Larger of the two axis lengths: how much a circle's radius grows.
    float MaxScale() const;
    bool operator==(const Affine2D&) const = default;
};

/// A collider's shape placed in the world, ready for ray and overlap tests.
struct WorldShape2D {
    enum class Kind { None, Circle, Polygon, Chain };

    Kind kind = Kind::None;
    Vector2 center;                    // Circle
    float radius = 0.f;                // Circle
    std::array<Vector2, 4> polygon{};  // Polygon: corners in order around the box
    std::vector<Vector2> chain;        // Chain: at least two points
    Bounds2D bounds;
};

namespace Geometry2D {

/// Where a ray first meets a shape: distance along the unit direction and the surface
/// normal turned towards the ray's origin side.
struct RayHit {
    float distance = 0.f;
    Vector2 normal;
};

/// First hit of the ray (unit `dir`) within [0, maxDistance] on the segment a-b. A ray
/// starting on the segment hits at distance 0. Zero-length segments are never hit.
bool RaySegment(Vector2 origin, Vector2 dir, float maxDistance, Vector2 a, Vector2 b, RayHit& hit);
/// First hit on a circle; a ray starting inside hits at distance 0 with the normal against it.
bool RayCircle(Vector2 origin, Vector2 dir, float maxDistance, Vector2 center, float radius, RayHit& hit);
/// First hit on a convex polygon (3 or more corners); starting inside hits at distance 0.
bool RayPolygon(Vector2 origin, Vector2 dir, float maxDistance, std::span<const Vector2> corners,
                RayHit& hit);
/// First hit on any segment of an open chain of points.
bool RayChain(Vector2 origin, Vector2 dir, float maxDistance, std::span<const Vector2> points, RayHit& hit);
/// Dispatches on the shape's kind. A shape of kind None is never hit.
bool Raycast(const WorldShape2D& shape, Vector2 origin, Vector2 dir, float maxDistance, RayHit& hit);
/// Cheap reject: can the ray reach the bounds (slightly padded against rounding) within maxDistance?
bool RayReachesBounds(const Bounds2D& b, Vector2 origin, Vector2 dir, float maxDistance);
/// The bounds grown by the rounding allowance RayReachesBounds gives them.
Bounds2D RayBoundsPad(const Bounds2D& b);
/// RayReachesBounds on bounds already grown by RayBoundsPad: the same answer to the bit.
inline bool RayReachesPaddedBounds(const Bounds2D& padded, Vector2 origin, Vector2 dir, float maxDistance) {
    float tMin = 0.f, tMax = maxDistance;
    if (dir.x == 0.f) {
        if (origin.x < padded.min.x || origin.x > padded.max.x) return false;
    } else {
        float t1 = (padded.min.x - origin.x) / dir.x;
        float t2 = (padded.max.x - origin.x) / dir.x;
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    if (dir.y == 0.f) return origin.y >= padded.min.y && origin.y <= padded.max.y;
    float t1 = (padded.min.y - origin.y) / dir.y;
    float t2 = (padded.max.y - origin.y) / dir.y;
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    return !(tMin > tMax);
}

/// Squared distance from p to the segment a-b (a point when a == b).
float SegmentDistanceSq(Vector2 a, Vector2 b, Vector2 p);
/// Point inside or on a convex polygon of 3 or more corners, in either winding.
bool PolygonContains(std::span<const Vector2> corners, Vector2 p);
/// Separating-axis test of two convex point sets (1 point, a segment, or a polygon).
bool ConvexOverlap(std::span<const Vector2> a, std::span<const Vector2> b);
bool CircleCircle(Vector2 ca, float ra, Vector2 cb, float rb);
bool CircleConvex(Vector2 c, float r, std::span<const Vector2> corners);
bool CircleChain(Vector2 c, float r, std::span<const Vector2> points);
bool ConvexChain(std::span<const Vector2> corners, std::span<const Vector2> points);
bool ChainChain(std::span<const Vector2> a, std::span<const Vector2> b);
/// Whether two placed shapes touch or overlap. Shapes of kind None overlap nothing.
bool Overlap(const WorldShape2D& a, const WorldShape2D& b);
/// Whether a world point lies in (or on) the shape; on a chain, within a hair of a segment.
bool ContainsPoint(const WorldShape2D& shape, Vector2 p);

/// Bounds of a set of points (empty set: a zero box at the origin).
Bounds2D BoundsOf(std::span<const Vector2> points);

}  // namespace Geometry2D

}  // namespace host
