#pragma once

namespace host {
class Button;
class GameObject;
}  // namespace host

namespace game {

struct ScreenKit;

/// The revive offer panel (ReviveSystemManager::backGround) and its two controls; the
/// offer's logic lives in the world half.
struct ReviveScreen {
    host::GameObject* offer = nullptr;
    host::Button* confirmButton = nullptr;
    host::Button* skipButton = nullptr;

    static ReviveScreen Build(ScreenKit& kit);
};

}  // namespace game
