#pragma once

class CheatMenu;
class MenuMain;
class MenuShop;
class ScrollViewShopController;
class SoundToggle;
namespace host {
class Button;
class GameObject;
class ScrollRect;
}  // namespace host

namespace game {

struct ScreenKit;

/// The main menu, which is the character shop: the game's name, the carousel of riders
/// with price, description and counter, gold and best score, previous, next, buy and play,
/// and the sound switches, over a dimmed view of the world.
struct MenuScreen {
    host::GameObject* object = nullptr;
    MenuMain* menuMain = nullptr;
    MenuShop* shop = nullptr;
    ScrollViewShopController* carousel = nullptr;
    host::ScrollRect* carouselView = nullptr;
    host::Button* playButton = nullptr;
    host::Button* buyButton = nullptr;
    host::Button* nextButton = nullptr;
    host::Button* previousButton = nullptr;
    SoundToggle* soundSwitch = nullptr;
    SoundToggle* musicSwitch = nullptr;
    /// The developer's panel (its object is hidden, and its button too, unless enabled).
    CheatMenu* cheats = nullptr;

    static MenuScreen Build(ScreenKit& kit);
};

}  // namespace game
