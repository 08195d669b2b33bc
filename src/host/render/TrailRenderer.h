#pragma once

#include <deque>
#include <vector>

#include "host/render/Renderer.h"

namespace host {

/// A fading ribbon behind a moving object. Once per frame (after LateUpdate) it records
/// the object's world position when it has moved at least minVertexDistance from the
/// last recorded point, and drops points older than `time` seconds of game time.
/// The start width and colour belong to the newest point, the end ones to the oldest.
class TrailRenderer : public Renderer {
public:
    struct Point {
        Vector3 position;
        double time;  // game time when recorded
    };

    Kind kind() const override { return Kind::Trail; }

    /// Seconds a point lives.
    float time() const { return m_time; }
    void SetTime(float t) { m_time = t < 0.f ? 0.f : t; }
    float minVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float d) { m_minVertexDistance = d < 0.f ? 0.f : d; }
    /// Whether new points are recorded (old ones still expire).
    bool emitting() const { return m_emitting; }
    void SetEmitting(bool v) { m_emitting = v; }

    float startWidth() const { return m_startWidth; }
    void SetStartWidth(float w) { m_startWidth = w < 0.f ? 0.f : w; }
    float endWidth() const { return m_endWidth; }
    void SetEndWidth(float w) { m_endWidth = w < 0.f ? 0.f : w; }
    void SetWidth(float w) { SetStartWidth(w), SetEndWidth(w); }
    float widthMultiplier() const { return m_widthMultiplier; }
    void SetWidthMultiplier(float m) { m_widthMultiplier = m < 0.f ? 0.f : m; }
    Color startColor() const { return m_startColor; }
    void SetStartColor(Color c) { m_startColor = c; }
    Color endColor() const { return m_endColor; }
    void SetEndColor(Color c) { m_endColor = c; }

    /// Recorded points, oldest first, world space.
    const std::deque<Point>& points() const { return m_points; }
    int positionCount() const { return static_cast<int>(m_points.size()); }
    /// Point positions, oldest first.
    std::vector<Vector3> Positions() const;
    /// Removes every point (the trail starts again from where the object is).
    void Clear() { m_points.clear(); }

    Bounds bounds() const override;

protected:
    void RenderFrameStep() override;
    bool StepsEachFrame() const override { return true; }

private:
    std::deque<Point> m_points;
    float m_time = 5.f;
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;
    float m_startWidth = 1.f;
    float m_endWidth = 1.f;
    float m_widthMultiplier = 1.f;
    Color m_startColor = Color::white();
    Color m_endColor = Color::white();
};

}  // namespace host
