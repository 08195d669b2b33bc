#pragma once

#include "host/object/Component.h"
#include "host/object/Random.h"
#include "host/object/Vector.h"

namespace host {
class TextMesh;
}

/// The floating "+N" shown after a perfect landing: it rises and fades, then deactivates
/// itself so that the next landing can reuse it.
class PerfectScoreText : public host::Component {
public:
    host::TextMesh* textMesh = nullptr;
    float RandomRotateAngle = 30.f;
    host::Vector2 RandomPosition{0.5f, 0.5f};
    host::Vector3 defaultLocalPosition{};
    /// Seconds a shown text stays before it deactivates for reuse.
    float displayTime = 0.9f;
    /// Local units a second the text rises while shown.
    float riseSpeed = 1.6f;
    /// Share of the display after which the text starts to fade out.
    float fadeFrom = 0.45f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void SetBonusText(int bonusScore);

    float shownFor() const { return m_shownFor; }

private:
    void ShowAt(float shownFor);

    float m_shownFor = 0.f;
    host::Color m_color{1.f, 1.f, 1.f, 1.f};
    /// Its own sequence: where a text lands takes nothing from gameplay's random picks.
    host::Random m_random;
};
