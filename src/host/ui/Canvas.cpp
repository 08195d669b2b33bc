#include "host/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "host/ui/EventSystem.h"
#include "host/object/GameObject.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/render/RenderRegistry.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"

namespace host {

void Canvas::SetReferenceResolution(Vector2 r) {
    if (r.x > 0.f && r.y > 0.f) m_reference = r;
}

void Canvas::SetMatchWidthOrHeight(float m) {
    m_match = std::isfinite(m) ? std::clamp(m, 0.f, 1.f) : m_match;
}

float Canvas::scaleFactor() const {
    const Screen& screen = World().Get<Screen>();
    const ScaleKey key{screen.width(), screen.height(), m_scaleMode, m_reference, m_match};
    if (key == m_scaleKey) return m_scale;
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    float scale = 1.f;
    switch (m_scaleMode) {
        case ScaleMode::ConstantPixelSize:
            scale = 1.f;
            break;
        case ScaleMode::Expand:
            scale = std::min(w / m_reference.x, h / m_reference.y);
            break;
        case ScaleMode::MatchWidthOrHeight: {
            float lw = std::log2(w / m_reference.x), lh = std::log2(h / m_reference.y);
            scale = std::exp2(lw + (lh - lw) * m_match);
            break;
        }
    }
    m_scaleKey = key;
    m_scale = scale;
    return scale;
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
bool Walk(const GameObject& obj, const RectTransform::Frame& parent, bool isRoot,
          const std::function<bool(Graphic&, const Rect&)>& visit) {
    if (!obj.activeSelf()) return true;
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    RectTransform::Frame frame = parent;
    if (rt && !isRoot) frame = rt->FrameIn(parent);
    const Rect area = rt ? frame.CanvasRect() : Rect{};
    // The components themselves, not a list of them: the pointer test runs every frame a
    // finger is down.
    for (const auto& c : obj.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && !g->destroyed() && g->isActiveAndEnabled() && !visit(*g, area)) return false;
    }
    for (const GameObject* ch : obj.children())
        if (!Walk(*ch, frame, false, visit)) return false;
    return true;
}
}  // namespace

void Canvas::ForEachGraphic(const std::function<bool(Graphic&, const Rect&)>& visit) const {
    if (!gameObject().activeInHierarchy()) return;
    // A nested canvas's tree is walked from the root canvas above it.
    if (!isRootCanvas()) return;
    Walk(gameObject(), RectTransform::CanvasFrame(*this), true, visit);
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> out;
    ForEachGraphic([&](Graphic& g, const Rect&) {
        out.push_back(&g);
        return true;
    });
    return out;
}

std::vector<Canvas::Item> Canvas::DrawList() const {
    std::vector<Item> out;
    const float s = scaleFactor();
    ForEachGraphic([&](Graphic& g, const Rect& r) {
        out.push_back({&g, {r.x * s, r.y * s, r.width * s, r.height * s}});
        return true;
    });
    return out;
}

void Canvas::KeepDrawing(const GameObject& hidden, float opacity) {
    opacity = std::isfinite(opacity) ? std::clamp(opacity, 0.f, 1.f) : 1.f;
    for (Kept& k : m_kept)
        if (k.object == &hidden) {
            k.opacity = opacity;
            return;
        }
    m_kept.push_back({&hidden, opacity});
}

void Canvas::StopDrawing(const GameObject& hidden) {
    std::erase_if(m_kept, [&](const Kept& k) { return k.object == &hidden; });
}

bool Canvas::IsKeptDrawing(const GameObject& hidden) const {
    return std::any_of(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.object == &hidden; });
}

std::vector<Canvas::Drawn> Canvas::DrawnGraphics() const {
    std::vector<Drawn> out;
    if (!gameObject().activeInHierarchy() || !isRootCanvas()) return out;
    // The draw walk: as the pointer's, but an inactive object kept drawing is entered, and
    // under it a widget counts when it is enabled (nothing there is live).
    const auto walk = [&](const auto& self, const GameObject& obj, float opacity, bool hidden) -> void {
        if (!obj.activeSelf()) {
            auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.object == &obj; });
            if (kept == m_kept.end()) return;
            opacity *= kept->opacity;
            hidden = true;
        }
        for (const auto& c : obj.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && !g->destroyed() && (hidden ? g->enabled() : g->isActiveAndEnabled()))
                out.push_back({g, opacity});
        }
        for (const GameObject* ch : obj.children()) self(self, *ch, opacity, hidden);
    };
    walk(walk, gameObject(), 1.f, false);
    return out;
}

void Canvas::OnEnable() {
    World().Get<EventSystem>();  // clicks on this canvas need the pointer pass
    World().Get<RenderRegistry>().Add(*this);
}

void Canvas::OnDisable() {
    if (auto* reg = World().Find<RenderRegistry>()) reg->Remove(*this);
}

}  // namespace host
