#pragma once

#include "host/object/Component.h"

class InGameData;
namespace host {
class RectTransform;
}

/// An interface element at the top of the screen that fades to translucent while the
/// rider is under it, so that a high flight never hides the rider behind the HUD.
class FadeUnderRider : public host::Component {
public:
    InGameData* inGameData = nullptr;
    /// The element's area; its own rectangle when not set.
    host::RectTransform* area = nullptr;
    float fadedAlpha = 0.3f;
    /// Opacity change a second, both ways.
    float fadeSpeed = 5.f;
    /// World units around the rider's centre that count as the rider.
    float riderRadius = 0.7f;
    /// The rider's centre above its position (the figure sits above its feet).
    float riderCentreHeight = 0.35f;

    void OnDisable() override;
    void LateUpdate() override;

    float alpha() const { return m_alpha; }
    bool riderUnder() const { return m_riderUnder; }

private:
    bool RiderUnder() const;
    void Apply();

    float m_alpha = 1.f;
    bool m_riderUnder = false;
    mutable const host::RectTransform* m_ownRect = nullptr;
};
