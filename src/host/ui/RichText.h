#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/object/Vector.h"

namespace host {

/// The markup of rich UI text: <b>, <i>, <color=#RRGGBB[AA] or a name> and <size=N>,
/// each closed by its </...>. Tags nest; anything that is not a well-formed known tag
/// (or a closing tag with nothing open) stays in the text as written.
class RichText {
public:
    /// A stretch of text drawn in one style.
    struct Run {
        std::string text;
        Color color;
        float size = 0.f;
        bool bold = false;
        bool italic = false;
        bool operator==(const Run&) const = default;
    };

    /// Splits marked-up text into styled runs (adjacent runs of equal style merged).
    static std::vector<Run> Parse(std::string_view text, Color baseColor, float baseSize);
    /// The visible characters, markup removed.
    static std::string Strip(std::string_view text);
    /// Colour of a tag value: "#RRGGBB", "#RRGGBBAA" or one of the common names.
    static bool ParseColour(std::string_view value, Color& out);
};

}  // namespace host
