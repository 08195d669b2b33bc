#include "host/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "host/render/Sprite.h"

namespace host {

void Image::SetFillOrigin(int o) {
    int max = (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical) ? 1 : 3;
    m_fillOrigin = std::clamp(o, 0, max);
}

void Image::SetFillAmount(float f) {
    if (!std::isfinite(f)) return;
    m_fillAmount = std::clamp(f, 0.f, 1.f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!m_sprite || !rt) return;
    const Canvas* c = canvas();
    float refPpu = c ? c->referencePixelsPerUnit() : 100.f;
    // Canvas units per sprite pixel, as in the engine: a sprite drawn at 100 pixels per
    // unit on a canvas of reference 100 maps one pixel to one canvas unit.
    float k = refPpu / m_sprite->pixelsPerUnit();
    Rect r = m_sprite->rect();
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({r.width * k, r.height * k});
}

}  // namespace host
