#pragma once

#include <string>

#include "host/object/Component.h"

namespace host {
class Text;
}

/// The player's sound switch on a button: each click mutes or unmutes the effects (or the
/// music) through the sound manager, which stores the choice; the label shows the state.
class SoundToggle : public host::Component {
public:
    /// Switches the music rather than the effects.
    bool music = false;
    host::Text* label = nullptr;
    std::string onKey;
    std::string offKey;

    void Start() override;
    void OnEnable() override;

    /// Whether the switched sound is on now (its stored volume above 0).
    bool IsOn() const;
    void Toggle();
    void Refresh();
};
