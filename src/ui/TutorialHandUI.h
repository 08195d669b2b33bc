#pragma once

#include <vector>

#include "core/TutorialHandUITypes.h"
#include "host/object/Component.h"

namespace host {
class RectTransform;
}  // namespace host

/// The pointing hand of the character-buying tutorial: shown on SHOW_TUTORIAL_HAND_UI at
/// the button of that index, hidden on HIDE_TUTORIAL_HAND_UI and when a run starts. While
/// shown it stays on its button, so a screen easing in does not leave it behind.
class TutorialHandUI : public host::Component, public TutorialHandUITypes {
public:
    /// One button per UnlockCharacterIndex (results' way to the shop, next, buy).
    std::vector<host::RectTransform*> UnlockCharacterButtonTransformList;
    host::RectTransform* TutorialHand = nullptr;

    void Awake() override;
    void LateUpdate() override;

    void ShowTutorialHandAt(UnlockCharacterIndex positionIndex);
    void HideTutorialHand();

    bool shown() const;
    /// The index pointed at while shown.
    UnlockCharacterIndex pointedAt() const { return m_index; }

private:
    void Follow();

    UnlockCharacterIndex m_index = UnlockCharacterIndex::COUNT;
};
