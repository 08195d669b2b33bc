/*
 * Fills the game-over panel each time it is enabled and decides whether another run may start at
 * once. OnEnable reads the score, best score and coins through pointers that may be null, counting
 * a missing source as 0, then asks RestartAllowed. If that says no, a message box leads into the
 * shop tutorial, and its answer records the step that lets later visits restart freely.
 */
#include "ui/MenuResult.h"

#include <cstdio>
#include <string>

#include "analytics/TrackingData.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "core/TutorialHandUITypes.h"
#include "core/TutorialSettings.h"
#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "progress/InventoryManager.h"
#include "progress/ProfileData.h"
#include "tutorial/TutorialManager.h"
#include "ui/Localization.h"

namespace {
std::string Metres(int value) { return std::to_string(value) + "m"; }

void SetShown(host::GameObject* o, bool show) {
    if (o) o->SetActive(show);
}
}  // namespace

void MenuResult::SetText() {
    const Localization& loc = Localization::Instance();
    if (GameOverText) GameOverText->SetText(loc.GetString("UI_GAMEOVER"));
    if (RestartButtonText) RestartButtonText->SetText(loc.GetString("UI_RESTART"));
}

// The button is held back only while the first shop step is open and the player has enough gold to
// be sent shopping. Reaching the threshold counts: with a threshold of 100, 99 gold allows a
// restart and 100 does not.
bool MenuResult::RestartAllowed() const {
    const TutorialManager* tm = TutorialManager::Instance;
    // Without the tutorial record there is no shop tutorial to wait for.
    if (!tm || tm->IsFinishTutorial(TutorialManager::TUTORIAL_STEP::CHARACTER_BUY_1_RESULT)) return true;
    int threshold = gameSetting && gameSetting->Tutorial
                        ? gameSetting->Tutorial->SoftCurrencyTriggerUnlockTutorial
                        : TutorialSettings{}.SoftCurrencyTriggerUnlockTutorial;
    int gold = InventoryManager::Instance ? InventoryManager::Instance->TotalGold() : 0;
    return gold < threshold;
}

void MenuResult::OnEnable() {
    SetText();
    const int score = inGameData ? inGameData->ScoreInGame() : 0;
    const int best = profileData ? profileData->HighScore() : 0;
    if (ScoreText) ScoreText->SetText(Metres(score));
    if (HighScoreText) HighScoreText->SetText(Metres(best));
    // A tie counts as a new best, so equal values take the else branch. With a stored best of 90
    // and a score of 120, the label first reads 90m and is then overwritten with 120m.
    if (score < best) {
        SetShown(MC_Image, true);
        SetShown(MC_Image_Highscore, false);
    } else {
        SetShown(MC_Image, false);
        SetShown(MC_Image_Highscore, true);
        if (HighScoreText) HighScoreText->SetText(Metres(score));
    }

    const int coins = trackingData ? trackingData->CountSoftCurrency() : 0;
    if (coins <= 0) {
        SetShown(GoldBagEarned, false);
    } else {
        SetShown(GoldBagEarned, true);
        if (txt_GoldBagEarned) {
            char gold[16];
            // The longest text, "+2147483647" with its terminator, takes 12 of the 16 bytes.
            std::snprintf(gold, sizeof gold, "+%d", coins);
            txt_GoldBagEarned->SetText(gold);
        }
    }

    const bool restart = RestartAllowed();
    if (ButtonRestart) ButtonRestart->SetInteractable(restart);
    if (restart) {
        ActionExt::Raise(UIEvents::SHOW_RATE_GAME, false);
        return;
    }
    // The answer marks the step finished but leaves the restart button as it is; the next OnEnable
    // asks RestartAllowed again.
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, Localization::Instance().GetText("GUI_TUTO_UNLOCK_CHAR_1"),
                     UIEvents::Callback([] {
                         if (TutorialManager::Instance)
                             TutorialManager::Instance->SetFinishTutorial(
                                 TutorialManager::TUTORIAL_STEP::CHARACTER_BUY_1_RESULT);
                         ActionExt::Raise(UIEvents::SHOW_TUTORIAL_HAND_UI,
                                          TutorialHandUITypes::UnlockCharacterIndex::RESULT_SCREEN);
                     }));
}

void MenuResult::BackHome() {
    ActionExt::Raise(GameEvents::BACK_HOME);
    ActionExt::Raise(UIEvents::HIDE_TUTORIAL_HAND_UI);
}
