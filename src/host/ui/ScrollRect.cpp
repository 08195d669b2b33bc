/*
 * Scrolls by moving the content rectangle, and reads the position back from where content and
 * viewport lie now. Get and Set handle one axis at a time with measurements from Geometry, while
 * m_stored holds the last value set for when there is nothing to scroll.
 */
#include "host/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "host/object/GameObject.h"
#include "host/ui/RectTransform.h"

namespace host {

RectTransform* ScrollRect::viewport() const {
    return m_viewport ? m_viewport : GetComponent<RectTransform>();
}

bool ScrollRect::Geometry(int axis, float& viewMin, float& viewSize, float& contentMin,
                          float& contentSize) const {
    const RectTransform* view = viewport();
    if (!m_content || !view) return false;
    Rect v = view->canvasRect(), c = m_content->canvasRect();
    viewMin = axis == 0 ? v.x : v.y;
    viewSize = axis == 0 ? v.width : v.height;
    contentMin = axis == 0 ? c.x : c.y;
    contentSize = axis == 0 ? c.width : c.height;
    return true;
}

float ScrollRect::Get(int axis) const {
    float viewMin, viewSize, contentMin, contentSize;
    if (!Geometry(axis, viewMin, viewSize, contentMin, contentSize))
        return axis == 0 ? m_stored.x : m_stored.y;
    float hidden = contentSize - viewSize;
    // Without overflow the division below has no usable divisor, so the stored value is the
    // answer.
    if (hidden <= 1e-4f) return axis == 0 ? m_stored.x : m_stored.y;
    return (viewMin - contentMin) / hidden;
}

void ScrollRect::Set(int axis, float v) {
    if (!std::isfinite(v)) return;
    float before = Get(axis);
    (axis == 0 ? m_stored.x : m_stored.y) = v;
    float viewMin, viewSize, contentMin, contentSize;
    if (Geometry(axis, viewMin, viewSize, contentMin, contentSize) && contentSize - viewSize > 1e-4f) {
        // With the view at 0 and 100 wide, content 300 wide and v = 0.5, the content's edge
        // belongs at 0 - 0.5 * 200 = -100; shift is the distance left to get there.
        float shift = (viewMin - v * (contentSize - viewSize)) - contentMin;
        if (shift != 0.f) {
            Vector2 delta = axis == 0 ? Vector2{shift, 0.f} : Vector2{0.f, shift};
            m_content->SetPosition(m_content->position() + delta * m_content->scaleFactor());
        }
    }
    // Comparing what Get reports before and after covers both a moved content and a merely stored
    // value.
    if (Get(axis) != before) onValueChanged.Raise(normalizedPosition());
}

float ScrollRect::verticalScrollbarValue() const {
    return std::clamp(verticalNormalizedPosition(), 0.f, 1.f);
}

void ScrollRect::SetVerticalScrollbarValue(float v) {
    if (!std::isfinite(v)) return;
    SetVerticalNormalizedPosition(std::clamp(v, 0.f, 1.f));
}

}  // namespace host
