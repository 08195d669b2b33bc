#pragma once

class MenuMain;
class SoundToggle;
namespace host {
class Button;
class GameObject;
}  // namespace host

namespace game {

struct ScreenKit;

/// The main menu: the game's name and a play button over a dimmed view of the world.
struct MenuScreen {
    host::GameObject* object = nullptr;
    MenuMain* menuMain = nullptr;
    host::Button* playButton = nullptr;
    SoundToggle* soundSwitch = nullptr;
    SoundToggle* musicSwitch = nullptr;

    static MenuScreen Build(ScreenKit& kit);
};

}  // namespace game
