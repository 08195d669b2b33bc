/*
 * Raises the click event for direct calls and pointer clicks alike.
 */
#include "host/ui/Button.h"

namespace host {

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace host
