#pragma once

#include <functional>

#include "audio/SoundDefine.h"
#include "host/object/Component.h"

namespace host {
class Button;
class GameObject;
}  // namespace host

/// Gives a button its click sound: on each click `sfx` plays (unless NONE), then `callback`.
/// Sits on the button's object.
class CustomButton : public host::Component {
public:
    SoundDefine::ID sfx = SoundDefine::ID::UI_BROWSER;
    std::function<void()> callback;
    /// Kept for scene wiring; the button does not drive it.
    host::GameObject* notify = nullptr;

    void Start() override;

private:
    void OnClick();
};
