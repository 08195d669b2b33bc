#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"

class InGameData;
namespace host {
class Animator;
class GameObject;
class Image;
}  // namespace host

/// The fuel gauge: two filled images that follow the run's fuel ratio, one of them shown
/// only while fuel rises, and a highlight that points the gauge out (at most once on its
/// own per program run, else when the guided road asks). Apart from the highlight, the
/// bar flashes while the fuel is low.
class FuelBar : public host::Component {
public:
    InGameData* inGameData = nullptr;
    host::GameObject* FuelBarDisplay = nullptr;
    host::Animator* FuelBarAnimator = nullptr;
    host::Image* CurrentFuelImage = nullptr;
    host::Image* CurrentFuelImage_Filling = nullptr;
    /// The part that flashes while fuel is low, the ratio below which it does, the colour
    /// it flashes to and the length of one flash.
    host::Image* LowFuelFlashImage = nullptr;
    float LowFuelFlashRatio = 0.25f;
    host::Color LowFuelFlashColor{1.f, 0.2f, 0.15f, 1.f};
    float LowFuelFlashPeriod = 0.5f;

    void Awake() override;
    void Update() override;

    void OnFuelBarShow(bool isShow);
    void OnFuelChange(float delta);
    void ShowHighlight();
    void DisableHighlight();

    bool isHighlight() const { return m_isHighlight; }
    int highlightCount() const { return m_highlighCount; }
    bool isLowFuelFlash() const { return m_isLowFuelFlash; }

private:
    float Ratio() const;
    void SetFills(float ratio);
    void LowFuelFlash(float dt);

    bool m_isHighlight = false;
    int m_highlighCount = 0;
    bool m_isLowFuelFlash = false;
    float m_flashTimer = 0.f;
    host::Color m_flashBase{1.f, 1.f, 1.f, 1.f};
};
