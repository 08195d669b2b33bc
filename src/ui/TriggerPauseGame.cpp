/*
 * Keeps a flag of whether a pause is allowed, switched by run and revive events, and clicks its
 * own button on lost focus. The flag starts false, so nothing is pressed before the first
 * GAME_START.
 */
#include "ui/TriggerPauseGame.h"

#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "host/ui/Button.h"
#include "host/object/GameObject.h"

void TriggerPauseGame::Awake() {
    m_pauseButton = GetComponent<host::Button>();
    GameEvents::LOST_FOCUS_PAUSE.Subscribe(this, &TriggerPauseGame::OnLostFocus);
    UIEvents::REVIVE_OPTION_SHOW.Subscribe(this, &TriggerPauseGame::OnReviveShow);
    UIEvents::REVIVE_CONFIRM.Subscribe(this, &TriggerPauseGame::OnReviveConfirm);
    GameEvents::GAME_START.Subscribe(this, &TriggerPauseGame::OnGameStart);
}

void TriggerPauseGame::OnLostFocus() {
    if (m_canShowPause && m_pauseButton) m_pauseButton->Click();
}
