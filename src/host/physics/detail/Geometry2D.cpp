/*
 * Tests rays, points and pairs of shapes against circles, convex polygons and open chains in world
 * space. Raycast, Overlap and ContainsPoint pick a routine by shape kind; polygon and chain casts
 * come down to RaySegment, while overlaps come down to separating axes or squared distances. The
 * functions share no state. Shapes that just touch count as overlapping, and a ray test writes
 * `hit` only when it returns true. Ray directions must have unit length for the distances to be
 * world distances.
 */
#include "host/physics/detail/Geometry2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {

// Lengths are compared, so a mirrored axis counts like a plain one: axes (-3, 0) and (0, 2) give
// 3.
float Affine2D::MaxScale() const { return std::max(axisX.magnitude(), axisY.magnitude()); }

namespace Geometry2D {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Rounding allowance, relative to the size of the numbers involved: a ray must not slip
// through the joint of two segments or miss the segment it starts on.
constexpr float kRelTolerance = 1e-6f;
// Multiplied by the origin's own magnitude: near 1000, neighbouring floats are about 6e-5 apart
// and this allows 4e-4.
constexpr float kUlpTolerance = 4e-7f;

// Positive when `b` points counterclockwise of `a`, zero when the two are parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Vector2 Perp(Vector2 v) { return {-v.y, v.x}; }
float Extent(Vector2 v) { return std::fabs(v.x) + std::fabs(v.y); }

Bounds2D SegmentBounds(Vector2 a, Vector2 b) {
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// The axis needs no unit length, since both sets are compared at the same scale. An empty set
// leaves lo above hi.
void Project(std::span<const Vector2> pts, Vector2 axis, float& lo, float& hi) {
    lo = kInf;
    hi = -kInf;
    for (Vector2 p : pts) {
        float d = Vector2::Dot(p, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

bool SeparatedOn(Vector2 axis, std::span<const Vector2> a, std::span<const Vector2> b) {
    float aLo, aHi, bLo, bHi;
    Project(a, axis, aLo, aHi);
    Project(b, axis, bLo, bHi);
    // Strict comparisons: intervals 0..1 and 1..2 share an end and are not separated.
    return aHi < bLo || bHi < aLo;
}

// True when some edge normal of `pts` separates the two sets.
bool EdgeAxesSeparate(std::span<const Vector2> pts, std::span<const Vector2> a, std::span<const Vector2> b) {
    size_t n = pts.size();
    if (n < 2) return false;
    // Two points make one edge; wrapping round would test the same edge again, reversed.
    size_t edges = n == 2 ? 1 : n;
    for (size_t i = 0; i < edges; ++i) {
        Vector2 e = pts[(i + 1) % n] - pts[i];
        if (e.x == 0.f && e.y == 0.f) continue;
        if (SeparatedOn(Perp(e), a, b)) return true;
    }
    return false;
}

// Mean of the corners, not the centre of area; ConvexOverlap only needs a direction between the
// sets.
Vector2 Centroid(std::span<const Vector2> pts) {
    Vector2 c;
    for (Vector2 p : pts) c += p;
    return pts.empty() ? c : c / static_cast<float>(pts.size());
}

float TwiceArea(std::span<const Vector2> pts) {
    float a = 0.f;
    for (size_t i = 0; i < pts.size(); ++i) a += Cross(pts[i], pts[(i + 1) % pts.size()]);
    return a;
}

bool NearAnyEdge(std::span<const Vector2> pts, Vector2 p, float tolSq) {
    for (size_t i = 0; i < pts.size(); ++i)
        if (SegmentDistanceSq(pts[i], pts[(i + 1) % pts.size()], p) <= tolSq) return true;
    return false;
}

// Grows with the distance from the world origin: 1e-5 at (0, 0), about 1e-3 at (60, 40).
float PointTolerance(Vector2 p) { return 1e-5f * (1.f + Extent(p)); }

}  // namespace

// Solves origin + dir * t = a + s * u with cross products. From (0, 0) along (1, 0) to the segment
// (5, -1)-(5, 3): denom is 4, t = 20 / 4 = 5 and u = 1 / 4.
bool RaySegment(Vector2 origin, Vector2 dir, float maxDistance, Vector2 a, Vector2 b, RayHit& hit) {
    Vector2 s = b - a;
    float lenSq = s.sqrMagnitude();
    // A segment without length has no direction or normal, and `len` is a divisor below.
    if (lenSq == 0.f) return false;
    float len = std::sqrt(lenSq);
    Vector2 ap = a - origin;
    // Rounding of the arithmetic below, plus the spacing of floats at the origin's own
    // magnitude: an origin computed to lie on the segment may sit an ulp off either side.
    float tol = kRelTolerance * (Extent(ap) + Extent(s)) + kUlpTolerance * Extent(origin);
    float denom = Cross(dir, s);
    // Cross(ap, s) is the distance between the two parallel lines times `len`, hence the
    // comparison with tol * len.
    if (denom == 0.f) {
        // Parallel: only a ray running along the segment's own line meets it.
        if (std::fabs(Cross(ap, s)) > tol * len) return false;
        // The segment covers lo..hi along the ray. A start within it, say -2..3, hits at 0; a
        // segment wholly behind is rejected.
        float ta = Vector2::Dot(ap, dir);
        float tb = Vector2::Dot(b - origin, dir);
        float lo = std::min(ta, tb), hi = std::max(ta, tb);
        if (hi < -tol) return false;
        float t = std::max(lo, 0.f);
        if (t > maxDistance) return false;
        hit.distance = t;
        // Met end-on, the segment shows no side to the ray, so the normal points straight back.
        hit.normal = -dir;
        return true;
    }
    float t = Cross(ap, s) / denom;
    float u = Cross(ap, dir) / denom;
    // `u` is a fraction, so it is turned into a length before meeting `tol`. Both segments at a
    // joint accept a ray that passes just beside their shared point.
    if (u * len < -tol || (u - 1.f) * len > tol) return false;
    if (t < -tol) return false;
    // A start a rounding error past the segment gives a slightly negative t, reported as 0.
    t = std::max(t, 0.f);
    if (t > maxDistance) return false;
    Vector2 n = Perp(s) / len;
    // Turned against the ray, so the order of `a` and `b` does not affect the normal.
    if (Vector2::Dot(n, dir) > 0.f) n = -n;
    hit.distance = t;
    hit.normal = n;
    return true;
}

// Solves t*t + 2*b*t + c = 0, which holds only for a unit `dir`. From (0, 0) along (1, 0) to a
// circle of radius 2 at (5, 0): c = 21, b = -5, disc = 4, so t = 3.
bool RayCircle(Vector2 origin, Vector2 dir, float maxDistance, Vector2 center, float radius, RayHit& hit) {
    Vector2 m = origin - center;
    float c = m.sqrMagnitude() - radius * radius;
    if (c <= 0.f) {
        hit.distance = 0.f;
        hit.normal = -dir;
        return true;
    }
    float b = Vector2::Dot(m, dir);
    if (b > 0.f) return false;  // outside and heading away
    float disc = b * b - c;
    if (disc < 0.f) return false;
    // The smaller root is where the ray enters; the larger one is where it leaves.
    float t = std::max(-b - std::sqrt(disc), 0.f);
    if (t > maxDistance) return false;
    hit.distance = t;
    // A circle of radius 0 has no outward direction, and dividing by the radius would fail.
    hit.normal = radius > 0.f ? (origin + dir * t - center) / radius : -dir;
    return true;
}

bool RayPolygon(Vector2 origin, Vector2 dir, float maxDistance, std::span<const Vector2> corners,
                RayHit& hit) {
    if (corners.size() < 3) return false;
    // Must come before the edges: a ray starting inside would otherwise report the far edge it
    // leaves through.
    if (PolygonContains(corners, origin)) {
        hit.distance = 0.f;
        hit.normal = -dir;
        return true;
    }
    bool found = false;
    RayHit h;
    for (size_t i = 0; i < corners.size(); ++i) {
        // Each hit shortens the ray for the remaining edges. At equal distance, as at a corner,
        // the earlier edge keeps its normal.
        if (!RaySegment(origin, dir, found ? hit.distance : maxDistance, corners[i],
                        corners[(i + 1) % corners.size()], h))
            continue;
        if (!found || h.distance < hit.distance) hit = h;
        found = true;
    }
    return found;
}

// No segment joins the last point to the first, and fewer than two points never hit.
bool RayChain(Vector2 origin, Vector2 dir, float maxDistance, std::span<const Vector2> points, RayHit& hit) {
    bool found = false;
    RayHit h;
    float reach = maxDistance;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector2 a = points[i], b = points[i + 1];
        // Most roads run along x: skip segments outside the ray's x span before the exact test.
        if (dir.x != 0.f && std::isfinite(reach)) {
            // With origin.x = 10, dir.x = 1 and reach = 5 the span is 10..15, so a segment over
            // 16..20 is skipped. An endless ray goes without this test until a first hit gives it
            // a finite reach.
            float x0 = origin.x, x1 = origin.x + dir.x * reach;
            float pad = kRelTolerance * (1.f + std::fabs(x0) + std::fabs(x1)) + 1e-6f;
            if (std::max(a.x, b.x) < std::min(x0, x1) - pad || std::min(a.x, b.x) > std::max(x0, x1) + pad)
                continue;
        } else if (dir.x == 0.f) {
            // A vertical ray stays at origin.x, so its span is that single value whatever the
            // reach.
            float pad = kRelTolerance * (1.f + std::fabs(origin.x) + std::fabs(a.x - b.x));
            if (std::max(a.x, b.x) < origin.x - pad || std::min(a.x, b.x) > origin.x + pad) continue;
        }
        if (!RaySegment(origin, dir, reach, a, b, h)) continue;
        if (!found || h.distance < hit.distance) {
            hit = h;
            reach = h.distance;
        }
        found = true;
    }
    return found;
}

bool Raycast(const WorldShape2D& shape, Vector2 origin, Vector2 dir, float maxDistance, RayHit& hit) {
    switch (shape.kind) {
        case WorldShape2D::Kind::Circle:
            return RayCircle(origin, dir, maxDistance, shape.center, shape.radius, hit);
        case WorldShape2D::Kind::Polygon:
            return RayPolygon(origin, dir, maxDistance, shape.polygon, hit);
        case WorldShape2D::Kind::Chain:
            return RayChain(origin, dir, maxDistance, shape.chain, hit);
        case WorldShape2D::Kind::None:
            break;
    }
    return false;
}

// Gives thickness to flat boxes, such as that of a horizontal segment, so that rounding does not
// reject a ray running along them.
Bounds2D RayBoundsPad(const Bounds2D& b) {
    float pad = kRelTolerance * (1.f + Extent(b.min) + Extent(b.max)) + 1e-6f;
    return {{b.min.x - pad, b.min.y - pad}, {b.max.x + pad, b.max.y + pad}};
}

// Cuts the ray to the stretch inside both the x and y slabs. True means only that the box is
// reached, not the shape in it. For x in 2..4, a ray from x = 0 along (1, 0) with maxDistance 1
// has tMin 2 above tMax 1 and fails.
bool RayReachesBounds(const Bounds2D& b, Vector2 origin, Vector2 dir, float maxDistance) {
    const Bounds2D padded = RayBoundsPad(b);
    float lo[2] = {padded.min.x, padded.min.y};
    float hi[2] = {padded.max.x, padded.max.y};
    float p[2] = {origin.x, origin.y};
    float d[2] = {dir.x, dir.y};
    float tMin = 0.f, tMax = maxDistance;
    for (int axis = 0; axis < 2; ++axis) {
        // The ray never moves on this axis, so its position decides; dividing would give
        // infinities, or NaN on the border.
        if (d[axis] == 0.f) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - p[axis]) / d[axis];
        float t2 = (hi[axis] - p[axis]) / d[axis];
        // A ray heading the negative way meets the high side first.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    return true;
}

// The clamp keeps the nearest point on the segment: for (0, 0)-(4, 0) and p = (6, 1), t drops from
// 1.5 to 1 and the result is 4 + 1 = 5. When `a` equals `b` it measures to that point.
float SegmentDistanceSq(Vector2 a, Vector2 b, Vector2 p) {
    Vector2 s = b - a;
    float lenSq = s.sqrMagnitude();
    float t = lenSq > 0.f ? std::clamp(Vector2::Dot(p - a, s) / lenSq, 0.f, 1.f) : 0.f;
    return (a + s * t - p).sqrMagnitude();
}

// Inside means never on opposite sides of two edges, which works for either winding but only for
// convex corners. A point on an edge gives a zero cross product and counts as inside.
bool PolygonContains(std::span<const Vector2> corners, Vector2 p) {
    size_t n = corners.size();
    if (n < 3) return false;
    // With all corners on one line, the side test below would accept points anywhere along that
    // line, however far off.
    if (TwiceArea(corners) == 0.f) {
        // A box squashed flat is a segment or a point: inside means on it.
        float tol = PointTolerance(p);
        return NearAnyEdge(corners, p, tol * tol);
    }
    bool pos = false, neg = false;
    for (size_t i = 0; i < n; ++i) {
        Vector2 e = corners[(i + 1) % n] - corners[i];
        if (e.x == 0.f && e.y == 0.f) continue;
        float c = Cross(e, p - corners[i]);
        pos = pos || c > 0.f;
        neg = neg || c < 0.f;
        if (pos && neg) return false;
    }
    return true;
}

// Two convex sets are apart exactly when some axis separates their projections, so finding one
// ends the test. An empty set overlaps nothing.
bool ConvexOverlap(std::span<const Vector2> a, std::span<const Vector2> b) {
    if (a.empty() || b.empty()) return false;
    if (EdgeAxesSeparate(a, a, b) || EdgeAxesSeparate(b, a, b)) return false;
    // Points and collinear segments have no edge normal along their own line; the axis
    // between the centres covers those cases.
    Vector2 axis = Centroid(b) - Centroid(a);
    // Segments (0, 0)-(1, 0) and (2, 0)-(3, 0) both project to 0 on their edge normals; the centre
    // axis (2, 0) gives 0..2 and 4..6 and parts them. Coinciding centres give no axis and count as
    // overlap.
    if ((axis.x != 0.f || axis.y != 0.f) && SeparatedOn(axis, a, b)) return false;
    return true;
}

bool CircleCircle(Vector2 ca, float ra, Vector2 cb, float rb) {
    float r = ra + rb;
    return (ca - cb).sqrMagnitude() <= r * r;
}

bool CircleConvex(Vector2 c, float r, std::span<const Vector2> corners) {
    size_t n = corners.size();
    if (n == 0) return false;
    float rSq = r * r;
    if (n == 1) return (corners[0] - c).sqrMagnitude() <= rSq;
    // A small circle deep inside a large polygon is farther than `r` from every edge, so the
    // centre is tested first.
    if (n >= 3 && PolygonContains(corners, c)) return true;
    size_t edges = n == 2 ? 1 : n;
    for (size_t i = 0; i < edges; ++i)
        if (SegmentDistanceSq(corners[i], corners[(i + 1) % n], c) <= rSq) return true;
    return false;
}

bool CircleChain(Vector2 c, float r, std::span<const Vector2> points) {
    Bounds2D box{{c.x - r, c.y - r}, {c.x + r, c.y + r}};
    float rSq = r * r;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // The box test is only a cheap filter; the distance decides, since a segment may cross the
        // box's corner and still miss the circle.
        if (!SegmentBounds(points[i], points[i + 1]).Overlaps(box)) continue;
        if (SegmentDistanceSq(points[i], points[i + 1], c) <= rSq) return true;
    }
    return false;
}

bool ConvexChain(std::span<const Vector2> corners, std::span<const Vector2> points) {
    Bounds2D box = BoundsOf(corners);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        if (!SegmentBounds(points[i], points[i + 1]).Overlaps(box)) continue;
        // Each segment goes in as a two-point convex set, so one lying wholly inside the polygon
        // is found too.
        if (ConvexOverlap(corners, points.subspan(i, 2))) return true;
    }
    return false;
}

bool ChainChain(std::span<const Vector2> a, std::span<const Vector2> b) {
    Bounds2D boxB = BoundsOf(b);
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        Bounds2D segA = SegmentBounds(a[i], a[i + 1]);
        // Drops a segment of `a` that is clear of the whole other chain before the inner loop
        // walks `b`.
        if (!segA.Overlaps(boxB)) continue;
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            if (!segA.Overlaps(SegmentBounds(b[j], b[j + 1]))) continue;
            if (ConvexOverlap(a.subspan(i, 2), b.subspan(j, 2))) return true;
        }
    }
    return false;
}

