/*
 * Runs the revive offer from REVIVE_OPTION_SHOW to either REVIVE_CONFIRM or REVIVE_SKIP.
 * ShowOption opens the panel or, when the offer can't be made, skips at once; Update then counts
 * down and skips on expiry. m_showing gates the countdown and m_allowSkip gates SkipClick, so code
 * that wants to force a skip must set m_allowSkip first.
 */
#include "core/ReviveSystemManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundMgr.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "core/ReviveSystemSetting.h"
#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "host/ui/Text.h"
#include "progress/InventoryManager.h"

void ReviveSystemManager::Awake() {
    UIEvents::REVIVE_OPTION_SHOW.Subscribe(this, &ReviveSystemManager::ShowOption);
    GameEvents::GAME_START.Subscribe(this, &ReviveSystemManager::Init);
    GameEvents::GAME_OVER.Subscribe(this, &ReviveSystemManager::Init);
}

void ReviveSystemManager::EnsureReviveRoad() {
    // Without a build function reviveRoad stays null, which is why callers test it afterwards.
    if (!reviveRoad && reviveRoadTemplate.build)
        reviveRoad = &World().Instantiate(reviveRoadTemplate, reviveRoadParent);
}

void ReviveSystemManager::Init() {
    // Closing the offer stops its countdown too: a hidden offer must not skip inside the next run.
    m_showing = false;
    m_allowSkip = false;
    if (backGround) backGround->SetActive(false);
    EnsureReviveRoad();
    if (reviveRoad) reviveRoad->SetActive(false);
}

const ReviveSystemSetting& ReviveSystemManager::Setting() const {
    return ReviveSystemSetting::OrDefault(setting);
}

void ReviveSystemManager::ShowOption() {
    int price = Setting().Price;
    bool used = inGameData && inGameData->IsUsedRevive();
    InventoryManager* inv = InventoryManager::Instance;
    // Gold equal to the price is enough. A missing inventory counts as unaffordable, while a
    // missing inGameData counts as not yet revived.
    if (!used && inv && inv->TotalGold() >= price) {
        m_timeCounter = 0.f;
        m_allowSkip = false;
        m_showing = true;
        // The extra 0.49 shapes the digits only; Update subtracts it again for the expiry test.
        // With a duration of 3, lround(3.49) shows 3, then 2 appears from about 1.49 s and 1 from
        // about 2.49 s, until expiry at 3 s.
        m_timeCountDown = Setting().ReviveDisplayDuration + 0.49f;
        // No digit shown while counting matches -1, so the first counting Update plays the sound.
        m_cacheCountdown = -1;
        if (textPrice) textPrice->SetText(std::to_string(price));
        if (textCountDown)
            textCountDown->SetText(std::to_string(static_cast<int>(std::lround(m_timeCountDown))));
        if (backGround) backGround->SetActive(true);
        return;
    }
    m_allowSkip = true;
    SkipClick();
}

void ReviveSystemManager::Update() {
    if (!m_showing || !m_isFocus) return;
    if (m_timeCounter >= m_timeCountDown - 0.49f) {
        m_allowSkip = true;
        SkipClick();
        return;
    }
    // Unscaled time keeps the countdown moving even if the game's time scale is zero.
    m_timeCounter += World().time().unscaledDeltaTime();
    if (m_timeCounter >= Setting().TimeWaitForAllowSkip) m_allowSkip = true;
    // The cap matters at the start: ceil(3.49) is 4, yet 3 is shown.
    int digit = std::min(static_cast<int>(std::ceil(m_timeCountDown - m_timeCounter)), 3);
    if (digit != m_cacheCountdown) {
        m_cacheCountdown = digit;
        if (textCountDown) textCountDown->SetText(std::to_string(digit));
        sound::Play(SoundDefine::ID::UI_COUNTDOWN);
    }
}

void ReviveSystemManager::OnApplicationFocus(bool hasFocus) {
    m_isFocus = hasFocus;
    // Both losing and regaining focus restart the count, but a skip already unlocked stays
    // unlocked.
    m_timeCounter = 0.f;
}

void ReviveSystemManager::SkipClick() {
    if (!m_allowSkip) return;
    ActionExt::Raise(UIEvents::REVIVE_SKIP);
    m_showing = false;
    if (backGround) backGround->SetActive(false);
}

void ReviveSystemManager::ConfirmClick() {
    int price = Setting().Price;
    InventoryManager* inv = InventoryManager::Instance;
    // A refused payment leaves the panel open and the countdown running.
    if (!inv || !inv->Revive(price)) {
        sound::Play(SoundDefine::ID::UI_BUTTON_PLAY);
        return;
    }
    EnsureReviveRoad();
    if (reviveRoad) {
        host::Vector2 p = Setting().PathSpawnedPosition;
        // Placed before activation, so the road never becomes active at its old position.
        reviveRoad->transform().SetPosition({p.x, p.y, 0.f});
        reviveRoad->SetActive(true);
    }
    m_showing = false;
    if (backGround) backGround->SetActive(false);
    ActionExt::Raise(UIEvents::REVIVE_CONFIRM);
}
