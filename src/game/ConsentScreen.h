#pragma once

class MenuConsent;
namespace host {
class Button;
}  // namespace host

namespace game {

struct ScreenKit;

/// The consent gate at launch, over everything but the pop-ups.
struct ConsentScreen {
    MenuConsent* menuConsent = nullptr;
    host::Button* acceptButton = nullptr;
    host::Button* privacyButton = nullptr;
    host::Button* termsButton = nullptr;
    host::Button* eulaButton = nullptr;

    static ConsentScreen Build(ScreenKit& kit);
};

}  // namespace game
