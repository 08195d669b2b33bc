/*
 * Builds the line that tells the player progress cannot be saved: an outer object carrying the
 * SaveNotice component, with a panel and its localized label beneath it.
 */
#include "game/SaveNoticeScreen.h"

#include "game/ScreenKit.h"
#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "ui/SaveNotice.h"

namespace game {

SaveNoticeScreen SaveNoticeScreen::Build(ScreenKit& kit, host::GameObject& menu, host::GameObject& results) {
    UIBuilder& ui = kit.ui;
    host::GameObject& noticeObj =
        ui.Element("SaveNotice", kit.root, UILayout::At({0.5f, 1.f}, {0.f, -30.f}, {1000.f, 48.f}))
            .gameObject();
    host::GameObject& noticePanel = ui.Picture("Panel", noticeObj, UILayout::Fill(), kit.pill).gameObject();
    ui.LocalizedLabel("Text", noticePanel, UILayout::Fill(6.f), "UI_SAVE_UNAVAILABLE",
                      {28, kWhite, host::TextAnchor::MiddleCenter, true});
    SaveNoticeScreen s;
    // The component sits on the outer object and is handed the panel as a separate child, along
    // with pointers to both screens, which it does not own.
    s.notice = &noticeObj.AddComponent<SaveNotice>();
    s.notice->panel = &noticePanel;
    s.notice->screens = {&menu, &results};
    return s;
}

}  // namespace game
