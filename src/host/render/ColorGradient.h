#pragma once

#include <string>

#include "host/object/Vector.h"

namespace host {

/// A named four-corner colour preset for UI text (the warning banner's red and blue).
/// The frontend blends the corners across each line of text.
struct ColorGradient {
    std::string name;
    Color topLeft = Color::white();
    Color topRight = Color::white();
    Color bottomLeft = Color::white();
    Color bottomRight = Color::white();

    /// Top colour above, bottom colour below.
    static ColorGradient Vertical(std::string name, Color top, Color bottom) {
        return {std::move(name), top, top, bottom, bottom};
    }
};

}  // namespace host
