#pragma once

#include <functional>
#include <string>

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
    void Setup(const std::string& desc, Callback onYes);
    /// With a picture; a null sprite leaves the picture fully transparent.
    void Setup(const std::string& desc, const host::Sprite* sprite, Callback onYes);
    void Setup(const std::string& desc, Callback onYes, Callback onNo);

    void OnYesClick();
    void OnNoClick();

private:
    void SetDescription(const std::string& desc);
};
