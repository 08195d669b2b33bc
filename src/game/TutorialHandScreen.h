#pragma once

class TutorialHandUI;

namespace game {

struct MenuScreen;
struct ResultScreen;
struct ScreenKit;

/// The tutorial's pointing hand, over every screen, aimed at the results screen's home
/// button and the shop's next and buy buttons.
struct TutorialHandScreen {
    TutorialHandUI* hand = nullptr;

    static TutorialHandScreen Build(ScreenKit& kit, const MenuScreen& menu, const ResultScreen& results);
};

}  // namespace game
