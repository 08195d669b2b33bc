#include "road/RoadOutline.h"

#include "host/object/GameObject.h"
#include "host/render/LineRenderer.h"

void RoadOutline::Awake() {
    if (!outline) outline = GetComponent<host::LineRenderer>();
    if (!source && gameObject().parent()) source = gameObject().parent()->GetComponent<host::LineRenderer>();
}

void RoadOutline::LateUpdate() {
    if (!source || !outline) return;
    const auto& pts = source->positions();
    float lastX = pts.empty() ? 0.f : pts.back().x;
    // A piece only grows at its end, so count and last point tell whether it changed.
    if (static_cast<int>(pts.size()) == m_copiedCount && lastX == m_copiedLastX) return;
    outline->SetPositions(pts);
    m_copiedCount = static_cast<int>(pts.size());
    m_copiedLastX = lastX;
}
