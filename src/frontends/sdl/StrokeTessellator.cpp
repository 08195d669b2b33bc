/*
 * Cleans a polyline into points with usable directions, then appends triangles to the caller's
 * list in three passes: a quad per segment, a wedge in the outer gap of corners, and round caps on
 * an open line. The passes index the same cleaned list, so the filtering has to come first. Side
 * edges get a one-pixel fringe whose sign names the outside, +1 for the left of travel and -1 for
 * the right. The scratch lists are thread-local, so strokes built on different threads do not
 * share them.
 */
#include "frontends/sdl/StrokeTessellator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sdl {

namespace {

using host::Vector2;

Vector2 Rotate(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A quarter turn counter-clockwise, which is the left of travel: (1, 0) gives (0, 1).
Vector2 Normal(Vector2 dir) { return {-dir.y, dir.x}; }

// A fan around `center` sweeping `from` (a radius vector) by `radians` (positive:
// counter-clockwise), its arc smoothed by a fringe `fringe` wide.
void Fan(TriangleList& out, Vector2 center, Vector2 from, float radians, int steps, host::Color color,
         float fringe) {
    // The wedge shares one centre vertex: 8 steps make 10 vertices and 8 triangles.
    int c = out.Add({center, color});
    thread_local std::vector<Vector2> arc;  // kept between fans
    arc.assign(1, center + from);
    int prev = out.Add({arc.back(), color});
    for (int k = 1; k <= steps; ++k) {
        arc.push_back(center + Rotate(from, radians * static_cast<float>(k) / static_cast<float>(steps)));
        int next = out.Add({arc.back(), color});
        out.AddTriangle(c, prev, next);
        prev = next;
    }
    // Travelling counter-clockwise the outside is on the right.
    out.AddFringe(arc, {color}, false, radians >= 0.f ? -1.f : 1.f, fringe);
}

}  // namespace

int StrokeTessellator::ArcSteps(float radiusPixels, float radians, int minimum) {
    constexpr float kError = 0.25f;
    // A chord across angle t strays r * (1 - cos(t / 2)) from its circle, solved here for t.
    // Radius 10 gives about 0.448 rad, so a quarter turn takes 4 steps. Tiny radii would leave the
    // range of acos, hence the fixed step.
    float step = radiusPixels > kError ? 2.f * std::acos(1.f - kError / radiusPixels) : host::kPi * 0.5f;
    step = std::max(step, 0.05f);
    int steps = static_cast<int>(std::ceil(std::fabs(radians) / step));
    return std::clamp(std::max(steps, minimum), 1, 64);
}

void StrokeTessellator::Build(const std::vector<Point>& points, const Style& style, TriangleList& out) {
    const float ppu = style.pixelsPerUnit > 0.f ? style.pixelsPerUnit : 1.f;
    // Points closer than a hundredth of a pixel give no direction; keep the later one's looks.
    const float eps = 0.01f / ppu;
    // Kept between strokes: the window draws many every frame.
    thread_local std::vector<Point> pts;
    pts.clear();
    pts.reserve(points.size());
    for (const Point& p : points) {
        if (!std::isfinite(p.p.x) || !std::isfinite(p.p.y) || !std::isfinite(p.width)) continue;
        if (!pts.empty() && Vector2::Distance(pts.back().p, p.p) < eps) {
            pts.back() = p;
            continue;
        }
        pts.push_back(p);
    }
    // If the caller repeated the first point, the closing segment would have no length. A, B, A
    // shrinks to two points here and is drawn as an open line.
    if (style.loop && pts.size() > 2 && Vector2::Distance(pts.front().p, pts.back().p) < eps) pts.pop_back();
    const size_t n = pts.size();
    if (n < 2) return;
    const bool loop = style.loop && n > 2;
    const size_t segments = loop ? n : n - 1;
    const float fringe = 1.f / ppu;  // one pixel of edge smoothing

    for (size_t s = 0; s < segments; ++s) {
        const Point& a = pts[s];
        const Point& b = pts[(s + 1) % n];
        Vector2 nrm = Normal((b.p - a.p).normalized());
        float ha = a.width * 0.5f, hb = b.width * 0.5f;
        out.AddQuad({a.p + nrm * ha, a.color}, {b.p + nrm * hb, b.color}, {b.p - nrm * hb, b.color},
                    {a.p - nrm * ha, a.color});
        out.AddFringe({a.p + nrm * ha, b.p + nrm * hb}, {a.color, b.color}, false, 1.f, fringe);
        out.AddFringe({a.p - nrm * ha, b.p - nrm * hb}, {a.color, b.color}, false, -1.f, fringe);
    }

    // An open line has corners only at its inner points. Adding n before subtracting 1 keeps the
    // unsigned index from wrapping at i = 0.
    for (size_t i = loop ? 0 : 1; i < (loop ? n : n - 1); ++i) {
        const Point& prev = pts[(i + n - 1) % n];
        const Point& cur = pts[i];
        const Point& next = pts[(i + 1) % n];
        float hw = cur.width * 0.5f;
        if (hw <= 0.f) continue;
        Vector2 d0 = (cur.p - prev.p).normalized(), d1 = (next.p - cur.p).normalized();
        float cross = d0.x * d1.y - d0.y * d1.x;
        // Zero means straight on. (1, 0) followed by (0, 1) has cross 1 and dot 0, a quarter turn.
        float turn = std::atan2(std::fabs(cross), Vector2::Dot(d0, d1));
        if (turn < 1e-3f) continue;
        // The gap opens on the outside of the turn: the right side for a left turn.
        float side = cross > 0.f ? -1.f : 1.f;
        Vector2 n0 = Normal(d0) * side, n1 = Normal(d1) * side;
        if (style.cornerVertices > 0) {
            float sweep = (n0.x * n1.y - n0.y * n1.x) >= 0.f ? turn : -turn;
            Fan(out, cur.p, n0 * hw, sweep, ArcSteps(hw * ppu, turn, style.cornerVertices), cur.color,
                fringe);
            continue;
        }
        float outside = (n0.x * n1.y - n0.y * n1.x) >= 0.f ? -1.f : 1.f;
        Vector2 a = cur.p + n0 * hw, b = cur.p + n1 * hw;
        Vector2 bisector = (n0 + n1).normalized();
        // The cosine of half the turn. The mitre tip lies hw / cosHalf from the point, 1.41 hw at
        // a right angle, so the limit of 0.25 allows tips up to 4 hw, or turns up to about 151
        // degrees.
        float cosHalf = Vector2::Dot(bisector, n0);
        // Long spikes at sharp turns are cut flat, as drawing programs do.
        if (cosHalf > 0.25f) {
            Vector2 m = cur.p + bisector * (hw / cosHalf);
            out.AddQuad({cur.p, cur.color}, {a, cur.color}, {m, cur.color}, {b, cur.color});
            out.AddFringe({a, m, b}, {cur.color}, false, outside, fringe);
        } else {
            out.AddTriangle({cur.p, cur.color}, {a, cur.color}, {b, cur.color});
            out.AddFringe({a, b}, {cur.color}, false, outside, fringe);
        }
    }

    if (!loop && style.capVertices > 0) {
        const Point& first = pts.front();
        const Point& last = pts.back();
        Vector2 dStart = (pts[1].p - first.p).normalized();
        Vector2 dEnd = (last.p - pts[n - 2].p).normalized();
        // Both caps start at the left edge: the first sweeps +pi behind the start, the last -pi
        // ahead of the end.
        float hs = first.width * 0.5f, he = last.width * 0.5f;
        if (hs > 0.f)
            Fan(out, first.p, Normal(dStart) * hs, host::kPi,
                ArcSteps(hs * ppu, host::kPi, style.capVertices), first.color, fringe);
        if (he > 0.f)
            Fan(out, last.p, Normal(dEnd) * he, -host::kPi, ArcSteps(he * ppu, host::kPi, style.capVertices),
                last.color, fringe);
    }
}

}  // namespace sdl
