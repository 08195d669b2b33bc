/*
 * Turns a sprite's shape into coloured triangles appended to a TriangleList. Build picks the shape
 * and lays out its edges as rings of points, which are filled, joined in pairs into bands for
 * outlines, and given a fringe one pixel wide that smooths the border. The rings live in
 * per-thread storage, so a ring is valid only until the next shape overwrites it. Outlines are
 * laid inwards from the shape's edge, and the tint comes last.
 */
#include "frontends/sdl/ShapeTessellator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontends/sdl/StrokeTessellator.h"
#include "host/render/Sprite.h"

namespace sdl {

namespace {

using host::Color;
using host::Rect;
using host::Vector2;

// Outlines are built in storage kept from shape to shape: the window builds thousands of
// them every frame.
struct Scratch {
    // Four rings, because an outlined Ring shape needs all of them at the same time.
    std::vector<Vector2> a, b, c, d;
    std::vector<StrokeTessellator::Point> edge;
};
// One set per thread, so threads do not overwrite each other's rings. clear() keeps a vector's
// capacity, which is what saves the allocations.
thread_local Scratch scratch;

// Counter-clockwise outline of `rect` shrunk by `inset`, its corners rounded with what is
// left of `radius`; `steps` segments per corner (0: sharp corners).
void RoundedRing(const Rect& rect, float radius, float inset, int steps, std::vector<Vector2>& ring) {
    float x0 = rect.x + inset, y0 = rect.y + inset;
    float x1 = rect.xMax() - inset, y1 = rect.yMax() - inset;
    // While `inset` is below `radius` the corner centres stay put: with xMax 100, radius 8 and
    // inset 3, x1 is 97, r is 5 and the centre is at 92, just as for inset 0. From there on r is 0
    // and a corner's points coincide, but the ring still has 4 * (steps + 1) points, so two rings
    // with equal `steps` match point for point.
    float r = std::max(radius - inset, 0.f);
    const Vector2 centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    ring.clear();
    for (int corner = 0; corner < 4; ++corner) {
        float start = -host::kPi * 0.5f + host::kPi * 0.5f * static_cast<float>(corner);
        // With `steps` 0 a corner gives one point at its starting angle, which is the sharp corner
        // only when r is 0; so 0 goes with a radius of 0.
        for (int k = 0; k <= steps; ++k) {
            float a =
                start +
                (steps > 0 ? host::kPi * 0.5f * static_cast<float>(k) / static_cast<float>(steps) : 0.f);
            ring.push_back(centres[corner] + Vector2{std::cos(a) * r, std::sin(a) * r});
        }
    }
}

// Runs counter-clockwise from angle 0 and does not repeat the first point at the end. Rings made
// with the same `n` match point for point, and a negative radius counts as 0.
void Ellipse(Vector2 centre, float rx, float ry, int n, std::vector<Vector2>& ring) {
    ring.clear();
    for (int k = 0; k < n; ++k) {
        float a = 2.f * host::kPi * static_cast<float>(k) / static_cast<float>(n);
        ring.push_back(centre + Vector2{std::cos(a) * std::max(rx, 0.f), std::sin(a) * std::max(ry, 0.f)});
    }
}

// Shoelace formula: positive for a counter-clockwise ring, negative for a clockwise one. The unit
// square from (0,0) by (1,0), (1,1) and (0,1) sums to 2 and gives 1.
float SignedArea(const std::vector<Vector2>& ring) {
    float area = 0.f;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vector2& p = ring[i];
        const Vector2& q = ring[(i + 1) % ring.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area * 0.5f;
}

// The polygon moved inwards by `d` at every corner (mitred, spikes limited), as stroke
// points `width` wide in `colour`.
void InsetEdge(const std::vector<Vector2>& ring, float d, float width, Color colour,
               std::vector<StrokeTessellator::Point>& out) {
    float orientation = SignedArea(ring) >= 0.f ? 1.f : -1.f;
    out.clear();
    size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 e0 = (ring[i] - ring[(i + n - 1) % n]).normalized();
        Vector2 e1 = (ring[(i + 1) % n] - ring[i]).normalized();
        // Turning an edge left by 90 degrees points inwards on a counter-clockwise ring;
        // `orientation` flips it for a clockwise one.
        Vector2 n0 = Vector2{-e0.y, e0.x} * orientation, n1 = Vector2{-e1.y, e1.x} * orientation;
        Vector2 bis = (n0 + n1).normalized();
        // c is the cosine of half the turn between the two edges, and moving d / c along the
        // bisector shifts both edges by exactly d. At a square corner c is 0.707, so d = 1 moves
        // the point 1.41. For sharper corners the move stops at 3 * d, the value d / c reaches at
        // c = 1/3, so there is no jump.
        float c = Vector2::Dot(bis, n0);
        out.push_back({ring[i] + bis * (c > 1.f / 3.f ? d / c : 3.f * d), width, colour});
    }
}

void RoundedShape(const Rect& r, float radius, float outlineWidth, Color fill, Color outline, float ppu,
                  TriangleList& out) {
    float half = 0.5f * std::min(r.width, r.height);
    radius = std::clamp(radius, 0.f, half);
    // The radius is passed in pixels, so the segment count is chosen for the size on screen. Both
    // rings below share it, which keeps their points paired for the band.
    int steps = radius > 0.f ? StrokeTessellator::ArcSteps(radius * ppu, host::kPi * 0.5f, 2) : 0;
    std::vector<Vector2>& outer = scratch.a;
    RoundedRing(r, radius, 0.f, steps, outer);
    if (outlineWidth <= 0.f) {
        out.AddConvex(outer, fill);
        out.AddFringe(outer, {fill}, true, -1.f, 1.f / ppu);
        return;
    }
    // An outline can reach no deeper than the middle of the shorter side. A 10 x 4 box with an
    // outline of 3 gets w = 2: the band covers it all and no fill is drawn.
    float w = std::min(outlineWidth, half);
    std::vector<Vector2>& inner = scratch.b;
    RoundedRing(r, radius, w, steps, inner);
    out.AddBand(outer, inner, outline);
    out.AddFringe(outer, {outline}, true, -1.f, 1.f / ppu);
    if (w >= half) return;
    out.AddConvex(inner, fill);
    // The fill's edge against the outline is smoothed too.
    out.AddFringe(inner, {fill}, true, -1.f, 1.f / ppu);
}

}  // namespace

// A bare quad with hard edges: no fringe, outline or tint.
void ShapeTessellator::Box(Rect rect, Color color, TriangleList& out) {
    out.AddQuad({{rect.x, rect.y}, color}, {{rect.xMax(), rect.y}, color},
                {{rect.xMax(), rect.yMax()}, color}, {{rect.x, rect.yMax()}, color});
}

void ShapeTessellator::Build(const host::Sprite& sprite, const Params& params, TriangleList& out) {
    const Rect& r = params.rect;
    // Written as negated comparisons so that NaN sizes are turned away along with zero and
    // negative ones; the gradient divides by these sizes.
    if (!(r.width > 0.f) || !(r.height > 0.f)) return;
    const float k = params.strokeScale;
    // Falls back to 1 because the fringe width divides by it.
    const float ppu = params.pixelsPerUnit > 0.f ? params.pixelsPerUnit : 1.f;
    const float fringe = 1.f / ppu;  // one pixel of edge smoothing
    const Color fill = sprite.fillColor();
    const Color line = sprite.outlineColor();
    // An invisible outline leaves the whole shape to the fill.
    const float outlineWidth = line.a > 0.f ? sprite.outlineWidth() * k : 0.f;
    const Vector2 centre = r.center();
    const float rx = r.width * 0.5f, ry = r.height * 0.5f;

    // The shape goes straight into `out`; the tint then applies to its own vertices only.
    TriangleList& shape = out;
    const size_t first = out.vertices().size();
    switch (sprite.shape()) {
        case host::Sprite::Shape::Box:
            RoundedShape(r, 0.f, outlineWidth, fill, line, ppu, shape);
            break;
        case host::Sprite::Shape::RoundedBox:
            RoundedShape(r, sprite.cornerRadius() * k, outlineWidth, fill, line, ppu, shape);
            break;
        case host::Sprite::Shape::Capsule:
            RoundedShape(r, std::min(rx, ry), outlineWidth, fill, line, ppu, shape);
            break;
        case host::Sprite::Shape::Circle: {
            // The larger radius decides the segment count, so a stretched ellipse is fine enough
            // along its long axis.
            int n = StrokeTessellator::ArcSteps(std::max(rx, ry) * ppu, 2.f * host::kPi, 12);
            std::vector<Vector2>& outer = scratch.a;
            Ellipse(centre, rx, ry, n, outer);
            if (outlineWidth <= 0.f) {
                shape.AddConvex(outer, fill);
                shape.AddFringe(outer, {fill}, true, -1.f, fringe);
                break;
            }
            float w = std::min(outlineWidth, std::min(rx, ry));
            std::vector<Vector2>& inner = scratch.b;
            Ellipse(centre, rx - w, ry - w, n, inner);
            shape.AddBand(outer, inner, line);
            shape.AddConvex(inner, fill);
            shape.AddFringe(outer, {line}, true, -1.f, fringe);
            shape.AddFringe(inner, {fill}, true, -1.f, fringe);
            break;
        }
        case host::Sprite::Shape::Ring: {
            float t = std::min(sprite.thickness() * k, std::min(rx, ry));
            if (t <= 0.f) break;
            int n = StrokeTessellator::ArcSteps(std::max(rx, ry) * ppu, 2.f * host::kPi, 12);
            auto ring = [&](float inset, std::vector<Vector2>& pts) -> const std::vector<Vector2>& {
                Ellipse(centre, rx - inset, ry - inset, n, pts);
                return pts;
            };
            const std::vector<Vector2>& outside = ring(0.f, scratch.a);
            const std::vector<Vector2>& hole = ring(t, scratch.b);
            // The colour that touches both rims, which their fringes must continue.
            Color edge = outlineWidth > 0.f ? line : fill;
            // With t = 6, an outline of 3 or more makes the two lines meet and the band is all
            // line colour; an outline of 2 puts rings at insets 0, 2, 4 and 6, for line, fill and
            // line of 2 each.
            if (outlineWidth <= 0.f) {
                shape.AddBand(outside, hole, fill);
            } else if (2.f * outlineWidth >= t) {
                shape.AddBand(outside, hole, line);
            } else {
                const std::vector<Vector2>& outerLine = ring(outlineWidth, scratch.c);
                const std::vector<Vector2>& innerLine = ring(t - outlineWidth, scratch.d);
                shape.AddBand(outside, outerLine, line);
                shape.AddBand(outerLine, innerLine, fill);
                shape.AddBand(innerLine, hole, line);
                // Added after the bands so that the fill's soft edges lie over the lines: outwards
                // on the outer ring, inwards on the inner one.
                shape.AddFringe(outerLine, {fill}, true, -1.f, fringe);
                shape.AddFringe(innerLine, {fill}, true, 1.f, fringe);
            }
            // Both edges are smoothed: the outer one outwards, the hole's one into the hole.
            shape.AddFringe(outside, {edge}, true, -1.f, fringe);
            // At t equal to the smaller radius the hole has closed up and has no rim to smooth.
            if (t < std::min(rx, ry)) shape.AddFringe(hole, {edge}, true, 1.f, fringe);
            break;
        }
        case host::Sprite::Shape::Polygon: {
            std::vector<Vector2>& pts = scratch.a;
            pts.clear();
            // Points are fractions of the rectangle: (0.5, 1) in a 4 x 6 rectangle at (2, 3)
            // becomes (4, 9).
            for (Vector2 f : sprite.points()) pts.push_back({r.x + f.x * r.width, r.y + f.y * r.height});
            if (pts.size() < 3) break;
            shape.AddPolygon(pts, fill);
            // The fringe's side is relative to the ring's direction, so the sign follows the
            // winding to keep it outside the polygon.
            shape.AddFringe(pts, {outlineWidth > 0.f ? line : fill}, true,
                            SignedArea(pts) >= 0.f ? -1.f : 1.f, fringe);
            if (outlineWidth > 0.f) {
                std::vector<StrokeTessellator::Point>& edge = scratch.edge;
                // A stroke is centred on its path, so the path is moved in by half the width and
                // the stroke's outer side falls on the polygon's edge.
                InsetEdge(pts, outlineWidth * 0.5f, outlineWidth, line, edge);
                StrokeTessellator::Style style;
                style.loop = true;
                style.pixelsPerUnit = ppu;
                StrokeTessellator::Build(edge, style, shape);
            }
            break;
        }
        case host::Sprite::Shape::GradientQuad: {
            const bool vertical = sprite.gradientDirection() == host::Sprite::GradientDirection::Vertical;
            const Color from = sprite.gradientFrom(), to = sprite.gradientTo();
            // Colour at a point: the blend along the gradient's axis.
            auto at = [&](Vector2 p) {
                // Measured across the whole rectangle, not the part inside the outline: at width
                // 10 with an outline of 1, the visible gradient runs from 0.1 to 0.9.
                float t = vertical ? (p.y - r.y) / r.height : (p.x - r.x) / r.width;
                return Color::Lerp(from, to, t);
            };
            float w = std::min(outlineWidth, std::min(rx, ry));
            Rect inner{r.x + w, r.y + w, r.width - 2.f * w, r.height - 2.f * w};
            if (w > 0.f) {
                std::vector<Vector2>&outer = scratch.a, &in = scratch.b;
                RoundedRing(r, 0.f, 0.f, 0, outer);
                RoundedRing(r, 0.f, w, 0, in);
                shape.AddBand(outer, in, line);
                shape.AddFringe(outer, {line}, true, -1.f, fringe);
            }
            if (inner.width > 0.f && inner.height > 0.f) {
                Vector2 c0{inner.x, inner.y}, c1{inner.xMax(), inner.y}, c2{inner.xMax(), inner.yMax()},
                    c3{inner.x, inner.yMax()};
                shape.AddQuad({c0, at(c0)}, {c1, at(c1)}, {c2, at(c2)}, {c3, at(c3)});
                shape.AddFringe({c0, c1, c2, c3}, {at(c0), at(c1), at(c2), at(c3)}, true, -1.f, fringe);
            }
            break;
        }
    }
    // Every case above leaves by `break`, not `return`, so this is reached for all shapes, even
    // one that added nothing.
    out.Tint(params.tint, first);
}

}  // namespace sdl
