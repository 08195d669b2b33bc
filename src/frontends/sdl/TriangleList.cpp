/*
 * Turns outlines, bands and edges into indexed triangles, appended to one vertex array and one
 * index array. A shape notes the index its first corner gets and offsets its own indices by it, so
 * shapes pile up in a list without disturbing earlier ones; corners are shared within a shape, not
 * between shapes. Moving and tinting change a finished list in place and leave its indices alone,
 * while clipping writes its result to another list. Polygons and fringes work in thread-local
 * buffers that are refilled on each call.
 */
#include "frontends/sdl/TriangleList.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

// Twice the signed area of the triangle o, a, b: positive when the path turns counter-clockwise (y
// up), zero when the points lie in line. For (0, 0), (1, 0), (0, 1) it is 1.
float Cross(host::Vector2 o, host::Vector2 a, host::Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum; the modulo closes the ring from the last point back to the first.
// Counter-clockwise rings (y up) come out positive, clockwise ones negative.
float SignedArea(View<host::Vector2> ring) {
    float area = 0.f;
    for (size_t i = 0, n = ring.size(); i < n; ++i) {
        const host::Vector2& p = ring[i];
        const host::Vector2& q = ring[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    return area * 0.5f;
}

bool InTriangle(host::Vector2 p, host::Vector2 a, host::Vector2 b, host::Vector2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so that touching
    // corners of the remaining polygon block an ear.
    return Cross(a, b, p) >= 0.f && Cross(b, c, p) >= 0.f && Cross(c, a, p) >= 0.f;
}

}  // namespace

// The absolute value gives mirroring maps, whose determinant is negative, a usable scale too:
// Scale(-2, 8) yields sqrt(16) = 4.
float Affine2::UniformScale() const { return std::sqrt(std::fabs(Determinant())); }

int TriangleList::Add(Vertex v) {
    m_vertices.push_back(v);
    return static_cast<int>(m_vertices.size()) - 1;
}

void TriangleList::AddTriangle(int i, int j, int k) {
    m_indices.push_back(i);
    m_indices.push_back(j);
    m_indices.push_back(k);
}

void TriangleList::AddTriangle(Vertex a, Vertex b, Vertex c) {
    // One index is enough to keep, as the next two vertices land right behind it.
    int i = Add(a);
    Add(b);
    Add(c);
    AddTriangle(i, i + 1, i + 2);
}

void TriangleList::AddQuad(Vertex a, Vertex b, Vertex c, Vertex d) {
    int i = Add(a);
    Add(b);
    Add(c);
    Add(d);
    // The two triangles meet along the diagonal from a to c and keep the winding of the corners.
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i, i + 2, i + 3);
}

void TriangleList::AddConvex(View<host::Vector2> ring, host::Color color) {
    if (ring.size() < 3) return;
    int first = static_cast<int>(m_vertices.size());
    for (host::Vector2 p : ring) Add({p, color});
    // Five corners give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4), each offset by `first`.
    for (int i = 1; i + 1 < static_cast<int>(ring.size()); ++i) AddTriangle(first, first + i, first + i + 1);
}

void TriangleList::AddBand(View<host::Vector2> outer, View<host::Vector2> inner, host::Color color) {
    if (outer.size() != inner.size() || outer.size() < 2) return;
    int first = static_cast<int>(m_vertices.size());
    int n = static_cast<int>(outer.size());
    // The rings are interleaved, so outer[i] sits at first + 2i and inner[i] right after it.
    for (int i = 0; i < n; ++i) {
        Add({outer[static_cast<size_t>(i)], color});
        Add({inner[static_cast<size_t>(i)], color});
    }
    for (int i = 0; i < n; ++i) {
        int o0 = first + 2 * i, i0 = o0 + 1;
        // The modulo joins the last pair to the first: with n = 4, i = 3 connects vertices 6 and 7
        // back to 0 and 1.
        int o1 = first + 2 * ((i + 1) % n), i1 = o1 + 1;
        AddTriangle(o0, o1, i1);
        AddTriangle(o0, i1, i0);
    }
}

void TriangleList::AddPolygon(View<host::Vector2> ring, host::Color color) {
    if (ring.size() < 3) return;
    // Kept between polygons: the window cuts many every frame.
    thread_local std::vector<host::Vector2> pts;
    thread_local std::vector<int> left;
    pts.assign(ring.begin(), ring.end());
    // The ear test reads a positive turn as a convex corner, which holds only for a
    // counter-clockwise ring, so clockwise input is reversed first.
    if (SignedArea(pts) < 0.f) std::reverse(pts.begin(), pts.end());
    int first = static_cast<int>(m_vertices.size());
    for (host::Vector2 p : pts) Add({p, color});

    // `left` holds the indices into `pts` of the corners not yet cut off. The vertices are already
    // in the list, so cutting an ear only adds indices.
    left.clear();
    for (int i = 0; i < static_cast<int>(pts.size()); ++i) left.push_back(i);
    // Each pass cuts one ear; a polygon that has none left (self-crossing content) is
    // finished as a fan so that something sensible still shows.
    while (left.size() > 3) {
        bool cut = false;
        size_t n = left.size();
        // The loop ends at the first cut, because erasing from `left` makes `n` and the neighbours
        // stale; the next pass starts afresh.
        for (size_t i = 0; i < n && !cut; ++i) {
            int ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
            host::Vector2 a = pts[static_cast<size_t>(ia)], b = pts[static_cast<size_t>(ib)],
                          c = pts[static_cast<size_t>(ic)];
            float turn = Cross(a, b, c);
            if (turn <= 0.f) {
                // A straight run adds no area: drop its middle point.
                if (turn == 0.f) {
                    left.erase(left.begin() + static_cast<long>(i));
                    cut = true;
                }
                continue;
            }
            bool blocked = false;
            for (int k : left) {
                if (k == ia || k == ib || k == ic) continue;
                host::Vector2 p = pts[static_cast<size_t>(k)];
                // A corner at the same place as one of the ear's own would count as lying on its
                // edge and block it, so repeated points are passed over.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            AddTriangle(first + ia, first + ib, first + ic);
            left.erase(left.begin() + static_cast<long>(i));
            cut = true;
        }
        if (!cut) break;
    }
    // With three corners left this adds exactly the last triangle; with more, the fan over what
    // remains.
    for (size_t i = 1; i + 1 < left.size(); ++i)
        AddTriangle(first + left[0], first + left[i], first + left[i + 1]);
}

void TriangleList::AddFringe(View<host::Vector2> path, View<host::Color> colors, bool closed, float side,
                             float width) {
    if (colors.empty() || !(width > 0.f)) return;
    // Kept between fringes: the window smooths thousands of edges every frame.
    thread_local std::vector<host::Vector2> pts;
    thread_local std::vector<host::Color> cols;
    thread_local std::vector<host::Vector2> normals;
    pts.clear();
    cols.clear();
    for (size_t i = 0; i < path.size(); ++i) {
        // Points closer than a thousandth of the width are merged, as such a short edge gives no
        // dependable direction for its normal. The colour is looked up by the index in `path`, so
        // it stays with its point after others are dropped.
        if (!pts.empty() && host::Vector2::Distance(pts.back(), path[i]) < width * 1e-3f) continue;
        pts.push_back(path[i]);
        cols.push_back(colors.size() == 1 ? colors[0] : colors[std::min(i, colors.size() - 1)]);
    }
    // A closed path may repeat its first point at the end; the closing edge would then have no
    // length.
    if (closed && pts.size() > 2 && host::Vector2::Distance(pts.front(), pts.back()) < width * 1e-3f) {
        pts.pop_back();
        cols.pop_back();
    }
    const size_t n = pts.size();
    if (n < 2) return;
    // Two points cannot enclose anything: closing them would only run back along the same edge.
    closed = closed && n > 2;
    const size_t edges = closed ? n : n - 1;
    normals.resize(edges);
    for (size_t e = 0; e < edges; ++e) {
        host::Vector2 d = (pts[(e + 1) % n] - pts[e]).normalized();
        // The direction turned a quarter to the left: travelling along (1, 0) gives (0, 1) for
        // side +1 and (0, -1) for side -1.
        normals[e] = host::Vector2{-d.y, d.x} * side;
    }
    const float half = width * 0.5f;
    int first = static_cast<int>(m_vertices.size());
    for (size_t i = 0; i < n; ++i) {
        // A corner takes the normals of the edges on both sides of it. The ends of an open path
        // have one edge only and use its normal twice.
        host::Vector2 before = closed ? normals[(i + edges - 1) % edges] : normals[i == 0 ? 0 : i - 1];
        host::Vector2 after = closed ? normals[i % edges] : normals[std::min(i, edges - 1)];
        host::Vector2 v = (before + after).normalized();
        // Mitred so that the strip keeps its width around corners, within reason at sharp ones.
        float c = host::Vector2::Dot(v, after);
        // `c` is the cosine of half the turn. At a right angle it is about 0.71, which lengthens
        // the offset to 1.41 times `half`; the floor of 0.3 stops a spike at about 3.3 times and
        // keeps the divisor from reaching zero.
        host::Vector2 offset = v * (half / std::max(c, 0.3f));
        host::Color clear = cols[i];
        clear.a = 0.f;
        // Each point adds a pair, the solid vertex first and the clear one after it; the quads
        // below count on that order.
        Add({pts[i] - offset, cols[i]});
        Add({pts[i] + offset, clear});
    }
    for (size_t i = 0; i < edges; ++i) {
        int a = first + 2 * static_cast<int>(i), b = first + 2 * static_cast<int>((i + 1) % n);
        AddTriangle(a, b, b + 1);
        AddTriangle(a, b + 1, a + 1);
    }
}

void TriangleList::Append(const TriangleList& other) {
    int base = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), other.m_vertices.begin(), other.m_vertices.end());
    const size_t at = m_indices.size();
    m_indices.resize(at + other.m_indices.size());
    // The copied indices counted from the other list's first vertex, so they shift by the vertices
    // that were here before.
    for (size_t k = 0; k < other.m_indices.size(); ++k) m_indices[at + k] = base + other.m_indices[k];
}

