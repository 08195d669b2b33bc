/*
 * Ages and extends a trail once per frame and computes the box around its points. New points go in
 * at the back, so the oldest is at the front and expiry can stop at the first young one.
 */
#include "host/render/TrailRenderer.h"

#include <algorithm>

#include "host/object/Transform.h"
#include "host/object/World.h"

namespace host {

std::vector<Vector3> TrailRenderer::Positions() const {
    std::vector<Vector3> out;
    out.reserve(m_points.size());
    for (const Point& p : m_points) out.push_back(p.position);
    return out;
}

void TrailRenderer::RenderFrameStep() {
    const double now = World().time().timeAsDouble();
    while (!m_points.empty() && now - m_points.front().time > m_time) m_points.pop_front();
    // Expiry has already run, so a trail that stopped emitting still fades out.
    if (!m_emitting) return;
    Vector3 pos = transform().position();
    if (m_points.empty() || Vector3::Distance(m_points.back().position, pos) >= m_minVertexDistance)
        m_points.push_back({pos, now});
}

Bounds TrailRenderer::bounds() const {
    if (m_points.empty()) return {transform().position(), {}};
    Bounds b(m_points.front().position, {});
    for (const Point& p : m_points) b.Encapsulate(p.position);
    // Widths 0.5 and 0.2 with multiplier 2 give 1, half a unit on each side.
    float w = std::max(m_startWidth, m_endWidth) * m_widthMultiplier;
    b.size += Vector3{w, w, 0.f};
    return b;
}

}  // namespace host
