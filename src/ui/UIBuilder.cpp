/*
 * Creates interface objects in layers, each builder adding to the result of a simpler one. Element
 * makes the object and its rectangle; Picture and Label put a component on it; Backdrop,
 * LocalizedLabel and Button build on those two. The returned references are to components living
 * on objects in the world, not to anything the builder holds.
 */
#include "ui/UIBuilder.h"

#include "host/ui/Button.h"
#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "host/object/World.h"
#include "ui/LocalizedText.h"

host::RectTransform& UIBuilder::Element(const std::string& name, host::GameObject& parent,
                                        const UILayout& layout) {
    host::GameObject& o = m_world.CreateGameObject(name, &parent);
    auto& rt = o.AddComponent<host::RectTransform>();
    rt.SetAnchors(layout.anchorMin, layout.anchorMax);
    rt.SetPivot(layout.pivot);
    rt.SetAnchoredPosition(layout.position);
    rt.SetSizeDelta(layout.size);
    return rt;
}

host::Image& UIBuilder::Picture(const std::string& name, host::GameObject& parent, const UILayout& layout,
                                const host::Sprite* sprite, host::Color color) {
    auto& image = Element(name, parent, layout).gameObject().AddComponent<host::Image>();
    image.SetSprite(sprite);
    image.SetType(host::Image::Type::Sliced);
    image.SetColor(color);
    // Off by default for pictures; Backdrop and Button turn it back on for themselves.
    image.SetRaycastTarget(false);
    return image;
}

host::Image& UIBuilder::Backdrop(host::GameObject& parent, const host::Sprite* sprite, host::Color color) {
    host::Image& image = Picture("Backdrop", parent, UILayout::Fill(), sprite, color);
    // Undoes the sliced type set by Picture, so the sprite is drawn whole over the parent.
    image.SetType(host::Image::Type::Simple);
    image.SetRaycastTarget(true);
    return image;
}

host::Text& UIBuilder::Label(const std::string& name, host::GameObject& parent, const UILayout& layout,
                             const std::string& text, const UITextStyle& style) {
    auto& t = Element(name, parent, layout).gameObject().AddComponent<host::Text>();
    t.SetText(text);
    t.SetFontSize(style.fontSize);
    t.SetColor(style.color);
    t.SetAlignment(style.alignment);
    t.SetFontStyle(style.bold ? host::Text::FontStyle::Bold : host::Text::FontStyle::Normal);
    t.SetRaycastTarget(false);
    return t;
}

host::Text& UIBuilder::LocalizedLabel(const std::string& name, host::GameObject& parent,
                                      const UILayout& layout, const std::string& key,
                                      const UITextStyle& style) {
    // The key itself serves as the text until LocalizedText puts the localized one in its place.
    host::Text& t = Label(name, parent, layout, key, style);
    t.gameObject().AddComponent<LocalizedText>().key = key;
    return t;
}

host::Button& UIBuilder::Button(const std::string& name, host::GameObject& parent, const UILayout& layout,
                                const host::Sprite* sprite, const std::string& key, const UITextStyle& style,
                                host::Text** label) {
    host::Image& face = Picture(name, parent, layout, sprite);
    face.SetRaycastTarget(true);
    auto& button = face.gameObject().AddComponent<host::Button>();
    // With an empty key no label is made and the caller's label pointer is not written, so it
    // should be initialised beforehand.
    if (!key.empty()) {
        // Fill(8) gives a size of -16 by -16 against the stretched anchors, which keeps the label
        // 8 units inside the face on each side. The label ignores the pointer, so presses land on
        // the face.
        host::Text& text = LocalizedLabel("Label", face.gameObject(), UILayout::Fill(8.f), key, style);
        if (label) *label = &text;
    }
    return button;
}
