#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/object/Component.h"

namespace host {
class Image;
class Sprite;
class Text;
}  // namespace host

/// A reusable message box: a text, an optional picture and one or two answers. The box
/// hides itself before running the answer's callback.
class PopUpControl : public host::Component {
public:
    using Callback = std::function<void()>;

    host::Text* description = nullptr;
    /// Optional.
    host::Image* image = nullptr;
    Callback callback1;
    Callback callback2;

    /// An empty description keeps the text already there; callback2 is left as it was.
    void Setup(std::string_view desc, Callback onYes);
    /// With a picture; a null sprite leaves the picture fully transparent.
    void Setup(std::string_view desc, const host::Sprite* sprite, Callback onYes);
    void Setup(std::string_view desc, Callback onYes, Callback onNo);

    /// Gives the description's text room for `room` characters, keeping what it shows, so that
    /// a longer text than any shown before takes no new memory.
    void ReserveDescription(size_t room);

    void OnYesClick();
    void OnNoClick();

private:
    void SetDescription(std::string_view desc);
};
