#pragma once

class DifficultyProfilePanel;
namespace host {
class GameObject;
}

namespace game {

struct ScreenKit;

/// The developer's difficulty overlay in the lower left corner (the window's
/// --difficulty-panel), over every screen.
struct DifficultyPanelScreen {
    host::GameObject* object = nullptr;
    DifficultyProfilePanel* panel = nullptr;

    static DifficultyPanelScreen Build(ScreenKit& kit);
};

}  // namespace game
