/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle. Value
 * changes pass through Set, which clamps, stores, lays out and then notifies. Pointer input
 * becomes a fraction along the slider's own rectangle and joins the same path through
 * SetNormalizedValue.
 */
#include "host/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "host/object/GameObject.h"
#include "host/ui/RectTransform.h"

namespace host {

float Slider::Clamp(float v) const {
    // The setters accept limits in either order, but std::clamp needs the lower one first.
    float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    v = std::clamp(v, lo, hi);
    return m_wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    float nv = Clamp(v);
    bool changed = nv != m_value;
    // Stored and laid out before the event, so a listener that reads the slider finds the new
    // value.
    m_value = nv;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(m_value);
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) return;
    m_min = v;
    Set(m_value, true);
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) return;
    m_max = v;
    // Running the current value through Set again applies the new limit: 0.8 with the maximum
    // lowered to 0.5 becomes 0.5 and is announced.
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool v) {
    m_wholeNumbers = v;
    Set(m_value, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (m_max == m_min) return 0.f;
    // This also works with swapped limits: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    Set(m_min + (m_max - m_min) * std::clamp(t, 0.f, 1.f), true);
}

void Slider::SetDirection(Direction d) {
    m_direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    m_fillRect = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    m_handleRect = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft;
    const bool reversed = m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    auto setAxis = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (m_fillRect) {
        // At t = 0.3 the fill spans 0 to 0.3 along the axis, or 0.7 to 1 when reversed; across it,
        // always the full width.
        Vector2 lo{0.f, 0.f}, hi{1.f, 1.f};
        if (reversed)
            setAxis(lo, 1.f - t);
        else
            setAxis(hi, t);
        m_fillRect->SetAnchors(lo, hi);
    }
    if (m_handleRect) {
        Vector2 lo{0.f, 0.f}, hi{1.f, 1.f};
        float at = reversed ? 1.f - t : t;
        // Both anchors meet at one point along the axis, so the handle follows the value without
        // stretching that way.
        setAxis(lo, at);
        setAxis(hi, at);
        m_handleRect->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    Rect r = rt->screenRect();
    float t = 0.f;
    switch (m_direction) {
        case Direction::LeftToRight:
            // A press at x = 150 on a rectangle starting at 100 and 200 wide gives 0.25. Positions
            // beyond the ends are clamped later by SetNormalizedValue, and an empty rectangle
            // gives 0.
            t = r.width > 0.f ? (screen.x - r.x) / r.width : 0.f;
            break;
        case Direction::RightToLeft:
            t = r.width > 0.f ? 1.f - (screen.x - r.x) / r.width : 0.f;
            break;
        case Direction::BottomToTop:
            t = r.height > 0.f ? (screen.y - r.y) / r.height : 0.f;
            break;
        case Direction::TopToBottom:
            t = r.height > 0.f ? 1.f - (screen.y - r.y) / r.height : 0.f;
            break;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

}  // namespace host
