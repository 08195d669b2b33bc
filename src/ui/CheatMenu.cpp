/*
 * Panel actions that pass a request on to a singleton or a world service, skipping it when the
 * singleton does not exist. Start ties the panel to GAME_START, which switches its object off;
 * SwitchState flips it by hand.
 */
#include "ui/CheatMenu.h"

#include "audio/SoundMgr.h"
#include "core/GameEvents.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/GameObject.h"
#include "host/object/World.h"
#include "host/platform/Screen.h"
#include "progress/InventoryManager.h"
#include "road/RoadMeshGenerator.h"
#include "tutorial/TutorialManager.h"

void CheatDefine::Awake() {
    if (!enabled) gameObject().SetActive(false);
}

void CheatMenu::Start() { GameEvents::GAME_START.Subscribe(this, &CheatMenu::TurnOff); }

void CheatMenu::TurnOff() { gameObject().SetActive(false); }

void CheatMenu::SwitchState() { gameObject().SetActive(!gameObject().activeSelf()); }

void CheatMenu::IncreaseGold() {
    if (!InventoryManager::Instance) return;
    InventoryManager::Instance->IncreaseGold(kGoldStep);
    // Stored at once, so the added gold does not wait for some later save.
    InventoryManager::Instance->Save();
}

void CheatMenu::ClearInventory() {
    if (InventoryManager::Instance) InventoryManager::Instance->ClearInventory();
}

void CheatMenu::ResetTutorial() {
    if (TutorialManager::Instance) TutorialManager::Instance->ResetTutorial();
}

void CheatMenu::ResetProfile() {
    auto& prefs = gameObject().World().Get<host::PlayerPrefs>();
    prefs.DeleteAll();
    prefs.Save();
}

void CheatMenu::EnableMusic(bool enable) {
    // The argument means "on" while the manager takes "muted", hence the negation: true calls
    // SetMusicMute(false). EnableSFX turns its argument round in the same way.
    if (SoundMgr::Instance) SoundMgr::Instance->SetMusicMute(!enable);
}

void CheatMenu::EnableSFX(bool enable) {
    if (SoundMgr::Instance) SoundMgr::Instance->SetSFXMute(!enable);
}

void CheatMenu::SetIPhoneXRes() {
    gameObject().World().Get<host::Screen>().SetResolution(kPhoneWidth, kPhoneHeight, false);
}

void CheatMenu::UnlimitedEnergy() {
    if (RoadMeshGenerator::Instance) RoadMeshGenerator::Instance->SetUnlimitedMode();
}
