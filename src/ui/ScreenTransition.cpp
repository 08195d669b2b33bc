#include "ui/ScreenTransition.h"

#include <algorithm>

#include "host/object/GameObject.h"
#include "host/object/World.h"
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
    m_time = 0.f;
    Place(0.f);
}

float ScreenTransition::progress() const { return duration > 0.f ? std::clamp(m_time / duration, 0.f, 1.f) : 1.f; }

void ScreenTransition::Update() {
    if (progress() >= 1.f) return;
    m_time += World().time().unscaledDeltaTime();
    Place(Ease(progress()));
}

void ScreenTransition::Place(float eased) {
    if (target) target->SetAnchoredPosition(m_rest + fromOffset * (1.f - eased));
}
