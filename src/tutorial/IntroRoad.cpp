/*
 * Hides the road at start and again on game over, return home or a confirmed revive; the
 * game-start handler is empty, so showing it happens elsewhere.
 */
#include "tutorial/IntroRoad.h"

#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "host/object/GameObject.h"

void IntroRoad::Start() {
    gameObject().SetActive(false);
    GameEvents::GAME_OVER.Subscribe(this, &IntroRoad::OnGameOver);
    GameEvents::BACK_HOME.Subscribe(this, &IntroRoad::OnGameOver);
    UIEvents::REVIVE_CONFIRM.Subscribe(this, &IntroRoad::OnGameOver);
    GameEvents::GAME_START.Subscribe(this, &IntroRoad::OnGameStart);
}

void IntroRoad::OnGameOver() { gameObject().SetActive(false); }
