#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/render/ColorGradient.h"
#include "host/render/TextAnchor.h"
#include "host/ui/Graphic.h"
#include "host/ui/RichText.h"

namespace host {

/// A UI text field: the frontend lays the text out inside the element's rectangle.
class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    Kind kind() const override { return Kind::Text; }

    const std::string& text() const { return m_text; }
    /// Copied into the text kept here, whose storage stays from one text to the next.
    void SetText(std::string_view t) { m_text.assign(t.data(), t.size()); }
    /// In canvas units; values below 1 become 1.
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int s) { m_fontSize = s < 1 ? 1 : s; }
    FontStyle fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle s) { m_fontStyle = s; }
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s) { m_lineSpacing = s; }
    /// Whether markup (<b>, <color=...>, ...) is read as style rather than shown.
    bool supportRichText() const { return m_richText; }
    void SetSupportRichText(bool v) { m_richText = v; }

    /// A corner-colour preset applied over the colour (the text's colour multiplies it);
    /// null for a flat colour. Presets are scene data that outlive the text.
    const ColorGradient* colorGradientPreset() const { return m_gradient; }
    void SetColorGradientPreset(const ColorGradient* g) { m_gradient = g; }
    /// Name of the preset in use, or "" without one.
    std::string colorGradientName() const { return m_gradient ? m_gradient->name : std::string(); }

    /// The text split into styled runs for drawing (one run when rich text is off).
    std::vector<RichText::Run> Runs() const;

private:
    std::string m_text;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1.f;
    bool m_richText = true;
    const ColorGradient* m_gradient = nullptr;
};

}  // namespace host
