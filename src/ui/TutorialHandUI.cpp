/*
 * Puts a hand on one of the listed buttons when an event asks for it. Showing stores the index,
 * which the per-frame follow reads until hiding resets it.
 */
#include "ui/TutorialHandUI.h"

#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/ui/RectTransform.h"

void TutorialHandUI::Awake() {
    UIEvents::SHOW_TUTORIAL_HAND_UI.Subscribe(this, &TutorialHandUI::ShowTutorialHandAt);
    UIEvents::HIDE_TUTORIAL_HAND_UI.Subscribe(this, &TutorialHandUI::HideTutorialHand);
    GameEvents::GAME_START.Subscribe(this, &TutorialHandUI::HideTutorialHand);
}

bool TutorialHandUI::shown() const { return TutorialHand && TutorialHand->gameObject().activeSelf(); }

void TutorialHandUI::ShowTutorialHandAt(UnlockCharacterIndex positionIndex) {
    const auto i = static_cast<size_t>(positionIndex);
    // A negative value would wrap to a huge size_t, so this one bound catches it too. On failure
    // the hand and the stored index stay as they were.
    if (i >= UnlockCharacterButtonTransformList.size() || !UnlockCharacterButtonTransformList[i]) {
        host::Log::Error("TutorialHandUI: no button for position " + std::to_string(i));
        return;
    }
    m_index = positionIndex;
    // Placed before it is activated, so the hand does not appear at its previous button first.
    Follow();
    if (TutorialHand) TutorialHand->gameObject().SetActive(true);
}

void TutorialHandUI::HideTutorialHand() {
    m_index = UnlockCharacterIndex::COUNT;
    if (TutorialHand) TutorialHand->gameObject().SetActive(false);
}

void TutorialHandUI::Follow() {
    const auto i = static_cast<size_t>(m_index);
    if (!TutorialHand || i >= UnlockCharacterButtonTransformList.size()) return;
    // Looked up afresh on each call, so a changed or cleared list entry is respected.
    if (host::RectTransform* target = UnlockCharacterButtonTransformList[i])
        TutorialHand->SetPosition(target->screenRect().center());
}

void TutorialHandUI::LateUpdate() {
    if (shown()) Follow();
}
