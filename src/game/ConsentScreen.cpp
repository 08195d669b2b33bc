/*
 * Builds the consent screen: a filling root element with a backdrop and a centred panel holding
 * the texts, three link buttons and an accept button. A MenuConsent component on the root does the
 * work, and the buttons only forward clicks to it. The returned struct holds plain pointers to the
 * buttons and that component.
 */
#include "game/ConsentScreen.h"

#include "core/GameEvents.h"
#include "game/GameScene.h"
#include "game/ScreenKit.h"
#include "host/ui/Button.h"
#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "ui/MenuConsent.h"

namespace game {

ConsentScreen ConsentScreen::Build(ScreenKit& kit) {
    const UITextStyle kLinkText{28, kNavy, host::TextAnchor::MiddleCenter, true};
    UIBuilder& ui = kit.ui;
    GameScene& scene = kit.scene;
    ConsentScreen s;
    host::GameObject& consentObj = ui.Element("MenuConsent", kit.root, UILayout::Fill()).gameObject();
    ui.Backdrop(consentObj, kit.backdrop, {1.f, 1.f, 1.f, 0.85f});
    host::GameObject& consentPanel =
        ui.Picture("Panel", consentObj, kit.Centre({0.f, 0.f}, {980.f, 620.f}), kit.panel).gameObject();
    ui.LocalizedLabel("Title", consentPanel, UILayout::At({0.5f, 1.f}, {0.f, -26.f}, {900.f, 84.f}),
                      "CONSENT_TITLE", kPanelTitle);
    ui.LocalizedLabel("Body", consentPanel, kit.Centre({0.f, 80.f}, {860.f, 200.f}), "CONSENT_BODY",
                      kPanelBody);
    // Shared recipe for the three links, which differ only in name, x position and text key. With
    // a width of 280 and steps of 300, neighbours are 20 apart.
    const auto link = [&](const char* name, float x, const char* key) -> host::Button& {
        return ui.Button(name, consentPanel, kit.Centre({x, -70.f}, {280.f, 74.f}),
                         scene.SpriteOf("UIButtonLink"), key, kLinkText);
    };
    s.privacyButton = &link("PrivacyButton", -300.f, "CONSENT_PP");
    s.termsButton = &link("TermsButton", 0.f, "CONSENT_TOS");
    s.eulaButton = &link("EulaButton", 300.f, "CONSENT_EULA");
    s.acceptButton =
        &ui.Button("AcceptButton", consentPanel, UILayout::At({0.5f, 0.f}, {0.f, 36.f}, {420.f, 120.f}),
                   kit.orange, "CONSENT_ACCEPT", kButtonOnOrange);
    MenuConsent* gate = s.menuConsent = &consentObj.AddComponent<MenuConsent>();
    // The gate gets its launch flag and web host before the click handlers that call it are
    // attached.
    gate->startGameModule = scene.autoStartAtLaunch;
    gate->webHost = scene.content.uiSetting.webHost;
    // The handlers copy the gate pointer instead of referring to the local struct, which is gone
    // once Build returns. They therefore rely on the component existing for as long as the buttons
    // can be clicked.
    kit.OnClick(*s.acceptButton, SoundDefine::ID::UI_BUTTON_OK, [gate] { gate->Accept(); });
    kit.OnClick(*s.privacyButton, SoundDefine::ID::UI_BROWSER, [gate] { gate->PP(); });
    kit.OnClick(*s.termsButton, SoundDefine::ID::UI_BROWSER, [gate] { gate->TOS(); });
    kit.OnClick(*s.eulaButton, SoundDefine::ID::UI_BROWSER, [gate] { gate->EULA(); });
    // The gate guards the launch only: a run started some other way takes the screen down.
    kit.HideOn(GameEvents::GAME_START, *gate, consentObj);
    return s;
}

}  // namespace game
