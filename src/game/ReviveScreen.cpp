/*
 * Builds the revive offer, hidden, and connects it to the scene's ReviveSystemManager. The manager
 * receives the panel object and the countdown and price texts, and the two buttons call its
 * ConfirmClick and SkipClick, so no decision is taken here. The manager must already exist in the
 * scene when Build runs.
 */
#include "game/ReviveScreen.h"

#include "core/ReviveSystemManager.h"
#include "game/GameScene.h"
#include "game/ScreenKit.h"
#include "ui/ScreenTransition.h"
#include "host/ui/Button.h"
#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace game {

ReviveScreen ReviveScreen::Build(ScreenKit& kit) {
    using Anchor = host::TextAnchor;
    UIBuilder& ui = kit.ui;
    GameScene& scene = kit.scene;
    ReviveScreen s;
    s.offer = &ui.Element("ReviveOffer", kit.root, UILayout::Fill()).gameObject();
    s.offer->SetActive(false);
    ui.Backdrop(*s.offer, kit.backdrop, kShade);
    host::GameObject& revivePanel =
        ui.Picture("Panel", *s.offer, kit.Centre({0.f, 0.f}, {640.f, 520.f}), kit.panel).gameObject();
    revivePanel.AddComponent<ScreenTransition>();
    ui.LocalizedLabel("Title", revivePanel, UILayout::At({0.5f, 1.f}, {0.f, -24.f}, {600.f, 84.f}),
                      "REVIVE_TITLE", kPanelTitle);
    ui.Picture("Ring", revivePanel, kit.Centre({0.f, 50.f}, {150.f, 150.f}), scene.SpriteOf("UIRing"), kNavy);
    // Shares centre and size with the ring, so the number stands in the middle of it. "3" is just
    // the first text; the manager gets the label below.
    host::Text& reviveCount = ui.Label("CountDown", revivePanel, kit.Centre({0.f, 50.f}, {150.f, 150.f}), "3",
                                       {96, kNavy, Anchor::MiddleCenter, true});
    host::GameObject& priceRow =
        ui.Element("Price", revivePanel, kit.Centre({0.f, -64.f}, {260.f, 60.f})).gameObject();
    ui.Picture("Coin", priceRow, {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {30.f, 0.f}, {50.f, 50.f}},
               scene.SpriteOf("Coin"));
    // Starts at 80 from the row's left edge, where the coin ends (30 + 50), and runs to the right
    // edge at 260.
    host::Text& revivePrice =
        ui.Label("Amount", priceRow, {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {40.f, 0.f}, {-80.f, 0.f}}, "",
                 {48, kNavy, Anchor::MiddleLeft, true});
    s.skipButton =
        &ui.Button("SkipButton", revivePanel, UILayout::At({0.5f, 0.f}, {-150.f, 30.f}, {270.f, 104.f}),
                   kit.grey, "SKIP", {34, kWhite, Anchor::MiddleCenter, true});
    s.confirmButton =
        &ui.Button("ConfirmButton", revivePanel, UILayout::At({0.5f, 0.f}, {150.f, 30.f}, {270.f, 104.f}),
                   kit.green, "REVIVE", kButtonOnColour);
    ReviveSystemManager* revive = scene.reviveSystem;
    revive->backGround = s.offer;
    revive->textCountDown = &reviveCount;
    revive->textPrice = &revivePrice;
    // Both buttons subscribe to onClick directly and not through kit.OnClick, so no click sound is
    // named for them here.
    s.confirmButton->onClick.Subscribe(revive, &ReviveSystemManager::ConfirmClick);
    s.skipButton->onClick.Subscribe(revive, &ReviveSystemManager::SkipClick);
    return s;
}

}  // namespace game
