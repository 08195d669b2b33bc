/*
 * Holds the game clock at zero while the screen is up and gives it back on closing. OnEnable saves
 * the current time scale before zeroing it; StartCountDown arms Update, which at the end
 * deactivates its own object. Disabling leads to GameResumed, which also answers GAME_START and
 * BACK_HOME, so the same saved scale may be written more than once.
 */
#include "ui/PausePopup.h"

#include <cmath>
#include <string>

#include "audio/SoundMgr.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "host/ui/Text.h"
#include "host/object/World.h"

namespace {
void SetShown(host::Component* c, bool show) {
    if (c) c->gameObject().SetActive(show);
}
}  // namespace

void PausePopup::Awake() {
    GameEvents::GAME_START.Subscribe(this, &PausePopup::GameResumed);
    GameEvents::BACK_HOME.Subscribe(this, &PausePopup::GameResumed);
}

void PausePopup::OnEnable() {
    // Focus is only reported to live components: a loss seen while the screen was last
    // up must not freeze this countdown.
    m_isFocus = true;
    SetShown(PauseText, true);
    SetShown(CountDownText, false);
    host::Time& time = World().time();
    m_backupTimeScale = time.timeScale();
    time.SetTimeScale(0.f);
    ActionExt::Raise(GameEvents::GAME_PAUSE, true);
    ActionExt::Raise(onMuteActionPhase, true);
    ActionExt::Raise(UIEvents::SHOW_PAUSE_BUTTON, false);
}

void PausePopup::OnDisable() {
    GameResumed();
    ActionExt::Raise(onMuteActionPhase, false);
    ActionExt::Raise(UIEvents::SHOW_PAUSE_BUTTON, true);
}

void PausePopup::StartCountDown() {
    if (m_showingCountDown) return;
    m_showingCountDown = true;
    m_timeCounter = 0.f;
    SetShown(PauseText, false);
    SetShown(CountDownText, true);
}

void PausePopup::Update() {
    if (!m_showingCountDown || !m_isFocus) return;
    // Unscaled time, because the scaled delta is zero during the pause. With the defaults, one
    // real second adds 1.2 and leaves 1.8, shown as 2.
    m_timeCounter += World().time().unscaledDeltaTime() * kCountDownSpeed;
    const float left = timeCountDown - m_timeCounter;
    if (left > 0.f) {
        int number = static_cast<int>(std::ceil(left));
        if (number != m_cacheCountdown) {
            m_cacheCountdown = number;
            if (CountDownText) CountDownText->SetText(std::to_string(number));
            sound::Play(SoundDefine::ID::UI_COUNTDOWN);
        }
        return;
    }
    // No count shows -1, so the first number of the next countdown differs from it and is drawn
    // and sounded.
    m_cacheCountdown = -1;
    gameObject().SetActive(false);
    ActionExt::Raise(onCountDownFinished);
}

void PausePopup::GameResumed() {
    World().time().SetTimeScale(m_backupTimeScale);
    ActionExt::Raise(GameEvents::GAME_PAUSE, false);
    m_showingCountDown = false;
}

void PausePopup::BackHome() {
    GameResumed();
    // Set before the event goes out: this popup's own BACK_HOME handler writes the saved scale
    // again, and must write 1.
    m_backupTimeScale = 1.f;
    ActionExt::Raise(GameEvents::BACK_HOME);
}

void PausePopup::OnApplicationFocus(bool hasFocus) {
    m_isFocus = hasFocus;
    // A change of focus either way starts the count over from the full time.
    m_timeCounter = 0.f;
}
