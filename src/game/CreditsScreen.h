#pragma once

class CreditsLoader;
namespace host {
class Button;
class GameObject;
}  // namespace host

namespace game {

struct ScreenKit;

/// The about screen (version and credits, rolling up) and the ABOUT button on the menu
/// that opens it; its BACK button closes it.
struct CreditsScreen {
    host::GameObject* object = nullptr;
    CreditsLoader* loader = nullptr;
    host::Button* openButton = nullptr;
    host::Button* backButton = nullptr;

    static CreditsScreen Build(ScreenKit& kit, host::GameObject& menu);
};

}  // namespace game
