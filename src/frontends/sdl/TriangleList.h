#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "host/object/Vector.h"

namespace sdl {

/// A corner of flat-coloured 2D geometry.
struct Vertex {
    host::Vector2 p;
    host::Color c;
};

/// An affine map of the plane: (x, y) -> (a x + b y + tx, c x + d y + ty).
struct Affine2 {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    host::Vector2 operator()(host::Vector2 p) const {
        return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty};
    }
    /// This map applied after `o`.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    /// The map sending (0, 0), (1, 0) and (0, 1) to the three given points.
    static Affine2 FromPoints(host::Vector2 origin, host::Vector2 xEnd, host::Vector2 yEnd) {
        return {xEnd.x - origin.x, yEnd.x - origin.x, xEnd.y - origin.y,
                yEnd.y - origin.y, origin.x,          origin.y};
    }
    static Affine2 Translate(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }
    float Determinant() const { return a * d - b * c; }
    /// Average length change (square root of the area change): pixels per unit for shapes.
    float UniformScale() const;
};

/// A read-only run of values in storage someone else keeps: a vector, an array, or a
/// braced list written at the call (which lives until the call returns). Lets the
/// tessellators pass points and colours without copying them into new vectors.
template <class T>
class View {
public:
    View() : m_data(nullptr), m_size(0) {}
    View(const std::vector<T>& v) : m_data(v.data()), m_size(v.size()) {}
    // The list's array lives until the end of the call the list was written in, which is
    // as long as a View passed as an argument is used.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winit-list-lifetime"
#endif
    View(std::initializer_list<T> l) : m_data(l.begin()), m_size(l.size()) {}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    template <size_t N>
    View(const std::array<T, N>& a) : m_data(a.data()), m_size(N) {}
    View(const T* data, size_t size) : m_data(data), m_size(size) {}

    const T& operator[](size_t i) const { return m_data[i]; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    const T& front() const { return m_data[0]; }
    const T& back() const { return m_data[m_size - 1]; }

private:
    const T* m_data;
    size_t m_size;
};

/// Coloured triangles, built by the tessellators and handed to the GeometryBatch.
class TriangleList {
public:
    /// Adds a vertex and returns its index.
    int Add(Vertex v);
    void AddTriangle(int i, int j, int k);
    void AddTriangle(Vertex a, Vertex b, Vertex c);
    /// Two triangles over four corners given in order around the quad.
    void AddQuad(Vertex a, Vertex b, Vertex c, Vertex d);
    /// A convex polygon, as a fan from its first corner.
    void AddConvex(View<host::Vector2> ring, host::Color color);
    /// A band between two closed rings of the same length (outer[i] faces inner[i]).
    void AddBand(View<host::Vector2> outer, View<host::Vector2> inner, host::Color color);
    /// Any simple polygon (convex or not), cut into triangles by ear clipping.
    void AddPolygon(View<host::Vector2> ring, host::Color color);
    /// Smooths an edge: a strip `width` wide centred on the path, fading from the path's
    /// colour to clear on one side (`side` +1: left of the direction of travel, -1: right).
    /// `colors` holds one colour per point, or one for all.
    void AddFringe(View<host::Vector2> path, View<host::Color> colors, bool closed, float side, float width);
    void Append(const TriangleList& other);

    /// Moves every vertex by `m`.
    void Transform(const Affine2& m);
    /// Multiplies every colour by `tint`.
    void Tint(host::Color tint) { Tint(tint, 0); }
    /// Multiplies the colours of the vertices from index `first` on by `tint`.
    void Tint(host::Color tint, size_t first);
    template <class F>
    void MapColors(const F& f) {
        for (Vertex& v : m_vertices) v.c = f(v.c);
    }
    /// The part on the side of the line through `point` that `normal` points to, in `out`
    /// (which is emptied first; it must not be this list).
    void ClipHalfPlane(host::Vector2 point, host::Vector2 normal, TriangleList& out) const;
    TriangleList ClipHalfPlane(host::Vector2 point, host::Vector2 normal) const {
        TriangleList out;
        ClipHalfPlane(point, normal, out);
        return out;
    }

    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    bool empty() const { return m_indices.empty(); }
    void Clear() { m_vertices.clear(), m_indices.clear(); }

private:
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

/// Component-wise product of two colours.
inline host::Color Multiply(host::Color x, host::Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

}  // namespace sdl
