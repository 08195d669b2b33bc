#include "ui/FadeUnderRider.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/InGameData.h"
#include "host/object/GameObject.h"
#include "host/platform/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/object/World.h"
#include "scenery/GameCamera.h"

namespace {
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// The topmost canvas on the object or above it: the one whose scale places the element.
const host::Canvas* RootCanvas(const host::GameObject& obj) {
    const host::Canvas* root = nullptr;
    for (const host::GameObject* o = &obj; o; o = o->parent())
        if (const host::Canvas* c = o->GetComponent<host::Canvas>()) root = c;
    return root;
}
}  // namespace

inline const host::Rect& FadeUnderRider::ScreenRect(const host::RectTransform& rt) const {
    const host::Screen& screen = World().Get<host::Screen>();
    const RectMemo& m = m_rect;
    // The chain first: a root canvas destroyed since is a change on the way up.
    if (m.rect == &rt && rt.transform().UnchangedSince(m.at) && m.width == screen.width() &&
        m.height == screen.height() &&
        (!m.root || (static_cast<int>(m.root->scaleMode()) == m.scaleMode &&
                     SameBits(m.root->referenceResolution().x, m.reference.x) &&
                     SameBits(m.root->referenceResolution().y, m.reference.y) &&
                     SameBits(m.root->matchWidthOrHeight(), m.match))))
        return m.screen;
    return KeepRect(rt, screen);
}

const host::Rect& FadeUnderRider::KeepRect(const host::RectTransform& rt, const host::Screen& screen) const {
    RectMemo& m = m_rect;
    m.rect = &rt;
    m.at = host::Transform::ChangeCount();
    m.width = screen.width();
    m.height = screen.height();
    m.root = RootCanvas(rt.gameObject());
    if (m.root) {
        m.scaleMode = static_cast<int>(m.root->scaleMode());
        m.reference = m.root->referenceResolution();
        m.match = m.root->matchWidthOrHeight();
    }
    m.screen = rt.screenRect();
    return m.screen;
}

inline bool FadeUnderRider::RiderUnder() const {
    // The element's own rectangle is part of the element for its lifetime: looked up once.
    if (!area && !m_ownRect) m_ownRect = GetComponent<host::RectTransform>();
    const host::RectTransform* rt = area ? area : m_ownRect;
    const GameCamera* gc = GameCamera::Instance;
    if (!rt || !inGameData || !gc || !gc->GetCamera()) return false;
    host::Vector3 p = inGameData->PlayerPosition();
    p.y += riderCentreHeight;
    // The top row's elements all ask for the same points: the game camera remembers them.
    const auto [centre, edge] = gc->WorldToScreenSpan(p, riderRadius);
    const float radius = std::max(0.f, edge.x - centre.x);
    const host::Rect& r = ScreenRect(*rt);
    // The nearest point of the rectangle to the rider's centre, within the rider's circle.
    const float nx = std::clamp(centre.x, r.x, r.x + r.width);
    const float ny = std::clamp(centre.y, r.y, r.y + r.height);
    const float dx = centre.x - nx, dy = centre.y - ny;
    return dx * dx + dy * dy <= radius * radius;
}

void FadeUnderRider::Apply() {
    gameObject().ForEachComponentInChildren<host::Graphic>([this](host::Graphic& g) { g.SetFade(m_alpha); },
                                                           true);
}

// Restores full opacity, so the element does not come back half faded.
void FadeUnderRider::OnDisable() {
    m_alpha = 1.f;
    m_riderUnder = false;
    Apply();
}

void FadeUnderRider::LateUpdate() {
    m_riderUnder = RiderUnder();
    const float target = m_riderUnder ? fadedAlpha : 1.f;
    const float step = fadeSpeed * World().time().unscaledDeltaTime();
    const float before = m_alpha;
    // The min and max stop at the target: with steps of 0.1, going from 1 to 0.3 takes about 7
    // frames.
    m_alpha = m_alpha < target ? std::min(target, m_alpha + step) : std::max(target, m_alpha - step);
    if (m_alpha != before) Apply();
}
