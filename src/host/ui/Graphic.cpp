/*
 * Combines an element's colours and answers area queries through its RectTransform.
 */
#include "host/ui/Graphic.h"

#include "host/ui/Canvas.h"
#include "host/object/GameObject.h"
#include "host/ui/RectTransform.h"

namespace host {

// The fade scales alpha alone: alphas of 1 and 0.5 with fade 0.5 give 0.25.
Color Graphic::drawColor() const {
    return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a * m_fade};
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

// Tests area only; raycastTarget and the enabled state are not consulted.
bool Graphic::Raycast(Vector2 screen) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    Rect r = rt->screenRect();
    return r.width > 0.f && r.height > 0.f && r.Contains(screen);
}

}  // namespace host
