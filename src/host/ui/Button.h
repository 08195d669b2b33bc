#pragma once

#include "host/object/Event.h"
#include "host/ui/Selectable.h"

namespace host {

/// A UI button: a press and a release over it (same pointer) raise onClick, when it is
/// interactable.
class Button : public Selectable {
public:
    Event<> onClick;

    /// Clicks the button as a tap would: onClick, only when it is interactable and live.
    void Click();
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace host
