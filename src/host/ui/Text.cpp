/*
 * Turns the field's string into styled runs, by parsing its markup or as one plain run, and gives
 * no run for empty plain text.
 */
#include "host/ui/Text.h"

namespace host {

std::vector<RichText::Run> Text::Runs() const {
    const bool bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
    const bool italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldAndItalic;
    std::vector<RichText::Run> runs;
    if (m_richText)
        runs = RichText::Parse(m_text, drawColor(), static_cast<float>(m_fontSize));
    else if (!m_text.empty())
        runs.push_back({m_text, drawColor(), static_cast<float>(m_fontSize), false, false});
    for (RichText::Run& r : runs) {
        // The field's style only adds: a bold tag stays bold in a Normal field.
        r.bold = r.bold || bold;
        r.italic = r.italic || italic;
    }
    return runs;
}

}  // namespace host
