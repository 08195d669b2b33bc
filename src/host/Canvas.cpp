/*
 * Derives a canvas's scale and layout size from the screen, gathers the active graphics below it,
 * and keeps the canvas in the RenderRegistry while it is enabled. Scale and size are computed on
 * each call, so a screen resize needs no notification here.
 */
#include "host/Canvas.h"

#include <algorithm>
#include <cmath>

#include "host/EventSystem.h"
#include "host/GameObject.h"
#include "host/Graphic.h"
#include "host/RenderRegistry.h"
#include "host/Screen.h"
#include "host/World.h"

namespace host {

void Canvas::SetReferenceResolution(Vector2 r) {
    // The reference is a divisor in scaleFactor(), so zero, negative or NaN parts leave the old
    // value.
    if (r.x > 0.f && r.y > 0.f) m_reference = r;
}

void Canvas::SetMatchWidthOrHeight(float m) { m_match = std::isfinite(m) ? std::clamp(m, 0.f, 1.f) : m_match; }

float Canvas::scaleFactor() const {
    const Screen& screen = World().Get<Screen>();
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    switch (m_scaleMode) {
        case ScaleMode::ConstantPixelSize: return 1.f;
        // Taking the smaller ratio keeps size() at least as large as the reference on both axes:
        // 1920x720 against 1280x720 gives min(1.5, 1) = 1 and a size of 1920x720.
        case ScaleMode::Expand: return std::min(w / m_reference.x, h / m_reference.y);
        case ScaleMode::MatchWidthOrHeight: {
            // Blending logarithms makes opposite ratios cancel: 2560x360 against 1280x720 gives lw
            // = 1 and lh = -1, so a match of 0.5 yields exp2(0) = 1.
            float lw = std::log2(w / m_reference.x), lh = std::log2(h / m_reference.y);
            return std::exp2(lw + (lh - lw) * m_match);
        }
    }
    return 1.f;
}

Vector2 Canvas::size() const {
    const Screen& screen = World().Get<Screen>();
    float s = scaleFactor();
    return {static_cast<float>(screen.width()) / s, static_cast<float>(screen.height()) / s};
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

namespace {
void CollectGraphics(const GameObject& obj, std::vector<Graphic*>& out) {
    // Testing activeSelf is enough because the walk starts from an object active in the hierarchy,
    // and returning here skips the whole subtree.
    if (!obj.activeSelf()) return;
    for (Graphic* g : obj.GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back(g);
    for (const GameObject* ch : obj.children()) CollectGraphics(*ch, out);
}
}  // namespace

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> out;
    if (!gameObject().activeInHierarchy()) return out;
    for (Graphic* g : gameObject().GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back(g);
    for (const GameObject* ch : gameObject().children()) CollectGraphics(*ch, out);
    return out;
}

void Canvas::OnEnable() {
    World().Get<EventSystem>();  // clicks on this canvas need the pointer pass
    World().Get<RenderRegistry>().Add(*this);
}

void Canvas::OnDisable() {
    // Find is used with a null check because the registry may be absent by now.
    if (auto* reg = World().Find<RenderRegistry>()) reg->Remove(*this);
}

}  // namespace host
