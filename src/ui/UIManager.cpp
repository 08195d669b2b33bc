/*
 * Maps session events to which panels are active. Each handler sets panels outright instead of
 * toggling them, so a repeated event changes nothing further, and a panel left null is skipped.
 */
#include "ui/UIManager.h"

#include "core/GameEvents.h"
#include "host/object/GameObject.h"

void UIManager::Awake() {
    GameEvents::GAME_START.Subscribe(this, &UIManager::OnGameStart);
    GameEvents::GAME_OVER.Subscribe(this, &UIManager::OnGameOver);
    GameEvents::BACK_HOME.Subscribe(this, &UIManager::OnHome);
    GameEvents::ROAD_DRAWN.Subscribe(this, &UIManager::OnRoadDrawn);
    GameEvents::FREEZE_TO_INPUT.Subscribe(this, &UIManager::OnFreezeToInput);
    GameEvents::END_INTRO.Subscribe(this, &UIManager::OnEndIntro);
}

void UIManager::Show(host::GameObject* panel, bool show) {
    if (panel) panel->SetActive(show);
}

void UIManager::OnGameStart() {
    Show(InGameHud, true);
    Show(MenuResult, false);
}

void UIManager::OnGameOver() {
    // The menu is hidden here because OnGameStart leaves it as it was.
    Show(MenuMain, false);
    Show(InGameHud, true);
    Show(MenuResult, true);
}

void UIManager::OnHome() {
    Show(MenuMain, true);
    Show(InGameHud, false);
    Show(MenuResult, false);
}
