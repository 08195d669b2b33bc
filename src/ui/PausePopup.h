#pragma once

#include "host/object/Component.h"
#include "host/object/Event.h"

namespace host {
class Button;
class Text;
}  // namespace host

/// The pause screen. Opening it stops the game clock and silences the run; resuming runs
/// a three-second countdown on real time before play continues.
class PausePopup : public host::Component {
public:
    /// The countdown runs this much faster than real time (3 seconds last 2.5).
    static constexpr float kCountDownSpeed = 1.2f;

    host::Text* CountDownText = nullptr;
    host::Text* PauseText = nullptr;
    /// The HUD control that opens this screen.
    host::Button* PauseButton = nullptr;
    float timeCountDown = 3.f;

    /// Raised with true when the screen opens and false when it closes: the sound
    /// manager mutes and unmutes the action-phase effects and the music on it.
    host::Event<bool> onMuteActionPhase;
    /// Raised when the countdown has run out and play goes on.
    host::Event<> onCountDownFinished;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    /// Resume: starts the countdown; ignored while one runs.
    void StartCountDown();
    /// Puts the clock back as it was before the pause.
    void GameResumed();
    /// Home: the clock is restored and the next pause starts from a normal clock.
    void BackHome();

    bool showingCountDown() const { return m_showingCountDown; }
    /// The number on show, or -1.
    int shownNumber() const { return m_cacheCountdown; }
    float timeCounter() const { return m_timeCounter; }
    float backupTimeScale() const { return m_backupTimeScale; }

private:
    // 1 until a pause saves the real scale, so a resume before any pause is harmless.
    float m_backupTimeScale = 1.f;
    float m_timeCounter = 0.f;
    bool m_showingCountDown = false;
    int m_cacheCountdown = -1;
    bool m_isFocus = true;
};
