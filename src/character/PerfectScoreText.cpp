/*
 * Runs one floating score text from activation to reuse. The rider calls SetBonusText and then
 * activates the object; OnEnable restarts the clock, and Update raises and fades the text until it
 * deactivates itself.
 */
#include "character/PerfectScoreText.h"

#include <string>

#include "host/object/GameObject.h"
#include "host/render/TextMesh.h"
#include "host/object/World.h"

void PerfectScoreText::Awake() {
    if (!textMesh) textMesh = GetComponent<host::TextMesh>();
    // Kept as the base for fading: ShowAt multiplies this alpha afresh, so the fade does not
    // compound from frame to frame.
    if (textMesh) m_color = textMesh->color();
    defaultLocalPosition = transform().localPosition();
    m_random.InitState(static_cast<uint32_t>(GetInstanceID() * 2654435761u));
}

void PerfectScoreText::OnEnable() {
    m_shownFor = 0.f;
    ShowAt(0.f);
}

void PerfectScoreText::SetBonusText(int bonusScore) {
    if (textMesh) textMesh->SetText("+" + std::to_string(bonusScore));
    host::Random& rng = m_random;
    transform().Rotate({0.f, 0.f, rng.Range(-RandomRotateAngle, RandomRotateAngle)});
    transform().SetLocalPosition({rng.Range(-RandomPosition.x, RandomPosition.x),
                                  defaultLocalPosition.y + rng.Range(-RandomPosition.y, RandomPosition.y),
                                  defaultLocalPosition.z});
}

void PerfectScoreText::Update() {
    const float dt = World().time().deltaTime();
    m_shownFor += dt;
    if (m_shownFor >= displayTime) {
        gameObject().SetActive(false);
        return;
    }
    host::Vector3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y + riseSpeed * dt, p.z});
    ShowAt(m_shownFor);
}

void PerfectScoreText::ShowAt(float shownFor) {
    if (!textMesh) return;
    const float fadeStart = displayTime * fadeFrom;
    const float left = displayTime - fadeStart;
    // With a displayTime of 0.9 and fadeFrom of 0.45 the fade starts at 0.405 and lasts 0.495
    // seconds, so alpha is 0.5 at 0.6525. The left test avoids dividing by zero when fadeFrom is
    // 1.
    float alpha = shownFor <= fadeStart || left <= 0.f ? 1.f : 1.f - (shownFor - fadeStart) / left;
    alpha = alpha < 0.f ? 0.f : alpha;
    textMesh->SetColor({m_color.r, m_color.g, m_color.b, m_color.a * alpha});
}