void TriangleList::Transform(const Affine2& m) {
    for (Vertex& v : m_vertices) v.p = m(v.p);
}

void TriangleList::Tint(host::Color tint, size_t first) {
    // White multiplies by one, so the pass can be skipped.
    if (tint == host::Color::white()) return;
    for (size_t i = first; i < m_vertices.size(); ++i) m_vertices[i].c = Multiply(m_vertices[i].c, tint);
}

void TriangleList::ClipHalfPlane(host::Vector2 point, host::Vector2 normal, TriangleList& out) const {
    out.Clear();
    // Signed distance from the line, scaled by the length of `normal`. That length cancels out in
    // the crossing ratio below, so the normal need not be a unit vector.
    auto side = [&](host::Vector2 p) { return (p.x - point.x) * normal.x + (p.y - point.y) * normal.y; };
    auto lerp = [](const Vertex& a, const Vertex& b, float t) {
        return Vertex{a.p + (b.p - a.p) * t,
                      host::Color{a.c.r + (b.c.r - a.c.r) * t, a.c.g + (b.c.g - a.c.g) * t,
                                  a.c.b + (b.c.b - a.c.b) * t, a.c.a + (b.c.a - a.c.a) * t}};
    };
    for (size_t t = 0; t + 2 < m_indices.size(); t += 3) {
        const Vertex* tri[3] = {&m_vertices[static_cast<size_t>(m_indices[t])],
                                &m_vertices[static_cast<size_t>(m_indices[t + 1])],
                                &m_vertices[static_cast<size_t>(m_indices[t + 2])]};
        float s[3] = {side(tri[0]->p), side(tri[1]->p), side(tri[2]->p)};
        if (s[0] >= 0.f && s[1] >= 0.f && s[2] >= 0.f) {
            // Surviving triangles get three vertices of their own, so corners shared in this list
            // are no longer shared in `out`.
            out.AddTriangle(*tri[0], *tri[1], *tri[2]);
            continue;
        }
        if (s[0] < 0.f && s[1] < 0.f && s[2] < 0.f) continue;
        // One pass of Sutherland-Hodgman over the three edges: at most four corners.
        Vertex poly[4];
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            int j = (i + 1) % 3;
            if (s[i] >= 0.f) poly[n++] = *tri[i];
            // The edge changes sides, so the divisor cannot be zero. Distances 3 and -1 put the
            // crossing at t = 3 / 4, and the colour blends by the same share. One corner kept
            // gives three points in all, two kept give four.
            if ((s[i] >= 0.f) != (s[j] >= 0.f)) poly[n++] = lerp(*tri[i], *tri[j], s[i] / (s[i] - s[j]));
        }
        if (n >= 3) out.AddTriangle(poly[0], poly[1], poly[2]);
        if (n == 4) out.AddTriangle(poly[0], poly[2], poly[3]);
    }
}

}  // namespace sdl
