#include "ui/FadeUnderRider.h"

#include <algorithm>

#include "core/InGameData.h"
#include "host/object/GameObject.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/object/World.h"
#include "scenery/GameCamera.h"

bool FadeUnderRider::RiderUnder() const {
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
    const host::Rect r = rt->screenRect();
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
    m_alpha = m_alpha < target ? std::min(target, m_alpha + step) : std::max(target, m_alpha - step);
    if (m_alpha != before) Apply();
}
