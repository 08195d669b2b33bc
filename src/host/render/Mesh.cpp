/*
 * Holds triangle data and keeps its lists consistent with each other. Vertices must be set first,
 * because the uv, colour and triangle setters check against the current vertex count. Those
 * setters test everything before they move data in, so a refusal leaves the old list whole.
 */
#include "host/render/Mesh.h"

#include <algorithm>

#include "host/object/Log.h"

namespace host {

void Mesh::SetVertices(std::vector<Vector3> v) {
    m_vertices = std::move(v);
    // Lists of the same length survive, so moving vertices about keeps uv and colours.
    if (m_uv.size() != m_vertices.size()) m_uv.clear();
    if (m_colors.size() != m_vertices.size()) m_colors.clear();
    const int n = vertexCount();
    // One bad index drops the whole list: going from 4 vertices to 3 clears triangles 0,1,2 and
    // 0,2,3 together. Negative indices need no test, as SetTriangles has refused them.
    if (std::any_of(m_triangles.begin(), m_triangles.end(), [n](int i) { return i >= n; }))
        m_triangles.clear();
    RecalculateBounds();
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
    if (!uv.empty() && uv.size() != m_vertices.size()) {
        Log::Error("Mesh '" + m_name + "': " + std::to_string(uv.size()) + " uv for " +
                   std::to_string(m_vertices.size()) + " vertices; uv not set");
        return false;
    }
    m_uv = std::move(uv);
    return true;
}

bool Mesh::SetColors(std::vector<Color> c) {
    if (!c.empty() && c.size() != m_vertices.size()) {
        Log::Error("Mesh '" + m_name + "': " + std::to_string(c.size()) + " colours for " +
                   std::to_string(m_vertices.size()) + " vertices; colours not set");
        return false;
    }
    m_colors = std::move(c);
    return true;
}

bool Mesh::SetTriangles(std::vector<int> t) {
    if (t.size() % 3 != 0) {
        Log::Error("Mesh '" + m_name + "': triangle list length " + std::to_string(t.size()) +
                   " is not a multiple of 3; triangles not set");
        return false;
    }
    const int n = vertexCount();
    if (std::any_of(t.begin(), t.end(), [n](int i) { return i < 0 || i >= n; })) {
        Log::Error("Mesh '" + m_name + "': a triangle index is outside the " + std::to_string(n) +
                   " vertices; triangles not set");
        return false;
    }
    m_triangles = std::move(t);
    return true;
}

void Mesh::Clear() {
    m_vertices.clear();
    m_uv.clear();
    m_colors.clear();
    m_triangles.clear();
    // The bounds are reset with the lists; the name is kept.
    m_bounds = {};
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = {};
        return;
    }
    // Starting from the first vertex keeps the origin out of the box unless the mesh reaches it.
    Bounds b(m_vertices.front(), {});
    for (const Vector3& v : m_vertices) b.Encapsulate(v);
    m_bounds = b;
}

}  // namespace host
