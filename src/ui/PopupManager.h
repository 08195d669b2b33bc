#pragma once

#include <cstddef>

#include "host/object/Component.h"

class PopUpControl;

/// Owns the three message boxes and opens them on the UI events that ask for them.
class PopupManager : public host::Component {
public:
    PopUpControl* PopupOK = nullptr;
    PopUpControl* PopupImageOK = nullptr;
    PopUpControl* PopupYesNo = nullptr;

    void Awake() override;

    // A box's text room, made when the boxes are set up: the game's pop-up texts are under
    // 80 characters in every language.
    static constexpr size_t kDescriptionRoom = 256;
};
