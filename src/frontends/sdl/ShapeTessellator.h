#pragma once

#include "frontends/sdl/TriangleList.h"

namespace host {
class Sprite;
}

namespace sdl {

/// Builds a sprite's shape (box, rounded box, circle, ring, capsule, polygon, gradient
/// quad) as triangles: the fill inside, the outline as a band along the inner edge, so
/// that a see-through fill never shows under its outline.
class ShapeTessellator {
public:
    struct Params {
        host::Rect rect{0.f, 0.f, 1.f, 1.f};  // where the sprite's box lands, in the target units
        float strokeScale = 1.f;              // target units per sprite unit for outline, corner radius, band
        float pixelsPerUnit = 1.f;            // screen pixels per target unit, so that curves stay smooth
        host::Color tint = host::Color::white();
    };

    static void Build(const host::Sprite& sprite, const Params& params, TriangleList& out);
    /// A plain box in one colour.
    static void Box(host::Rect rect, host::Color color, TriangleList& out);
};

}  // namespace sdl
