#pragma once

#include <span>
#include <vector>

#include "host/render/Renderer.h"

namespace host {

/// A strip drawn through a list of points, its width and colour blended from the start
/// to the end. Points are in world space or in the object's local space.
class LineRenderer : public Renderer {
public:
    LineRenderer();
    ~LineRenderer() override;
    Kind kind() const override { return Kind::Line; }

    int positionCount() const { return static_cast<int>(m_positions.size()); }
    /// Grows with points at the origin or drops points from the end; negative means 0.
    void SetPositionCount(int n);
    const std::vector<Vector3>& positions() const { return m_positions; }
    /// Copies the points; this renderer's storage is kept (a road rebuilds every frame).
    void SetPositions(std::span<const Vector3> p);
    void SetPositions(std::vector<Vector3>&& p) { m_positions = std::move(p); }
    /// Out-of-range indices are refused with one log line.
    void SetPosition(int index, Vector3 p);
    /// The point at `index`, or the origin (with one log line) when out of range.
    Vector3 GetPosition(int index) const;
    /// The points in world space, whichever space they are kept in.
    std::vector<Vector3> WorldPositions() const;
    /// The same into `out`, keeping its storage (a frontend drawing every frame).
    void WorldPositions(std::vector<Vector3>& out) const;

    bool useWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool v) { m_useWorldSpace = v; }
    /// Joins the last point back to the first.
    bool loop() const { return m_loop; }
    void SetLoop(bool v) { m_loop = v; }

    float startWidth() const { return m_startWidth; }
    void SetStartWidth(float w) { m_startWidth = w < 0.f ? 0.f : w; }
    float endWidth() const { return m_endWidth; }
    void SetEndWidth(float w) { m_endWidth = w < 0.f ? 0.f : w; }
    /// Both widths at once.
    void SetWidth(float w) { SetStartWidth(w), SetEndWidth(w); }
    float widthMultiplier() const { return m_widthMultiplier; }
    void SetWidthMultiplier(float m) { m_widthMultiplier = m < 0.f ? 0.f : m; }
    Color startColor() const { return m_startColor; }
    void SetStartColor(Color c) { m_startColor = c; }
    Color endColor() const { return m_endColor; }
    void SetEndColor(Color c) { m_endColor = c; }
    /// Extra vertices that round the ends and the corners (0 = square).
    int numCapVertices() const { return m_capVertices; }
    void SetNumCapVertices(int n) { m_capVertices = n < 0 ? 0 : n; }
    int numCornerVertices() const { return m_cornerVertices; }
    void SetNumCornerVertices(int n) { m_cornerVertices = n < 0 ? 0 : n; }

    /// Box around the points, grown by half the widest width.
    Bounds bounds() const override;

private:
    std::vector<Vector3> m_positions;
    bool m_useWorldSpace = true;
    bool m_loop = false;
    float m_startWidth = 1.f;
    float m_endWidth = 1.f;
    float m_widthMultiplier = 1.f;
    Color m_startColor = Color::white();
    Color m_endColor = Color::white();
    int m_capVertices = 0;
    int m_cornerVertices = 0;
};

}  // namespace host
