/*
 * Copies the run's data to the display every frame and plays a timed warning banner as a routine.
 * Update moves the super gauge, starts super mode when it fills and rewrites the score.
 * ShowTextWarning sets the banner's text and colour, then starts WarningRoutine, which shows it,
 * waits, counts down and hides it. Game events can hide the banner sooner; the routine learns of
 * that by checking whether the banner's object is still active after its first wait.
 */
#include "ui/InGameHUD.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "host/render/Animator.h"
#include "host/ui/Button.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"

namespace {
void SetShown(host::Component* c, bool show) {
    if (c) c->gameObject().SetActive(show);
}
}  // namespace

void InGameHUD::Awake() {
    Instance = this;
    GameEvents::GAME_START.Subscribe(this, &InGameHUD::DisableWarningText);
    GameEvents::GAME_OVER.Subscribe(this, &InGameHUD::DisableWarningText);
    GameEvents::BACK_HOME.Subscribe(this, &InGameHUD::DisableWarningText);
    UIEvents::SHOW_PAUSE_BUTTON.Subscribe(this, &InGameHUD::OnShowPauseButton);
    if (barSuper) {
        // The range has to be in place before Update, which compares the gauge's value with its
        // maximum.
        barSuper->SetMinValue(0.f);
        barSuper->SetMaxValue(kSuperModeMax);
    }
    gameObject().SetActive(false);
}

void InGameHUD::OnDestroy() {
    // Cleared only by the current holder, so destroying an older HUD leaves a newer one published.
    if (Instance == this) Instance = nullptr;
}

void InGameHUD::OnEnable() { DisableWarningText(); }

void InGameHUD::Update() {
    if (!inGameData) return;
    if (barSuper) {
        barSuper->SetValue(inGameData->CurrentSuperMode());
        // The slider clamps, so any energy of 12 or more reads as full.
        if (barSuper->value() == barSuper->maxValue() && !inGameData->SuperModeIsActive())
            inGameData->SwitchSuperMode();
    }
    int score = inGameData->ScoreInGame();
    // The text is rebuilt only when the score changes. The remembered score starts at -1, so a
    // first score of 0 is still written.
    if (scoreText && score != m_shownScore) {
        m_shownScore = score;
        scoreText->SetText(std::to_string(score) + "m");
    }
}

void InGameHUD::OnShowPauseButton(bool isShow) { SetShown(PauseButton, isShow); }

void InGameHUD::ShowTextWarning(std::string_view text, float duration, int numberCountDown,
                                float durationCount, ColorWarning color) {
    if (warningText) {
        warningText->SetColorGradientPreset(color == ColorWarning::BLUE ? &warningTextBlue : &warningTextRed);
        warningText->SetText(text);
    }
    StartRoutine(WarningRoutine(duration, numberCountDown, durationCount));
}

void InGameHUD::DisableWarningText() {
    SetShown(countDownText, false);
    SetShown(warningText, false);
}

host::Routine InGameHUD::WarningRoutine(float duration, int numberCountDown, float durationCount) {
    if (warningText) SetShown(warningText, true);
    if (countDownText) countDownText->SetText(std::to_string(numberCountDown));
    if (warningAnimator) warningAnimator->SetTrigger("Begin");
    // Stretched to hold the whole countdown, so the wait before the numbers is never negative: 2 s
    // with a 3 s count becomes 3 s and a wait of 0.
    duration = std::max(duration, durationCount);
    if (numberCountDown <= 0) {
        co_await host::WaitSeconds(duration);
        DisableWarningText();
        co_return;
    }
    co_await host::WaitSeconds(duration - durationCount);
    // A new run (or another banner's timer) cleared the banner: no numbers then.
    if (!warningText || !warningText->gameObject().activeSelf()) co_return;
    SetShown(countDownText, true);
    // The early return above guarantees a count over zero here. A 5 s banner counting from 3 over
    // 3 s waits 2 s, then shows 3, 2 and 1 for a second each.
    const float step = durationCount / static_cast<float>(numberCountDown);
    for (int i = numberCountDown; i > 0; --i) {
        if (countDownText) countDownText->SetText(std::to_string(i));
        co_await host::WaitSeconds(step);
    }
    DisableWarningText();
}
