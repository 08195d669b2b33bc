#pragma once

#include <string>
#include <vector>

#include "host/object/Bounds.h"
#include "host/object/Vector.h"

namespace host {

/// Triangles in an object's local space: vertices with optional uv and colour per vertex.
/// Setters refuse data that would make the mesh unsafe to draw (indices out of range,
/// per-vertex lists of the wrong length) with one log line and keep the old data.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    /// Replaces the vertices; uv, colours and triangles that no longer fit are dropped.
    void SetVertices(std::vector<Vector3> v);
    const std::vector<Vector2>& uv() const { return m_uv; }
    /// Empty, or one per vertex.
    bool SetUV(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return m_colors; }
    /// Empty, or one per vertex.
    bool SetColors(std::vector<Color> c);
    const std::vector<int>& triangles() const { return m_triangles; }
    /// Three indices per triangle, each naming an existing vertex.
    bool SetTriangles(std::vector<int> t);
    /// Removes everything.
    void Clear();

    /// Box around the vertices in local space, as of the last RecalculateBounds
    /// (SetVertices recalculates it).
    Bounds bounds() const { return m_bounds; }
    void RecalculateBounds();
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }

private:
    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<int> m_triangles;
    Bounds m_bounds;
};

}  // namespace host
