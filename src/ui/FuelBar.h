#pragma once

#include "host/Component.h"

class InGameData;
namespace host {
class Animator;
class GameObject;
class Image;
}  // namespace host

/// The fuel gauge: two filled images that follow the run's fuel ratio, one of them shown
/// only while fuel rises, and a highlight that points the gauge out (at most once on its
/// own per program run, else when the guided road asks).
class FuelBar : public host::Component {
public:
    InGameData* inGameData = nullptr;
    host::GameObject* FuelBarDisplay = nullptr;
    host::Animator* FuelBarAnimator = nullptr;
    host::Image* CurrentFuelImage = nullptr;
    host::Image* CurrentFuelImage_Filling = nullptr;

    void Awake() override;
    void Update() override;

    void OnFuelBarShow(bool isShow);
    void OnFuelChange(float delta);
    void ShowHighlight();
    void DisableHighlight();

    bool isHighlight() const { return m_isHighlight; }
    int highlightCount() const { return m_highlighCount; }

private:
    float Ratio() const;
    void SetFills(float ratio);

    bool m_isHighlight = false;
    int m_highlighCount = 0;
};
