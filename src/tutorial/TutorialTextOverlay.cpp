/*
 * Keeps a text label and its bubble hidden until one UI event delivers a sentence, then hides both
 * again on another; either widget may be unset.
 */
#include "tutorial/TutorialTextOverlay.h"

#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "host/ui/Text.h"

void TutorialTextOverlay::Awake() {
    Hide();
    UIEvents::SHOW_TUTORIAL_TEXT_OVERLAY.Subscribe(this, &TutorialTextOverlay::Show);
    UIEvents::HIDE_TUTORIAL_TEXT_OVERLAY.Subscribe(this, &TutorialTextOverlay::Hide);
}

void TutorialTextOverlay::Show(std::string sentence) {
    if (m_text) {
        m_text->SetEnabled(true);
        m_text->SetText(std::move(sentence));
    }
    if (img_bubble) img_bubble->SetActive(true);
}

void TutorialTextOverlay::Hide() {
    if (m_text) m_text->SetEnabled(false);
    if (img_bubble) img_bubble->SetActive(false);
}

// Answers from the bubble alone, so without one it is false even while the text is enabled.
bool TutorialTextOverlay::IsShown() const { return img_bubble && img_bubble->activeSelf(); }