bool Overlap(const WorldShape2D& a, const WorldShape2D& b) {
    using K = WorldShape2D::Kind;
    if (a.kind == K::None || b.kind == K::None) return false;
    // Relies on `bounds` enclosing the shape; a stale or smaller box would hide a real overlap.
    if (!a.bounds.Overlaps(b.bounds)) return false;
    // Swapping leaves six pairings to handle instead of nine. It recurses at most once and depends
    // on the numeric order of the Kind values.
    if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return Overlap(b, a);
    // From here a.kind <= b.kind in the order Circle, Polygon, Chain.
    switch (a.kind) {
        case K::Circle:
            if (b.kind == K::Circle) return CircleCircle(a.center, a.radius, b.center, b.radius);
            if (b.kind == K::Polygon) return CircleConvex(a.center, a.radius, b.polygon);
            return CircleChain(a.center, a.radius, b.chain);
        case K::Polygon:
            if (b.kind == K::Polygon) return ConvexOverlap(a.polygon, b.polygon);
            return ConvexChain(a.polygon, b.chain);
        case K::Chain:
            return ChainChain(a.chain, b.chain);
        case K::None:
            break;
    }
    return false;
}

bool ContainsPoint(const WorldShape2D& shape, Vector2 p) {
    switch (shape.kind) {
        case WorldShape2D::Kind::Circle:
            return (p - shape.center).sqrMagnitude() <= shape.radius * shape.radius;
        case WorldShape2D::Kind::Polygon:
            return PolygonContains(shape.polygon, p);
        case WorldShape2D::Kind::Chain: {
            // A chain has no interior, so a point counts when it lies on a segment within the
            // rounding tolerance.
            float tol = PointTolerance(p);
            for (size_t i = 0; i + 1 < shape.chain.size(); ++i)
                if (SegmentDistanceSq(shape.chain[i], shape.chain[i + 1], p) <= tol * tol) return true;
            return false;
        }
        case WorldShape2D::Kind::None:
            break;
    }
    return false;
}

Bounds2D BoundsOf(std::span<const Vector2> points) {
    if (points.empty()) return {};
    // Starts from a real point, so the box never takes in a coordinate that is not in the set.
    Bounds2D b{points[0], points[0]};
    for (Vector2 p : points.subspan(1)) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

}  // namespace Geometry2D

}  // namespace host
