/*
 * Each Setup fills the box and stores its answers before showing it; a click hides the box and
 * then runs the stored answer, if there is one. Stored callbacks are kept after use, until a later
 * Setup replaces them.
 */
#include "ui/PopUpControl.h"

#include <string>
#include <utility>

#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

void PopUpControl::SetDescription(std::string_view desc) {
    if (!desc.empty() && description) description->SetText(desc);
}

void PopUpControl::ReserveDescription(size_t room) {
    if (!description || description->text().capacity() >= room) return;
    // The first SetText overwrites the text, so it is copied before the blanks go in and put back
    // afterwards.
    const std::string shown = description->text();
    description->SetText(std::string(room, ' '));
    description->SetText(shown);
}

void PopUpControl::Setup(std::string_view desc, Callback onYes) {
    SetDescription(desc);
    callback1 = std::move(onYes);
    gameObject().SetActive(true);
}

void PopUpControl::Setup(std::string_view desc, const host::Sprite* sprite, Callback onYes) {
    SetDescription(desc);
    if (image) {
        image->SetSprite(sprite);
        image->SetColor(sprite ? host::Color{1.f, 1.f, 1.f, 1.f} : host::Color{1.f, 1.f, 1.f, 0.f});
    }
    callback1 = std::move(onYes);
    gameObject().SetActive(true);
}

void PopUpControl::Setup(std::string_view desc, Callback onYes, Callback onNo) {
    SetDescription(desc);
    callback1 = std::move(onYes);
    callback2 = std::move(onNo);
    gameObject().SetActive(true);
}

void PopUpControl::OnYesClick() {
    // Hidden first, so that a callback which opens the box again is not undone by this call.
    gameObject().SetActive(false);
    // A copy: the callback may open this box again with a new one.
    if (Callback cb = callback1) cb();
}

void PopUpControl::OnNoClick() {
    gameObject().SetActive(false);
    if (Callback cb = callback2) cb();
}
