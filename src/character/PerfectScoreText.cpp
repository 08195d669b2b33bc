#include "character/PerfectScoreText.h"

#include <string>

#include "host/GameObject.h"
#include "host/TextMesh.h"
#include "host/World.h"

void PerfectScoreText::Awake() {
    if (!textMesh) textMesh = GetComponent<host::TextMesh>();
    defaultLocalPosition = transform().localPosition();
}

void PerfectScoreText::SetBonusText(int bonusScore) {
    if (textMesh) textMesh->SetText("+" + std::to_string(bonusScore));
    host::Random& rng = World().random();
    transform().Rotate({0.f, 0.f, rng.Range(-RandomRotateAngle, RandomRotateAngle)});
    transform().SetLocalPosition({rng.Range(-RandomPosition.x, RandomPosition.x),
                                  defaultLocalPosition.y + rng.Range(-RandomPosition.y, RandomPosition.y),
                                  defaultLocalPosition.z});
}

void PerfectScoreText::Update() {
    m_shownFor += World().time().deltaTime();
    if (m_shownFor >= displayTime) gameObject().SetActive(false);
}
