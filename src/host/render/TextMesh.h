#pragma once

#include <string>
#include <string_view>

#include "host/render/Renderer.h"
#include "host/render/TextAnchor.h"

namespace host {

/// Text placed in the world (bonus scores over the rider). Its height in world units is
/// characterSize x fontSize / 10; the anchor says which point of the text sits at the
/// object's position.
class TextMesh : public Renderer {
public:
    enum class Alignment { Left, Center, Right };

    Kind kind() const override { return Kind::Text; }

    const std::string& text() const { return m_text; }
    /// Copied into the text kept here, whose storage stays from one text to the next.
    void SetText(std::string_view t) { m_text.assign(t.data(), t.size()); }
    int fontSize() const { return m_fontSize; }
    /// Values below 1 become 1.
    void SetFontSize(int s) { m_fontSize = s < 1 ? 1 : s; }
    float characterSize() const { return m_characterSize; }
    void SetCharacterSize(float s) { m_characterSize = s > 0.f ? s : m_characterSize; }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    TextAnchor anchor() const { return m_anchor; }
    void SetAnchor(TextAnchor a) { m_anchor = a; }
    Alignment alignment() const { return m_alignment; }
    void SetAlignment(Alignment a) { m_alignment = a; }
    bool richText() const { return m_richText; }
    void SetRichText(bool v) { m_richText = v; }

    /// Height of one line in world units.
    float lineHeight() const { return m_characterSize * static_cast<float>(m_fontSize) / 10.f; }
    /// The text's exact size needs the frontend's font; this is the anchor point only.
    Bounds bounds() const override;

private:
    std::string m_text;
    int m_fontSize = 13;
    float m_characterSize = 1.f;
    Color m_color = Color::white();
    TextAnchor m_anchor = TextAnchor::UpperLeft;
    Alignment m_alignment = Alignment::Left;
    bool m_richText = true;
};

}  // namespace host
