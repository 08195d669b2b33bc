#pragma once

class PausePopup;
class SoundToggle;
namespace host {
class Button;
}  // namespace host

namespace game {

struct ScreenKit;

/// The pause screen with its countdown back into the run.
struct PauseScreen {
    PausePopup* pausePopup = nullptr;
    host::Button* resumeButton = nullptr;
    host::Button* homeButton = nullptr;
    SoundToggle* soundSwitch = nullptr;
    SoundToggle* musicSwitch = nullptr;

    /// `pauseButton` is the HUD's control that opens the screen.
    static PauseScreen Build(ScreenKit& kit, host::Button& pauseButton);
};

}  // namespace game
