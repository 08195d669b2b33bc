/*
 * Subscribes to the object's button when it starts; an object without a button is simply left
 * alone.
 */
#include "audio/CustomButton.h"

#include "audio/SoundMgr.h"
#include "host/ui/Button.h"

void CustomButton::Start() {
    if (auto* button = GetComponent<host::Button>()) button->onClick.Subscribe(this, [this] { OnClick(); });
}

void CustomButton::OnClick() {
    if (sfx != SoundDefine::ID::NONE) sound::Play(sfx);
    if (callback) callback();
}
