#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/object/Bounds.h"
#include "host/object/Vector.h"

namespace host {

/// A picture without art: a named flat shape the frontend draws from its description.
/// Sizes are in world units; a sprite's pixel size is size x pixelsPerUnit.
/// Sprites are content; components refer to them by pointer and a SpriteLibrary owns them.
class Sprite {
public:
    enum class Shape { Box, RoundedBox, Circle, Ring, Capsule, Polygon, GradientQuad };
    enum class GradientDirection { Vertical, Horizontal };

    Sprite() = default;
    Sprite(std::string name, Shape shape, Vector2 size)
        : m_name(std::move(name)), m_shape(shape), m_size(size) {}

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }
    Shape shape() const { return m_shape; }
    void SetShape(Shape s) { m_shape = s; }

    /// Width and height in world units.
    Vector2 size() const { return m_size; }
    /// Negative parts are taken as 0.
    void SetSize(Vector2 s);
    /// Pivot as a fraction of the size: (0, 0) bottom left, (0.5, 0.5) centre.
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 p) { m_pivot = p; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    /// Values at or below 0 are refused (kept).
    void SetPixelsPerUnit(float ppu);

    /// Box around the shape in the sprite's local space (the pivot at the origin).
    Bounds bounds() const;
    /// The sprite's own pixel rectangle: (0, 0, size x pixelsPerUnit).
    Rect rect() const;
    /// Pivot in pixels from the bottom left corner of rect().
    Vector2 pivotPixels() const { return {m_pivot.x * rect().width, m_pivot.y * rect().height}; }

    Color fillColor() const { return m_fill; }
    void SetFillColor(Color c) { m_fill = c; }
    Color outlineColor() const { return m_outline; }
    void SetOutlineColor(Color c) { m_outline = c; }
    /// Outline thickness in world units; 0 draws no outline.
    float outlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(float w) { m_outlineWidth = w > 0.f ? w : 0.f; }

    /// RoundedBox: corner radius in world units, never more than half the shorter side.
    float cornerRadius() const;
    void SetCornerRadius(float r) { m_cornerRadius = r > 0.f ? r : 0.f; }
    /// Ring: band width in world units, never more than the radius.
    float thickness() const;
    void SetThickness(float t) { m_thickness = t > 0.f ? t : 0.f; }
    /// Polygon: corners as fractions of the size (0..1 from the bottom left), in order.
    const std::vector<Vector2>& points() const { return m_points; }
    void SetPoints(std::vector<Vector2> p) { m_points = std::move(p); }
    /// GradientQuad: colour at the start (bottom or left) and at the end (top or right).
    Color gradientFrom() const { return m_gradientFrom; }
    Color gradientTo() const { return m_gradientTo; }
    GradientDirection gradientDirection() const { return m_gradientDirection; }
    void SetGradient(Color from, Color to, GradientDirection dir) {
        m_gradientFrom = from, m_gradientTo = to, m_gradientDirection = dir;
    }

    /// Reads a sprite list file: {"sprites": [{"name", "shape", "size", ...}, ...]}.
    /// On any authoring error logs one line with the file and field and returns false
    /// with `out` untouched; `file` is only used in messages.
    static bool ParseList(std::string_view text, const std::string& file, std::vector<Sprite>& out);
    static std::string_view ShapeName(Shape s);

private:
    std::string m_name;
    Shape m_shape = Shape::Box;
    Vector2 m_size{1.f, 1.f};
    Vector2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = 100.f;
    Color m_fill = Color::white();
    Color m_outline = Color::clear();
    float m_outlineWidth = 0.f;
    float m_cornerRadius = 0.f;
    float m_thickness = 0.f;
    std::vector<Vector2> m_points;
    Color m_gradientFrom = Color::white();
    Color m_gradientTo = Color::white();
    GradientDirection m_gradientDirection = GradientDirection::Vertical;
};

}  // namespace host
