#pragma once

#include <string>

#include "host/object/Vector.h"
#include "host/render/TextAnchor.h"

namespace host {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class World;
}  // namespace host

/// Where an element sits in its parent, in canvas units (see host::RectTransform).
struct UILayout {
    host::Vector2 anchorMin{0.5f, 0.5f};
    host::Vector2 anchorMax{0.5f, 0.5f};
    host::Vector2 pivot{0.5f, 0.5f};
    host::Vector2 position{};
    host::Vector2 size{100.f, 100.f};

    /// A box of `size` whose pivot sits at `anchor` of the parent (both as fractions),
    /// moved by `offset`.
    static UILayout At(host::Vector2 anchor, host::Vector2 offset, host::Vector2 size) {
        return {anchor, anchor, anchor, offset, size};
    }
    /// The parent's whole rectangle, less `margin` on every side.
    static UILayout Fill(float margin = 0.f) {
        return {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {-2.f * margin, -2.f * margin}};
    }
};

/// How a text looks.
struct UITextStyle {
    int fontSize = 32;
    host::Color color = host::Color::white();
    host::TextAnchor alignment = host::TextAnchor::MiddleCenter;
    bool bold = false;
};

/// Builds interface elements: boxes, pictures, labels and buttons under a parent.
/// Labels and pictures never catch the pointer (roads may be drawn under them); a
/// backdrop and a button do.
class UIBuilder {
public:
    explicit UIBuilder(host::World& world) : m_world(world) {}

    host::RectTransform& Element(const std::string& name, host::GameObject& parent, const UILayout& layout);
    /// A picture (a flat box without a sprite), drawn as a 9-slice so corners keep their size.
    host::Image& Picture(const std::string& name, host::GameObject& parent, const UILayout& layout,
                         const host::Sprite* sprite, host::Color color = host::Color::white());
    /// A full-parent picture that catches the pointer, so nothing behind it is pressed.
    host::Image& Backdrop(host::GameObject& parent, const host::Sprite* sprite, host::Color color);
    /// A text whose content is the localized text of `key`, refreshed whenever it is enabled.
    host::Text& LocalizedLabel(const std::string& name, host::GameObject& parent, const UILayout& layout,
                               const std::string& key, const UITextStyle& style);
    /// A text set by code.
    host::Text& Label(const std::string& name, host::GameObject& parent, const UILayout& layout,
                      const std::string& text, const UITextStyle& style);
    /// A button with a centred localized label (`label` receives it when given).
    host::Button& Button(const std::string& name, host::GameObject& parent, const UILayout& layout,
                         const host::Sprite* sprite, const std::string& key, const UITextStyle& style,
                         host::Text** label = nullptr);

private:
    host::World& m_world;
};
