#pragma once

class MenuResult;
namespace host {
class Button;
class GameObject;
}  // namespace host

namespace game {

struct ScreenKit;

/// The results after a run: score, best, gold earned, home and restart.
struct ResultScreen {
    host::GameObject* object = nullptr;
    MenuResult* menuResult = nullptr;
    host::Button* restartButton = nullptr;
    host::Button* homeButton = nullptr;
    /// Dims the screen from a declined revive offer until the results show.
    host::GameObject* gapShade = nullptr;

    static ResultScreen Build(ScreenKit& kit);
};

}  // namespace game
