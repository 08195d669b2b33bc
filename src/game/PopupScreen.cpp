/*
 * Builds the three message boxes under one full-screen "Popups" object and hands them to a
 * PopupManager on that same object. A local builder makes the part they share, which is a shade, a
 * panel and a PopUpControl with its description, and Build then adds the buttons that each box
 * needs. A click goes straight to the control of its own box, and a lone OK takes the same path as
 * YES.
 */
#include "game/PopupScreen.h"

#include "game/ScreenKit.h"
#include "ui/ScreenTransition.h"
#include "host/ui/Button.h"
#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "ui/PopUpControl.h"
#include "ui/PopupManager.h"

namespace game {

PopupScreen PopupScreen::Build(ScreenKit& kit) {
    UIBuilder& ui = kit.ui;
    PopupScreen s;
    host::GameObject& popupsObj = ui.Element("Popups", kit.root, UILayout::Fill()).gameObject();
    struct Box {
        PopUpControl* control;
        host::GameObject* panel;
    };
    const auto box = [&](const char* name, bool withImage) -> Box {
        host::GameObject& o = ui.Element(name, popupsObj, UILayout::Fill()).gameObject();
        ui.Backdrop(o, kit.backdrop, kShade);
        host::GameObject& panel =
            ui.Picture("Panel", o, kit.Centre({0.f, 0.f}, {780.f, 480.f}), kit.panel).gameObject();
        panel.AddComponent<ScreenTransition>();
        auto& control = o.AddComponent<PopUpControl>();
        // With a picture the text moves up and gets shorter: 130 high around 120 puts its lower
        // edge at 55, which is just where the image's upper edge lies (-20 + 75). Changing one of
        // these numbers means changing the others.
        control.description = &ui.Label(
            "Description", panel,
            kit.Centre({0.f, withImage ? 120.f : 70.f}, {700.f, withImage ? 130.f : 240.f}), "", kPanelBody);
        if (withImage) {
            control.image = &ui.Picture("Image", panel, kit.Centre({0.f, -20.f}, {150.f, 150.f}), nullptr);
            control.image->SetPreserveAspect(true);
        }
        return {&control, &panel};
    };
    const UILayout single = UILayout::At({0.5f, 0.f}, {0.f, 32.f}, {300.f, 110.f});
    // The pair's centres are 320 apart and each button is 280 wide, which leaves 40 units between
    // NO and YES.
    const UILayout left = UILayout::At({0.5f, 0.f}, {-160.f, 32.f}, {280.f, 110.f});
    const UILayout right = UILayout::At({0.5f, 0.f}, {160.f, 32.f}, {280.f, 110.f});

    Box ok = box("PopupOK", false);
    s.ok = ok.control;
    s.okButton = &ui.Button("OkButton", *ok.panel, single, kit.orange, "OK", kButtonOnOrange);
    Box imageOk = box("PopupImageOK", true);
    s.imageOk = imageOk.control;
    s.imageOkButton = &ui.Button("OkButton", *imageOk.panel, single, kit.orange, "OK", kButtonOnOrange);
    Box yesNo = box("PopupYesNo", false);
    s.yesNo = yesNo.control;
    s.noButton = &ui.Button("NoButton", *yesNo.panel, left, kit.grey, "NO", kButtonOnColour);
    s.yesButton = &ui.Button("YesButton", *yesNo.panel, right, kit.green, "YES", kButtonOnColour);
    // The handlers copy the control pointer and not a reference to `s`, which is a local of Build.
    kit.OnClick(*s.okButton, SoundDefine::ID::UI_BUTTON_OK, [p = s.ok] { p->OnYesClick(); });
    kit.OnClick(*s.imageOkButton, SoundDefine::ID::UI_BUTTON_OK, [p = s.imageOk] { p->OnYesClick(); });
    kit.OnClick(*s.yesButton, SoundDefine::ID::UI_BUTTON_OK, [p = s.yesNo] { p->OnYesClick(); });
    kit.OnClick(*s.noButton, SoundDefine::ID::UI_BUTTON_OK, [p = s.yesNo] { p->OnNoClick(); });
    s.manager = &popupsObj.AddComponent<PopupManager>();
    s.manager->PopupOK = s.ok;
    s.manager->PopupImageOK = s.imageOk;
    s.manager->PopupYesNo = s.yesNo;
    return s;
}

}  // namespace game
