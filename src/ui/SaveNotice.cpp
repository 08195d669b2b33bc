/*
 * Polls each frame until a listed screen is up while the store cannot save, then shows the panel.
 * Dismiss ends it for good, when the screens go away or a run starts.
 */
#include "ui/SaveNotice.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "host/object/GameObject.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/World.h"

void SaveNotice::Awake() {
    if (panel) panel->SetActive(false);
    GameEvents::GAME_START.Subscribe(this, &SaveNotice::Dismiss);
}

void SaveNotice::Update() {
    if (m_told || !panel) return;
    bool onScreen = std::any_of(screens.begin(), screens.end(),
                                [](const host::GameObject* s) { return s && s->activeInHierarchy(); });
    if (m_shown) {
        // Its screen went away: the player has seen it.
        if (!onScreen) Dismiss();
        return;
    }
    if (!onScreen || World().Get<host::PlayerPrefs>().CanSave()) return;
    m_shown = true;
    panel->SetActive(true);
}

void SaveNotice::Dismiss() {
    // A run that starts before the notice was up must not use up its single showing.
    if (!m_shown) return;
    m_shown = false;
    m_told = true;
    if (panel) panel->SetActive(false);
}
