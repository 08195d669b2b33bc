/*
 * Runs the character carousel and the shop part of the buying tutorial. CreateCards builds the
 * cards and picks the saved character; after that an arrow press moves the scroll controller,
 * Choose stores the profile at the returned index in m_chooseProfile, and Refresh redraws from it
 * and writes its id to the profile data. The tutorial steps run in order through separate methods:
 * ShopTutorialCheck gives the gift, NextCharacter points at the buy button and BuyCharacter frees
 * all the buttons.
 */
#include "ui/MenuShop.h"

#include <string>

#include "audio/SoundMgr.h"
#include "character/CharacterProfile.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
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
#include "ui/ScrollViewShopController.h"
#include "ui/ShopCharItem.h"

namespace {
using Step = TutorialManager::TUTORIAL_STEP;
using Hand = TutorialHandUITypes::UnlockCharacterIndex;

// Without a manager each step reads as unfinished, so a negated test alone does not prove that
// Instance is set.
bool Finished(Step s) { return TutorialManager::Instance && TutorialManager::Instance->IsFinishTutorial(s); }

void Show(host::Button* b, bool shown) {
    if (b) b->gameObject().SetActive(shown);
}
void Interactable(host::Button* b, bool on) {
    if (b) b->SetInteractable(on);
}

std::string Text(const char* key) { return Localization::Instance().GetString(key); }
}  // namespace

void MenuShop::Awake() {
    // OnEnable does not touch the gold label: this event keeps it current, and CreateCards writes
    // the first figure.
    GameEvents::GOLD_CHANGE.Subscribe(this, &MenuShop::RefreshGold);
    RefreshBestScore();
}

void MenuShop::OnEnable() {
    ShopTutorialCheck();
    RefreshBestScore();
}

void MenuShop::Start() { CreateCards(); }

// When no character has been chosen yet the saved one stands in; with an empty list the event
// carries null.
void MenuShop::OnDisable() {
    // Closing the menu (a run starts) hands the shown character to the rider and the run.
    if (!m_chooseProfile && !profilesList.empty()) m_chooseProfile = profilesList[SavedIndex()];
    ActionExt::Raise(GameEvents::CHARACTER_CHANGED, m_chooseProfile);
}

// An empty list also gives 0, which is no valid index then, so both callers rule that case out
// first. If two profiles share the id, the later one wins.
int MenuShop::SavedIndex() const {
    int index = 0;
    const std::string saved = profileData ? profileData->CurrentCharacterId() : std::string();
    for (size_t i = 0; i < profilesList.size(); ++i)
        if (profilesList[i] && profilesList[i]->CharacterID == saved) index = static_cast<int>(i);
    return index;
}

void MenuShop::CreateCards() {
    if (profilesList.empty()) return;
    const int remembered = SavedIndex();
    m_shopCharList.clear();
    for (size_t i = 0; i < profilesList.size(); ++i) {
        ShopCharItem* card = cardTemplate && CharacterGrid ? cardTemplate(*CharacterGrid, static_cast<int>(i)) : nullptr;
        if (!card) continue;
        card->UpdateData(profilesList[i]);
        card->gameObject().SetActive(true);
        m_shopCharList.push_back(card);
    }
    // The borders show the neighbours on a wrap-around: with characters A, B and C, the left one
    // shows C and the right one A.
    if (borderLeft_Character) borderLeft_Character->UpdateData(profilesList.back());
    if (borderRight_Character) borderRight_Character->UpdateData(profilesList.front());
    if (scrollViewController) {
        // Init takes the last index, not the count: 4 for five characters. The controller is
        // placed before Refresh, which reads CurrentChoose for the counter.
        scrollViewController->Init(static_cast<int>(profilesList.size()) - 1);
        scrollViewController->MoveToDefaultCharacter(remembered);
    }
    m_chooseProfile = profilesList[remembered];
    Refresh();
    RefreshGold();
    ActionExt::Raise(GameEvents::CHARACTER_CHANGED, m_chooseProfile);
}

void MenuShop::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(profilesList.size())) return;
    m_chooseProfile = profilesList[index];
    Refresh();
}

void MenuShop::NextCharacter() {
    if (!scrollViewController || profilesList.empty()) return;
    Choose(scrollViewController->NextCharacter());
    // The first press after the gift completes the third step: the hand moves to the buy button
    // and only that button stays live, until BuyCharacter releases the others.
    if (Finished(Step::CHARACTER_BUY_2_MAIN) && !Finished(Step::CHARACTER_BUY_3_SELECT_CHARACTER) &&
        TutorialManager::Instance) {
        ActionExt::Raise(UIEvents::SHOW_TUTORIAL_HAND_UI, Hand::MAIN_MENU_BUY);
        TutorialManager::Instance->SetFinishTutorial(Step::CHARACTER_BUY_3_SELECT_CHARACTER);
        SetButtons(true, false, false, false);
    }
}

void MenuShop::PreviousCharacter() {
    if (!scrollViewController || profilesList.empty()) return;
    Choose(scrollViewController->PreviousCharacter());
}

