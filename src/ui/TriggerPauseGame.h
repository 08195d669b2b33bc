#pragma once

#include "host/object/Component.h"

namespace host {
class Button;
}

/// Lives on the pause button: presses it by itself when the application loses focus
/// during a run, except while the revive offer is up.
class TriggerPauseGame : public host::Component {
public:
    void Awake() override;

    void OnGameStart() { m_canShowPause = true; }
    void OnReviveConfirm() { m_canShowPause = true; }
    void OnReviveShow() { m_canShowPause = false; }
    /// Clicks the pause button as a tap would, when a pause is allowed now.
    void OnLostFocus();

    host::Button* pauseButton() const { return m_pauseButton; }
    bool canShowPause() const { return m_canShowPause; }

private:
    host::Button* m_pauseButton = nullptr;
    bool m_canShowPause = false;
};
