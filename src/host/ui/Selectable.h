#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {

class Graphic;

/// One pointer's contact, as handed to UI elements by the EventSystem.
struct PointerEventData {
    int pointerId = -1;  // finger id, or -1 for the mouse
    Vector2 position;    // screen pixels
    Vector2 pressPosition;
};

/// Base of UI controls the pointer can press (buttons, sliders). A control that is not
/// interactable still catches the pointer (nothing behind it is pressed) but does
/// nothing. The Graphic on the same object shows the state through its tint.
class Selectable : public Component {
public:
    struct ColorBlock {
        Color normalColor{1.f, 1.f, 1.f, 1.f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return m_interactable && isActiveAndEnabled(); }
    /// A pointer went down on this control and has not been released.
    bool isPressed() const { return m_pressCount > 0; }
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& c);
    /// The Graphic on the same object, which shows the control's state; may be null.
    Graphic* targetGraphic() const;

    virtual void OnPointerDown(const PointerEventData& e);
    virtual void OnPointerUp(const PointerEventData& e);
    /// Released over the control it was pressed on.
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}
    /// The pressing pointer moved.
    virtual void OnDrag(const PointerEventData& /*e*/) {}

    void OnEnable() override;
    void OnDisable() override;

protected:
    void RefreshTint();

private:
    bool m_interactable = true;
    int m_pressCount = 0;
    ColorBlock m_colors;
};

}  // namespace host