void MenuShop::Refresh() {
    CharacterProfile* p = m_chooseProfile;
    if (!p) return;
    if (TextPrice) TextPrice->SetText(std::to_string(p->Price));
    if (TextDescription) TextDescription->SetText(Localization::Instance().GetString(p->LocalizeDescriptionID));
    const int index = scrollViewController ? scrollViewController->CurrentChoose() : 0;
    if (TextCurrentChoose)
        TextCurrentChoose->SetText(std::to_string(index + 1) + "/" + std::to_string(profilesList.size()));
    const bool owned = InventoryManager::Instance && InventoryManager::Instance->IsCharacterInBag(*p);
    Show(ButtonBuy, !owned);
    Show(ButtonPlay, owned);
    // Active equal to owned means the group is in the wrong state: shown for an owned character or
    // hidden for one still on sale. SetActive is called only then.
    if (PriceGroup && PriceGroup->activeSelf() == owned) PriceGroup->SetActive(!owned);
    if (index >= 0 && index < static_cast<int>(m_shopCharList.size())) m_shopCharList[index]->UpdateData(p);
    if (borderLeft_Character) borderLeft_Character->UpdateData(profilesList.back());
    if (borderRight_Character) borderRight_Character->UpdateData(profilesList.front());
    if (profileData) profileData->SetCurrentCharacterId(p->CharacterID);
}

void MenuShop::RefreshGold() {
    if (TextGoldBag && InventoryManager::Instance)
        TextGoldBag->SetText(std::to_string(InventoryManager::Instance->TotalGold()));
}

void MenuShop::RefreshBestScore() {
    if (HighScoreTextMM) HighScoreTextMM->SetText(std::to_string(profileData ? profileData->HighScore() : 0) + "m");
}

// Changes only whether the buttons respond; Refresh decides separately whether buy or play is
// visible.
void MenuShop::SetButtons(bool buy, bool play, bool next, bool previous) {
    Interactable(ButtonBuy, buy);
    Interactable(ButtonPlay, play);
    Interactable(ButtonNext, next);
    Interactable(ButtonPrevious, previous);
}

void MenuShop::BuyCharacter() {
    CharacterProfile* p = m_chooseProfile;
    if (!p || !InventoryManager::Instance) return;
    if (!InventoryManager::Instance->BuyCharacter(*p)) {
        // During the tutorial's purchase only buy is live; a refusal must not leave the
        // player with no button to press.
        if (Finished(Step::CHARACTER_BUY_3_SELECT_CHARACTER) && !Finished(Step::CHARACTER_BUY_4_BUY_CHARACTER))
            SetButtons(true, true, true, true);
        ActionExt::Raise(UIEvents::SHOW_POPUP_OK, Text("UI_RESULT_SHOP"), UIEvents::Callback([] {}));
        return;
    }
    sound::Play(SoundDefine::ID::UI_SHOP_UNLOCKED);
    // The purchase is already made here, but the buttons and price change only once the box is
    // answered. The callback holds this, so the menu has to outlive the open box.
    ActionExt::Raise(UIEvents::SHOW_POPUP_IMAGE_OK, Text("UI_NEW_CHAR_POPUP"),
                     p->SelectExpression(CharacterExpression::NORMAL), UIEvents::Callback([this] {
                         Refresh();
                         if (Finished(Step::CHARACTER_BUY_3_SELECT_CHARACTER) &&
                             !Finished(Step::CHARACTER_BUY_4_BUY_CHARACTER) && TutorialManager::Instance) {
                             TutorialManager::Instance->SetFinishTutorial(Step::CHARACTER_BUY_4_BUY_CHARACTER);
                             SetButtons(true, true, true, true);
                             ActionExt::Raise(UIEvents::HIDE_TUTORIAL_HAND_UI);
                             ActionExt::Raise(UIEvents::SHOW_RATE_GAME_NEXT_TIME);
                         }
                     }));
}

void MenuShop::ShopTutorialCheck() {
    if (!TutorialManager::Instance) return;
    // Checked on each enable, and still due until the box is answered, since the second step is
    // recorded only in the callback.
    if (!Finished(Step::CHARACTER_BUY_1_RESULT) || Finished(Step::CHARACTER_BUY_2_MAIN)) return;
    const int gift = tutorialSetting ? tutorialSetting->TutorialWelcomeSoftCurrency
                                     : TutorialSettings{}.TutorialWelcomeSoftCurrency;
    std::string text = Text("GUI_TUTO_UNLOCK_CHAR_2");
    // Only the first marker is replaced, and a text without it is shown as it is. With a gift of
    // 300, "Take {0}" becomes "Take 300".
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(gift));
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, text, UIEvents::Callback([this, gift] {
                         ActionExt::Raise(GameEvents::COIN_DROP, gift);
                         // Kept at once: the gift must survive a quit before the next save.
                         if (InventoryManager::Instance) InventoryManager::Instance->Save();
                         if (TutorialManager::Instance)
                             TutorialManager::Instance->SetFinishTutorial(Step::CHARACTER_BUY_2_MAIN);
                         // This may reuse the box that is just being answered, because
                         // PopUpControl hides itself and copies its callback before running it.
                         ActionExt::Raise(UIEvents::SHOW_POPUP_OK, Text("GUI_TUTO_UNLOCK_CHAR_3"),
                                          UIEvents::Callback([this] {
                                              // Of the four buttons only next responds now, which
                                              // leads to NextCharacter and the following step.
                                              SetButtons(false, false, true, false);
                                              ActionExt::Raise(UIEvents::SHOW_TUTORIAL_HAND_UI, Hand::MAIN_MENU_NEXT);
                                          }));
                     }));
}
