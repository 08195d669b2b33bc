/*
 * Builds the pointing hand's picture under a full-size holder and gives TutorialHandUI the
 * rectangles of the buttons it can point at.
 */
#include "game/TutorialHandScreen.h"

#include "game/GameScene.h"
#include "game/MenuScreen.h"
#include "game/ResultScreen.h"
#include "game/ScreenKit.h"
#include "host/object/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "ui/TutorialHandUI.h"

namespace game {

// The button pointers are read here once, so both screens must have their buttons before this
// call.
TutorialHandScreen TutorialHandScreen::Build(ScreenKit& kit, const MenuScreen& menu, const ResultScreen& results) {
    TutorialHandScreen s;
    host::GameObject& holder = kit.ui.Element("TutorialHandUI", kit.root, UILayout::Fill()).gameObject();
    // The fingertip (top of the picture, a little left of centre) lands on the button's middle.
    host::Image& hand = kit.ui.Picture("Hand", holder, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.4f, 0.95f}, {}, {84.f, 108.f}},
                                       kit.scene.SpriteOf("UIHand"));
    hand.SetType(host::Image::Type::Simple);
    // Only the picture starts hidden; the holder with TutorialHandUI is not switched off here.
    hand.gameObject().SetActive(false);
    s.hand = &holder.AddComponent<TutorialHandUI>();
    s.hand->TutorialHand = hand.GetComponent<host::RectTransform>();
    // A null button yields a null entry, so the list keeps three slots in the order home, next,
    // buy.
    auto rect = [](host::Button* b) { return b ? b->GetComponent<host::RectTransform>() : nullptr; };
    s.hand->UnlockCharacterButtonTransformList = {rect(results.homeButton), rect(menu.nextButton),
                                                  rect(menu.buyButton)};
    return s;
}

}  // namespace game
