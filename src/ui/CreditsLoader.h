#pragma once

#include <string>

#include "host/object/Component.h"
#include "host/object/World.h"

namespace host {
class RectTransform;
class ScrollRect;
}  // namespace host

/// The about screen: a version line, then credit blocks read from the numbered texts
/// "UI_ABOUT_1", "UI_ABOUT_2", ... until the first missing one, alternating between the
/// title and content looks, scrolling up slowly while it is shown.
class CreditsLoader : public host::Component {
public:
    host::GameObject* Display = nullptr;
    /// Holds the blocks; its first child (a spacer) survives every clean-up.
    host::RectTransform* container = nullptr;
    host::ScrollRect* scrollView = nullptr;
    /// Each makes one text block of its look (a host::Text on the made object).
    host::ObjectTemplate title;
    host::ObjectTemplate content;
    /// The first key number of the alternating title / content part.
    int NAME_START_CONTENT = 3;
    /// Canvas units a second the list rises.
    float scrollSpeed = 200.f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnHide() { Clear(); }

    void Setup();
    std::string GetGameVersion() const;
    host::Vector2 curPos() const { return m_curPos; }

private:
    void Add(const host::ObjectTemplate& look, std::string& text);
    void Clear();
    host::Vector2 m_curPos{};
    float m_stack = 0.f;
};
