/*
 * Prepares the three message boxes and routes each pop-up event to the Setup of its own box,
 * passing the callbacks on.
 */
#include "ui/PopupManager.h"

#include <string>
#include <string_view>

#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "ui/PopUpControl.h"

void PopupManager::Awake() {
    for (PopUpControl* box : {PopupOK, PopupImageOK, PopupYesNo}) {
        if (!box) continue;
        // Hidden before the subscriptions are made, so this cannot close a box that one of these
        // events has opened.
        box->gameObject().SetActive(false);
        box->ReserveDescription(kDescriptionRoom);
    }
    UIEvents::SHOW_POPUP_OK.Subscribe(this, [this](std::string_view text, UIEvents::Callback onOk) {
        // With no box set, the handler drops the request without running its callback.
        if (PopupOK) PopupOK->Setup(text, std::move(onOk));
    });
    UIEvents::SHOW_POPUP_IMAGE_OK.Subscribe(
        this, [this](std::string_view text, const host::Sprite* sprite, UIEvents::Callback onOk) {
            if (PopupImageOK) PopupImageOK->Setup(text, sprite, std::move(onOk));
        });
    UIEvents::SHOW_POPUP_YES_NO.Subscribe(
        this, [this](std::string_view text, UIEvents::Callback onYes, UIEvents::Callback onNo) {
            if (PopupYesNo) PopupYesNo->Setup(text, std::move(onYes), std::move(onNo));
        });
}
