/*
 * Keeps a fuel gauge in step with the run's fuel ratio. Events subscribed in Awake drive its
 * visibility, fills and highlight, while Update polls the ratio for the low-fuel flash and for the
 * first automatic highlight. The highlight flag links the two paths: while it is set, fuel changes
 * leave the fills alone, and DisableHighlight brings the main image back to the current ratio.
 */
#include "ui/FuelBar.h"

#include <cmath>

#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "core/UIEvents.h"
#include "host/render/Animator.h"
#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/object/World.h"

void FuelBar::Awake() {
    UIEvents::FUEL_BAR_SHOW.Subscribe(this, &FuelBar::OnFuelBarShow);
    UIEvents::FUEL_BAR_HIGHLIGHT.Subscribe(this, &FuelBar::ShowHighlight);
    UIEvents::FUEL_CHANGE.Subscribe(this, &FuelBar::OnFuelChange);
    UIEvents::FUEL_BAR_DISABLE_HIGHLIGHT.Subscribe(this, &FuelBar::DisableHighlight);
    GameEvents::ROAD_DRAWN.Subscribe(this, &FuelBar::DisableHighlight);
    GameEvents::TUTORIAL_ROAD_DRAWED.Subscribe(this, &FuelBar::DisableHighlight);
    GameEvents::GAME_START.Subscribe(this, [this] { OnFuelBarShow(true); });
    GameEvents::GAME_OVER.Subscribe(this, [this] { OnFuelBarShow(false); });
    GameEvents::BACK_HOME.Subscribe(this, [this] { OnFuelBarShow(false); });
    UIEvents::REVIVE_OPTION_SHOW.Subscribe(this, [this] { OnFuelBarShow(false); });
    UIEvents::REVIVE_CONFIRM.Subscribe(this, [this] { OnFuelBarShow(true); });
    if (FuelBarAnimator) FuelBarAnimator->SetEnabled(false);
}

float FuelBar::Ratio() const { return inGameData ? inGameData->CurrentFuelRatio() : 0.f; }

void FuelBar::SetFills(float ratio) {
    if (CurrentFuelImage) CurrentFuelImage->SetFillAmount(ratio);
    if (CurrentFuelImage_Filling) CurrentFuelImage_Filling->SetFillAmount(ratio);
}

void FuelBar::OnFuelBarShow(bool isShow) {
    SetFills(Ratio());
    if (FuelBarDisplay) FuelBarDisplay->SetActive(isShow);
}

void FuelBar::OnFuelChange(float delta) {
    // This runs before the highlight check, so the rising-fuel image switches on and off even
    // while the fills are frozen.
    if (CurrentFuelImage_Filling) CurrentFuelImage_Filling->gameObject().SetActive(delta > 0.f);
    if (m_isHighlight) return;
    SetFills(Ratio());
    if (FuelBarAnimator) FuelBarAnimator->SetEnabled(true);
}

void FuelBar::ShowHighlight() {
    // An early return leaves the count alone, so a highlight asked for while the bar is hidden
    // does not use up the automatic one in Update.
    if (!FuelBarAnimator || !FuelBarAnimator->gameObject().activeInHierarchy() || m_isHighlight) return;
    ++m_highlighCount;
    m_isHighlight = true;
    FuelBarAnimator->SetEnabled(true);
    FuelBarAnimator->Play("ShowHighlight");
}

void FuelBar::DisableHighlight() {
    if (!m_isHighlight) return;
    m_isHighlight = false;
    if (FuelBarAnimator) {
        FuelBarAnimator->Play("Fuel_Bar_Fill");
        FuelBarAnimator->SetEnabled(true);
    }
    if (CurrentFuelImage) {
        CurrentFuelImage->gameObject().SetActive(true);
        CurrentFuelImage->SetFillAmount(Ratio());
    }
}

void FuelBar::Update() {
    // Runs ahead of the early return so the flash goes on during a highlight; unscaled time keeps
    // it moving when the game's time scale is 0.
    LowFuelFlash(World().time().unscaledDeltaTime());
    if (m_isHighlight || !CurrentFuelImage) return;
    if (CurrentFuelImage->fillAmount() > Ratio() && m_highlighCount <= 0) ShowHighlight();
}

void FuelBar::LowFuelFlash(float dt) {
    if (!LowFuelFlashImage) return;
    const bool low = Ratio() < LowFuelFlashRatio && FuelBarDisplay && FuelBarDisplay->activeInHierarchy();
    if (low && !m_isLowFuelFlash) {
        // The image's own colour is taken only on entering the low state; later frames would read
        // back an already blended colour.
        m_flashBase = LowFuelFlashImage->color();
        m_flashTimer = 0.f;
    }
    if (!low) {
        if (m_isLowFuelFlash) LowFuelFlashImage->SetColor(m_flashBase);
        m_isLowFuelFlash = false;
        return;
    }
    m_isLowFuelFlash = true;
    m_flashTimer += dt;
    // A smooth pulse from the bar's own colour to the warning colour and back.
    const float period = LowFuelFlashPeriod > 0.f ? LowFuelFlashPeriod : 0.5f;
    // With a period of 0.5 s, t is 0 at 0 s, 1 at 0.25 s and 0 again at 0.5 s.
    const float t = 0.5f - 0.5f * std::cos(2.f * host::kPi * m_flashTimer / period);
    LowFuelFlashImage->SetColor(host::Color::Lerp(m_flashBase, LowFuelFlashColor, t));
}
