/*
 * Builds the about screen and wires the buttons that show and hide it. The screen starts inactive
 * and holds a shade, a panel and a scroll view; CreditsLoader receives the view's container and
 * two block templates to fill it with. The open button hangs on the menu and the back button on
 * the screen itself, and both only switch the one about object on or off.
 */
#include "game/CreditsScreen.h"

#include "core/GameEvents.h"
#include "game/GameScene.h"
#include "game/ScreenKit.h"
#include "host/object/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "ui/CreditsLoader.h"
#include "ui/ScreenTransition.h"

namespace game {

namespace {
using Anchor = host::TextAnchor;
// One credit block: a text of the look, its box hung from the container's top.
host::ObjectTemplate Block(const char* name, UITextStyle style, float height) {
    // Style and height are captured by value, so the template can still be run long after Block
    // has returned.
    return {name, [style, height](host::GameObject& o) {
                auto& rt = o.AddComponent<host::RectTransform>();
                // Both anchors are the same point, so the size delta below is the full size of the
                // box, and with the pivot on the top edge the box extends downward from its
                // position.
                rt.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
                rt.SetPivot({0.5f, 1.f});
                rt.SetSizeDelta({620.f, height});
                auto& t = o.AddComponent<host::Text>();
                t.SetFontSize(style.fontSize);
                t.SetColor(style.color);
                t.SetFontStyle(style.bold ? host::Text::FontStyle::Bold : host::Text::FontStyle::Normal);
                t.SetRaycastTarget(false);
            }};
}
}  // namespace

CreditsScreen CreditsScreen::Build(ScreenKit& kit, host::GameObject& menu) {
    UIBuilder& ui = kit.ui;
    CreditsScreen s;
    host::GameObject& about = ui.Element("About", kit.root, UILayout::Fill()).gameObject();
    s.object = &about;
    about.SetActive(false);
    ui.Backdrop(about, kit.backdrop, kShade);
    host::GameObject& panel =
        ui.Picture("Panel", about, kit.Centre({0.f, 0.f}, {700.f, 600.f}), kit.panel).gameObject();
    panel.AddComponent<ScreenTransition>();
    host::GameObject& view = ui.Element("ScrollView", panel, UILayout::Fill(30.f)).gameObject();
    host::RectTransform& list = ui.Element("Container", view, UILayout::Fill());
    auto& scroll = view.AddComponent<host::ScrollRect>();
    // The scroll view moves the same container that the loader is given below; the two must stay
    // one object, or the credits would be put where nothing scrolls.
    scroll.SetContent(&list);
    scroll.SetHorizontal(false);
    // The first child stays through every rebuild: room above the first block.
    ui.Element("Spacer", list.gameObject(), UILayout::At({0.5f, 1.f}, {0.f, 0.f}, {10.f, 20.f}));
    s.loader = &about.AddComponent<CreditsLoader>();
    s.loader->Display = &about;
    s.loader->container = &list;
    s.loader->scrollView = &scroll;
    s.loader->title = Block("Title", {40, kNavy, Anchor::MiddleCenter, true}, 64.f);
    s.loader->content = Block("Content", {30, kNavy, Anchor::MiddleCenter, false}, 96.f);
    s.backButton = &ui.Button("BackButton", about, UILayout::At({0.5f, 0.f}, {0.f, 30.f}, {260.f, 90.f}),
                              kit.blue, "BACK", kButtonOnColour);
    s.openButton = &ui.Button("AboutButton", menu, UILayout::At({1.f, 0.f}, {-24.f, 24.f}, {200.f, 76.f}),
                              kit.grey, "ABOUT", {32, kWhite, Anchor::MiddleCenter, true});
    // The handlers outlive this call, so they capture a pointer to the screen's object and not the
    // local s, which is gone when a click arrives.
    kit.OnClick(*s.openButton, SoundDefine::ID::UI_BUTTON_PLAY, [a = &about] { a->SetActive(true); });
    kit.OnClick(*s.backButton, SoundDefine::ID::UI_BUTTON_HOME, [a = &about] { a->SetActive(false); });
    // A run that starts while the screen is open must not leave it up, so GAME_START is tied to it
    // as well as the back button.
    ScreenKit::HideOn(GameEvents::GAME_START, *s.loader, about);
    return s;
}

}  // namespace game
