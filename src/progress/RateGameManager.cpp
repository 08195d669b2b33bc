/*
 * Counts occasions raised as UI events and turns some of them into a yes/no popup. Check drops an
 * occasion while the player has accepted or the first tutorial is unfinished, counts the others
 * per calendar day and asks Due whether to prompt. A yes returns through the popup's callback to
 * Accept, whose stored flag Awake reads back at the next launch.
 */
#include "progress/RateGameManager.h"

#include "core/ActionExt.h"
#include "core/UIEvents.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/object/World.h"
#include "host/platform/Device.h"
#include "tutorial/TutorialManager.h"
#include "ui/Localization.h"

void RateGameManager::Awake() {
    UIEvents::SHOW_RATE_GAME.Subscribe(this, &RateGameManager::Check);
    UIEvents::SHOW_RATE_GAME_NEXT_TIME.Subscribe(this, &RateGameManager::ForceNextTime);
    m_currentTimeRate = TotalTimeShowInDay;
    m_callRateGameCount = 0;
    m_isRated = gameObject().World().Get<host::PlayerPrefs>().GetInt(kRatedKey, 0) == 1;
}

void RateGameManager::ForceNextTime() {
    // One short of the threshold, because Check increments before it asks Due: with 3, the count
    // goes from 2 to 3. The flag covers a day change, which restarts the count at 1, and a used-up
    // daily allowance.
    m_callRateGameCount = StartTimeToShow - 1;
    m_forceShow = true;
}

bool RateGameManager::Due() const {
    if (m_currentTimeRate < 1 || m_callRateGameCount < StartTimeToShow) return false;
    const int since = m_callRateGameCount - StartTimeToShow;
    // Without a repeat interval only the first due occasion prompts.
    if (LoopTimeToShow <= 0) return since == 0;
    // With a start of 3 and a loop of 5, occasions 3, 8 and 13 are due: 8 - 3 = 5, and 5 % 5 = 0.
    return since % LoopTimeToShow == 0;
}

void RateGameManager::Check(bool forceShow) {
    if (m_isRated) return;
    const TutorialManager* tm = TutorialManager::Instance;
    if (!tm || !tm->IsFinishTutorial(TutorialManager::TUTORIAL_STEP::FIRST_TIME_TUTORIAL)) return;
    const int today = gameObject().World().Get<host::Device>().dayOfMonth();
    if (today != m_currentDayInMonth) {
        m_currentDayInMonth = today;
        m_currentTimeRate = TotalTimeShowInDay;
        m_callRateGameCount = 1;
    } else {
        ++m_callRateGameCount;
    }
    if (!Due() && !forceShow && !m_forceShow) return;
    ActionExt::Raise(UIEvents::SHOW_POPUP_YES_NO, Localization::Instance().GetText("UI_RATE_GAME_DES"),
                     UIEvents::Callback([this] { Accept(); }), UIEvents::Callback());
    --m_currentTimeRate;
    m_forceShow = false;
}

void RateGameManager::Accept() {
    // Only a store page over https is opened; the device refuses anything else too.
    if (LinkRateGameGG.rfind("https://", 0) == 0)
        gameObject().World().Get<host::Device>().OpenURL(LinkRateGameGG);
    else
        host::Log::Error("RateGameManager: the store link is not an https address; nothing opened");
    m_isRated = true;
    gameObject().World().Get<host::PlayerPrefs>().SetInt(kRatedKey, 1);
}
