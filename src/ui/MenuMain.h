#pragma once

#include "host/object/Component.h"

/// The main menu panel. While it is up no road can be drawn behind it.
class MenuMain : public host::Component {
public:
    void OnEnable() override;
};
