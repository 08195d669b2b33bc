#pragma once

class PopUpControl;
class PopupManager;
namespace host {
class Button;
}  // namespace host

namespace game {

struct ScreenKit;

/// The message boxes, topmost: a plain OK, an OK with a picture, and a yes/no question.
struct PopupScreen {
    PopupManager* manager = nullptr;
    PopUpControl* ok = nullptr;
    PopUpControl* imageOk = nullptr;
    PopUpControl* yesNo = nullptr;
    host::Button* okButton = nullptr;
    host::Button* imageOkButton = nullptr;
    host::Button* yesButton = nullptr;
    host::Button* noButton = nullptr;

    static PopupScreen Build(ScreenKit& kit);
};

}  // namespace game
