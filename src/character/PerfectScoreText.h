#pragma once

#include "host/Component.h"
#include "host/Vector.h"

namespace host {
class TextMesh;
}

/// The floating "+N" shown after a perfect landing; hides itself after a short display.
class PerfectScoreText : public host::Component {
public:
    host::TextMesh* textMesh = nullptr;
    float RandomRotateAngle = 30.f;
    host::Vector2 RandomPosition{0.5f, 0.5f};
    host::Vector3 defaultLocalPosition{};
    /// Seconds a shown text stays before it deactivates for reuse.
    float displayTime = 0.8f;

    void Awake() override;
    void OnEnable() override { m_shownFor = 0.f; }
    void Update() override;
    void SetBonusText(int bonusScore);

private:
    float m_shownFor = 0.f;
};
