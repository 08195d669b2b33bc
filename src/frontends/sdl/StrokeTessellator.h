#pragma once

#include <vector>

#include "frontends/sdl/TriangleList.h"

namespace sdl {

/// Turns a polyline with a width and colour at each point into triangles: one quad per
/// segment, a filled wedge at each corner (round, or mitred with a bevel fallback) and
/// optional round caps. Works in any space whose units are the widths' units.
class StrokeTessellator {
public:
    struct Point {
        host::Vector2 p;
        float width = 1.f;
        host::Color color = host::Color::white();
    };
    struct Style {
        int capVertices = 0;        // 0: flat ends; more: round ends with at least that many steps
        int cornerVertices = 0;     // 0: mitred corners; more: round corners with at least that many steps
        bool loop = false;          // join the last point back to the first
        float pixelsPerUnit = 1.f;  // how big the stroke ends up, so that curves stay smooth
    };

    static void Build(const std::vector<Point>& points, const Style& style, TriangleList& out);

    /// Steps that keep an arc of `radiusPixels` within a quarter pixel of a true circle,
    /// for a turn of `radians`, at least `minimum`.
    static int ArcSteps(float radiusPixels, float radians, int minimum);
};

}  // namespace sdl
