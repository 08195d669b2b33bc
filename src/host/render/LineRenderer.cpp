/*
 * Stores a line's points in world or local space and converts them on request for drawing and
 * bounds. The point list borrows its storage from a shared pool in the constructor and returns it
 * in the destructor. WorldPositions and bounds both branch on m_useWorldSpace, so they have to
 * agree on what a stored point means.
 */
#include "host/render/LineRenderer.h"

#include <algorithm>

#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/object/ReusedStorage.h"

namespace host {

// A road piece is made for every stroke: its points take the storage of culled ones.
LineRenderer::LineRenderer() : m_positions(SpareVectors<Vector3>::Take()) {}
LineRenderer::~LineRenderer() { SpareVectors<Vector3>::Give(m_positions); }

void LineRenderer::SetPositions(std::span<const Vector3> p) { AssignReusingStorage(m_positions, p); }

void LineRenderer::SetPositionCount(int n) { m_positions.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on '" + gameObject().name() + "': SetPosition index " +
                   std::to_string(index) + " out of " + std::to_string(positionCount()));
        return;
    }
    m_positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on '" + gameObject().name() + "': GetPosition index " +
                   std::to_string(index) + " out of " + std::to_string(positionCount()));
        return {};
    }
    return m_positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    std::vector<Vector3> out;
    WorldPositions(out);
    return out;
}

void LineRenderer::WorldPositions(std::vector<Vector3>& out) const {
    // Clearing keeps the capacity, so a caller that passes the same vector again avoids new
    // allocations.
    out.clear();
    if (m_useWorldSpace) {
        out.assign(m_positions.begin(), m_positions.end());
        return;
    }
    out.reserve(m_positions.size());
    for (const Vector3& p : m_positions) out.push_back(transform().TransformPoint(p));
}

Bounds LineRenderer::bounds() const {
    // With no points the box has zero size and sits at the object, even in world-space mode.
    if (m_positions.empty()) return {transform().position(), {}};
    auto world = [&](const Vector3& p) { return m_useWorldSpace ? p : transform().TransformPoint(p); };
    // Seeded from the first point, so that the origin is not drawn into the box.
    Bounds b(world(m_positions.front()), {});
    for (const Vector3& p : m_positions) b.Encapsulate(world(p));
    // Widths 1 and 3 with multiplier 2 give half = 3, so the box grows by 6 in x and y; z stays as
    // it is.
    float half = 0.5f * std::max(m_startWidth, m_endWidth) * m_widthMultiplier;
    b.size += Vector3{2.f * half, 2.f * half, 0.f};
    return b;
}

}  // namespace host
