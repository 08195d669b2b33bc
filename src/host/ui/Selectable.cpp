/*
 * Keeps a control's tint in step with its state. Presses, releases, enabling and setter calls all
 * end in RefreshTint, which picks the colour afresh; OnDisable clears the press and sets white
 * itself.
 */
#include "host/ui/Selectable.h"

#include "host/ui/EventSystem.h"
#include "host/object/GameObject.h"
#include "host/ui/Graphic.h"
#include "host/object/World.h"

namespace host {

void Selectable::SetInteractable(bool v) {
    m_interactable = v;
    RefreshTint();
}

void Selectable::SetColors(const ColorBlock& c) {
    m_colors = c;
    RefreshTint();
}

Graphic* Selectable::targetGraphic() const { return GetComponent<Graphic>(); }

void Selectable::OnPointerDown(const PointerEventData&) {
    // A count, not a flag: with two fingers down, lifting one leaves the control pressed.
    ++m_pressCount;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // A release can arrive after OnDisable has zeroed the count, which must not go negative.
    if (m_pressCount > 0) --m_pressCount;
    RefreshTint();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
    m_pressCount = 0;
    if (auto* es = World().Find<EventSystem>()) es->Forget(*this);
    if (Graphic* g = targetGraphic()) g->SetTint(Color::white());
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!isActiveAndEnabled()) {
        g->SetTint(Color::white());
        return;
    }
    // Disabled wins over pressed.
    g->SetTint(!m_interactable ? m_colors.disabledColor
               : isPressed()   ? m_colors.pressedColor
                               : m_colors.normalColor);
}

}  // namespace host
