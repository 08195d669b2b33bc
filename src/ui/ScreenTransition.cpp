#include "ui/ScreenTransition.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "host/object/GameObject.h"
#include "host/object/ReusedStorage.h"
#include "host/object/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"

float ScreenTransition::Ease(float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float u = 1.f - t;
    return 1.f - u * u * u;
}

void ScreenTransition::Awake() {
    if (m_ready) return;
    if (!target) target = GetComponent<host::RectTransform>();
    if (target) m_rest = target->anchoredPosition();
    m_ready = true;
}

void ScreenTransition::OnEnable() {
    if (!m_ready) Awake();
    if (m_exits) {
        // Back before its look had gone: glide in from where it is, with no jump.
        m_exits->Remove(*this);
        m_time = duration * (1.f - std::cbrt(std::clamp(m_away, 0.f, 1.f)));
        Place(m_away);
        return;
    }
    m_time = 0.f;
    Place(1.f);
}

void ScreenTransition::OnDisable() {
    if (m_exits || destroyed() || outDuration <= 0.f) return;
    // The object that was just hidden: this one or the nearest ancestor switched off.
    const host::GameObject* hidden = &gameObject();
    while (hidden && hidden->activeSelf()) hidden = hidden->parent();
    if (!hidden || !hidden->parent()) return;
    LeavingScreens* exits = hidden->parent()->GetComponentInParent<LeavingScreens>();
    if (!exits || !exits->isActiveAndEnabled() || !exits->canvas()) return;
    m_outFrom = m_away;
    m_outTime = 0.f;
    exits->Add(*this, *hidden);
}

void ScreenTransition::OnDestroy() {
    if (m_exits) m_exits->Remove(*this);
}

float ScreenTransition::progress() const {
    return duration > 0.f ? std::clamp(m_time / duration, 0.f, 1.f) : 1.f;
}

void ScreenTransition::Update() {
    if (progress() >= 1.f) return;
    m_time += World().time().unscaledDeltaTime();
    Place(1.f - Ease(progress()));
}

float ScreenTransition::StepOut(float dt) {
    m_outTime += dt;
    const float t = std::clamp(m_outTime / outDuration, 0.f, 1.f);
    // It leaves the way it came, gathering speed, and fades as it goes.
    Place(m_outFrom + (1.f - m_outFrom) * t * t);
    return 1.f - t;
}

void ScreenTransition::Place(float away) {
    m_away = away;
    if (target) target->SetAnchoredPosition(m_rest + fromOffset * away);
}

LeavingScreens::LeavingScreens() {
    m_leaving.reserve(kReserved);
    m_step.reserve(kReserved);
}

host::Canvas* LeavingScreens::canvas() const { return GetComponentInParent<host::Canvas>(); }

void LeavingScreens::Add(ScreenTransition& t, const host::GameObject& hidden) {
    t.m_exits = this;
    m_leaving.push_back({&t, &hidden});
    // Drawn whole in the frame it was hidden; the fade starts with the next step.
    canvas()->KeepDrawing(hidden, 1.f);
}

void LeavingScreens::Remove(ScreenTransition& t) {
    auto it = std::find_if(m_leaving.begin(), m_leaving.end(),
                           [&](const Leaving& l) { return l.transition == &t; });
    if (it == m_leaving.end()) return;
    if (host::Canvas* c = canvas()) c->StopDrawing(*it->hidden);
    t.m_exits = nullptr;
    m_leaving.erase(it);
}

void LeavingScreens::Update() {
    if (m_leaving.empty()) return;
    host::Canvas* c = canvas();
    const float dt = World().time().unscaledDeltaTime();
    // A copy kept between frames: finishing one removes it from the list.
    host::AssignReusingStorage(m_step, std::span<const Leaving>(m_leaving));
    for (const Leaving& l : m_step) {
        const float opacity = l.transition->StepOut(dt);
        if (opacity > 0.f && c)
            c->KeepDrawing(*l.hidden, opacity);
        else
            Remove(*l.transition);
    }
}

void LeavingScreens::OnDestroy() {
    for (const Leaving& l : m_leaving) l.transition->m_exits = nullptr;
    m_leaving.clear();
}
