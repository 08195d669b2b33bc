#include "host/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "host/render/detail/RenderJson.h"

namespace host {

void Sprite::SetSize(Vector2 s) { m_size = {std::max(0.f, s.x), std::max(0.f, s.y)}; }

void Sprite::SetPixelsPerUnit(float ppu) {
    if (ppu > 0.f && std::isfinite(ppu)) m_pixelsPerUnit = ppu;
}

Bounds Sprite::bounds() const {
    Vector3 center{(0.5f - m_pivot.x) * m_size.x, (0.5f - m_pivot.y) * m_size.y, 0.f};
    return {center, {m_size.x, m_size.y, 0.f}};
}

Rect Sprite::rect() const { return {0.f, 0.f, m_size.x * m_pixelsPerUnit, m_size.y * m_pixelsPerUnit}; }

float Sprite::cornerRadius() const { return std::min(m_cornerRadius, 0.5f * std::min(m_size.x, m_size.y)); }

float Sprite::thickness() const { return std::min(m_thickness, 0.5f * std::min(m_size.x, m_size.y)); }

std::string_view Sprite::ShapeName(Shape s) {
    switch (s) {
        case Shape::Box:
            return "box";
        case Shape::RoundedBox:
            return "roundedBox";
        case Shape::Circle:
            return "circle";
        case Shape::Ring:
            return "ring";
        case Shape::Capsule:
            return "capsule";
        case Shape::Polygon:
            return "polygon";
        case Shape::GradientQuad:
            return "gradientQuad";
    }
    return "box";
}

namespace {
constexpr float kBig = 1e6f;

bool ReadSprite(RenderJson& r, const RenderJson::Json& j, const std::string& path, Sprite& s) {
    if (!r.RequireObject(j, path)) return false;
    if (!r.OnlyKnown(j, path,
                     {"name", "shape", "size", "pivot", "pixelsPerUnit", "fill", "outline", "outlineWidth",
                      "cornerRadius", "thickness", "points", "gradient"}))
        return false;
    std::string name;
    if (!r.NonEmptyString(j, path, "name", name, true)) return false;
    s.SetName(name);

    std::vector<std::pair<std::string_view, Sprite::Shape>> shapes;
    for (Sprite::Shape sh :
         {Sprite::Shape::Box, Sprite::Shape::RoundedBox, Sprite::Shape::Circle, Sprite::Shape::Ring,
          Sprite::Shape::Capsule, Sprite::Shape::Polygon, Sprite::Shape::GradientQuad})
        shapes.emplace_back(Sprite::ShapeName(sh), sh);
    Sprite::Shape shape = Sprite::Shape::Box;
    if (!r.Enum(j, path, "shape", shape, true, shapes)) return false;
    s.SetShape(shape);

    Vector2 size{1.f, 1.f};
    if (!r.Vec2(j, path, "size", size, true, 0.f, kBig)) return false;
    if (size.x <= 0.f || size.y <= 0.f)
        return r.Fail(RenderJson::Child(path, "size"), "both parts must be above 0");
    s.SetSize(size);
    Vector2 pivot{0.5f, 0.5f};
    if (!r.Vec2(j, path, "pivot", pivot, false, -kBig, kBig)) return false;
    s.SetPivot(pivot);
    float ppu = 100.f;
    if (!r.Float(j, path, "pixelsPerUnit", ppu, false, 1e-3f, kBig)) return false;
    s.SetPixelsPerUnit(ppu);

    Color fill = Color::white(), outline = Color::clear();
    float outlineWidth = 0.f;
    if (!r.Colour(j, path, "fill", fill, false)) return false;
    if (!r.Colour(j, path, "outline", outline, false)) return false;
    if (!r.Float(j, path, "outlineWidth", outlineWidth, false, 0.f, kBig)) return false;
    s.SetFillColor(fill);
    s.SetOutlineColor(outline);
    s.SetOutlineWidth(outlineWidth);

    auto onlyFor = [&](const char* key, Sprite::Shape owner) {
        if (j.contains(key) && shape != owner)
            return r.Fail(RenderJson::Child(path, key),
                          "only applies to shape '" + std::string(Sprite::ShapeName(owner)) + "'");
        return true;
    };
    if (!onlyFor("cornerRadius", Sprite::Shape::RoundedBox) || !onlyFor("thickness", Sprite::Shape::Ring) ||
        !onlyFor("points", Sprite::Shape::Polygon) || !onlyFor("gradient", Sprite::Shape::GradientQuad))
        return false;

    float radius = 0.f, thickness = 0.f;
    if (!r.Float(j, path, "cornerRadius", radius, shape == Sprite::Shape::RoundedBox, 0.f, kBig))
        return false;
    if (!r.Float(j, path, "thickness", thickness, shape == Sprite::Shape::Ring, 0.f, kBig)) return false;
    if (shape == Sprite::Shape::Ring && thickness <= 0.f)
        return r.Fail(RenderJson::Child(path, "thickness"), "must be above 0");
    s.SetCornerRadius(radius);
    s.SetThickness(thickness);

    if (shape == Sprite::Shape::Polygon) {
        std::string pp = RenderJson::Child(path, "points");
        if (!j.contains("points")) return r.Fail(pp, "is missing");
        const auto& pts = j.at("points");
        if (!r.RequireArray(pts, pp)) return false;
        if (pts.size() < 3) return r.Fail(pp, "needs at least 3 corners");
        std::vector<Vector2> corners;
        for (size_t i = 0; i < pts.size(); ++i) {
            Vector2 p;
            if (!r.Vec2Value(pts[i], RenderJson::Index(pp, i), p, 0.f, 1.f)) return false;
            corners.push_back(p);
        }
        s.SetPoints(std::move(corners));
    }

    if (shape == Sprite::Shape::GradientQuad) {
        std::string gp = RenderJson::Child(path, "gradient");
        if (!j.contains("gradient")) return r.Fail(gp, "is missing");
        const auto& g = j.at("gradient");
        if (!r.RequireObject(g, gp) || !r.OnlyKnown(g, gp, {"from", "to", "direction"})) return false;
        Color from, to;
        auto dir = Sprite::GradientDirection::Vertical;
        if (!r.Colour(g, gp, "from", from, true) || !r.Colour(g, gp, "to", to, true)) return false;
        if (!r.Enum(g, gp, "direction", dir, false,
                    {{"vertical", Sprite::GradientDirection::Vertical},
                     {"horizontal", Sprite::GradientDirection::Horizontal}}))
            return false;
        s.SetGradient(from, to, dir);
    }
    return true;
}
}  // namespace

bool Sprite::ParseList(std::string_view text, const std::string& file, std::vector<Sprite>& out) {
    RenderJson r(file);
    RenderJson::Json root;
    if (!r.Parse(text, root)) return false;
    if (!r.RequireObject(root, "") || !r.OnlyKnown(root, "", {"sprites"})) return false;
    if (!root.contains("sprites")) return r.Fail("sprites", "is missing");
    const auto& list = root.at("sprites");
    if (!r.RequireArray(list, "sprites")) return false;
    std::vector<Sprite> parsed;
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        Sprite s;
        std::string path = RenderJson::Index("sprites", i);
        if (!ReadSprite(r, list[i], path, s)) return false;
        if (!names.insert(s.name()).second)
            return r.Fail(RenderJson::Child(path, "name"), "'" + s.name() + "' is already used in this file");
        parsed.push_back(std::move(s));
    }
    for (auto& s : parsed) out.push_back(std::move(s));
    return true;
}

}  // namespace host
