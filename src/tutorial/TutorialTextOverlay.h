#pragma once

#include <string>

#include "host/object/Component.h"

namespace host {
class GameObject;
class Text;
}  // namespace host

/// The tutorial's sentence in a speech bubble: shown by SHOW_TUTORIAL_TEXT_OVERLAY (the
/// sentence already localized), put away by HIDE_TUTORIAL_TEXT_OVERLAY.
class TutorialTextOverlay : public host::Component {
public:
    host::Text* m_text = nullptr;
    host::GameObject* img_bubble = nullptr;

    void Awake() override;
    void Show(std::string sentence);
    void Hide();
    bool IsShown() const;
};
