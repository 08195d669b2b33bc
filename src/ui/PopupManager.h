#pragma once

#include "host/object/Component.h"

class PopUpControl;

/// Owns the three message boxes and opens them on the UI events that ask for them.
class PopupManager : public host::Component {
public:
    PopUpControl* PopupOK = nullptr;
    PopUpControl* PopupImageOK = nullptr;
    PopUpControl* PopupYesNo = nullptr;

    void Awake() override;
};
