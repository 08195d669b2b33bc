/*
 * Derives a sprite's box, pixel rect and limited corner and ring measures from its size, and
 * builds sprites from list text. Parsing runs in stages: the text becomes JSON, the field reader
 * fills the entry structs through their Fields templates, CheckSprite applies the rules that span
 * fields, and MakeSprite builds the sprite. The first failure ends the parse with false, and the
 * caller's list is touched only once every entry has passed.
 */
#include "host/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <span>

#include "host/data/FieldReader.h"
#include "host/render/detail/ListText.h"

namespace host {

// The argument order matters: std::max returns its first argument when the comparison fails, so a
// NaN side becomes 0, as a negative one does.
void Sprite::SetSize(Vector2 s) { m_size = {std::max(0.f, s.x), std::max(0.f, s.y)}; }

void Sprite::SetPixelsPerUnit(float ppu) {
    // NaN fails the first test and infinity the second; a refused value leaves the old one in
    // place.
    if (ppu > 0.f && std::isfinite(ppu)) m_pixelsPerUnit = ppu;
}

Bounds Sprite::bounds() const {
    // The pivot, a fraction of the size, sits at the local origin. Pivot (0.5, 0.5) centres the
    // box there; pivot (0, 0) with size (2, 4) puts the centre at (1, 2).
    Vector3 center{(0.5f - m_pivot.x) * m_size.x, (0.5f - m_pivot.y) * m_size.y, 0.f};
    return {center, {m_size.x, m_size.y, 0.f}};
}

// In pixels from a zero corner, without the pivot: size (2, 1) at 100 pixels per unit gives 200 by
// 100.
Rect Sprite::rect() const { return {0.f, 0.f, m_size.x * m_pixelsPerUnit, m_size.y * m_pixelsPerUnit}; }

// Limited when read, so the stored radius survives a resize: 3 on a 4 by 2 sprite reads as 1, and
// as 3 again once both sides reach 6.
float Sprite::cornerRadius() const { return std::min(m_cornerRadius, 0.5f * std::min(m_size.x, m_size.y)); }

float Sprite::thickness() const { return std::min(m_thickness, 0.5f * std::min(m_size.x, m_size.y)); }

// Serves both directions, the reader's spelling and ShapeName's messages. A shape left out of this
// table would be reported as "box".
constexpr std::pair<std::string_view, Sprite::Shape> kShapeNames[] = {
    {"box", Sprite::Shape::Box},
    {"roundedBox", Sprite::Shape::RoundedBox},
    {"circle", Sprite::Shape::Circle},
    {"ring", Sprite::Shape::Ring},
    {"capsule", Sprite::Shape::Capsule},
    {"polygon", Sprite::Shape::Polygon},
    {"gradientQuad", Sprite::Shape::GradientQuad}};
constexpr std::pair<std::string_view, Sprite::GradientDirection> kDirectionNames[] = {
    {"vertical", Sprite::GradientDirection::Vertical}, {"horizontal", Sprite::GradientDirection::Horizontal}};

// How the list files spell the enumerations (found by the field reader).
static std::span<const std::pair<std::string_view, Sprite::Shape>> EnumNames(Sprite::Shape) {
    return kShapeNames;
}
static std::span<const std::pair<std::string_view, Sprite::GradientDirection>> EnumNames(
    Sprite::GradientDirection) {
    return kDirectionNames;
}

std::string_view Sprite::ShapeName(Shape s) {
    for (const auto& [name, shape] : kShapeNames)
        if (shape == s) return name;
    return "box";
}

namespace {
constexpr double kBig = 1e6;

struct GradientEntry {
    Color from, to;
    Sprite::GradientDirection direction = Sprite::GradientDirection::Vertical;
    template <class V>
    void Fields(V& v) {
        v("from", from, kFieldRequired);
        v("to", to, kFieldRequired);
        v("direction", direction);
    }
};

// One entry of a sprite list file, as written.
struct SpriteEntry {
    std::string name;
    Sprite::Shape shape = Sprite::Shape::Box;
    Vector2 size{1.f, 1.f};
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    Color fill = Color::white(), outline = Color::clear();
    float outlineWidth = 0.f;
    // Optional, so that CheckSprite can tell a key left out from one written as 0.
    std::optional<float> cornerRadius, thickness;
    std::optional<std::vector<Vector2>> points;
    std::optional<GradientEntry> gradient;

    // Limits on single values; CheckSprite adds the stricter tests that size and thickness must be
    // above 0.
    static constexpr FieldRange kFieldRanges[] = {{"size", 0.0, kBig},           {"pivot", -kBig, kBig},
                                                  {"pixelsPerUnit", 1e-3, kBig}, {"outlineWidth", 0.0, kBig},
                                                  {"cornerRadius", 0.0, kBig},   {"thickness", 0.0, kBig},
                                                  {"points", 0.0, 1.0}};
    template <class V>
    void Fields(V& v) {
        v("name", name, kFieldRequired | kFieldNonEmpty);
        v("shape", shape, kFieldRequired);
        v("size", size, kFieldRequired);
        v("pivot", pivot);
        v("pixelsPerUnit", pixelsPerUnit);
        v("fill", fill);
        v("outline", outline);
        v("outlineWidth", outlineWidth);
        v("cornerRadius", cornerRadius);
        v("thickness", thickness);
        v("points", points);
        v("gradient", gradient);
    }
};

struct SpriteFile {
    std::vector<SpriteEntry> sprites;
    template <class V>
    void Fields(V& v) {
        v("sprites", sprites, kFieldRequired);
    }
};

using ListReader = FieldReader<ReadMode::List>;

// The rules between fields.
bool CheckSprite(ListReader& r, const SpriteEntry& e, const std::string& path) {
    using S = Sprite::Shape;
    if (e.size.x <= 0.f || e.size.y <= 0.f)
        return r.Problem(ListReader::Child(path, "size"), "both parts must be above 0");
    struct ShapeField {
        const char* key;
        bool given;
        S owner;
    };
    // Pairs each shape-specific key with the one shape that owns it. The first loop refuses a key
    // on another shape, such as thickness on a circle; the second refuses an owner without its
    // key, such as a ring with no thickness. Box, circle and capsule own none of these keys.
    const ShapeField own[] = {{"cornerRadius", e.cornerRadius.has_value(), S::RoundedBox},
                              {"thickness", e.thickness.has_value(), S::Ring},
                              {"points", e.points.has_value(), S::Polygon},
                              {"gradient", e.gradient.has_value(), S::GradientQuad}};
    for (const ShapeField& f : own)
        if (f.given && e.shape != f.owner)
            return r.Problem(ListReader::Child(path, f.key),
                             "only applies to shape '" + std::string(Sprite::ShapeName(f.owner)) + "'");
    for (const ShapeField& f : own)
        if (!f.given && e.shape == f.owner) return r.Problem(ListReader::Child(path, f.key), "is missing");
    // After the loops above, a key that is present belongs to the entry's own shape, so testing
    // for presence is enough here.
    if (e.thickness && *e.thickness <= 0.f)
        return r.Problem(ListReader::Child(path, "thickness"), "must be above 0");
    if (e.points && e.points->size() < 3)
        return r.Problem(ListReader::Child(path, "points"), "needs at least 3 corners");
    return true;
}

// Moves the name and points out of the entry, so the entry must not be read for them afterwards.
Sprite MakeSprite(SpriteEntry& e) {
    // The 1 by 1 size is only a placeholder until SetSize puts in the entry's own.
    Sprite s(std::move(e.name), e.shape, {1.f, 1.f});
    s.SetSize(e.size);
    s.SetPivot(e.pivot);
    s.SetPixelsPerUnit(e.pixelsPerUnit);
    s.SetFillColor(e.fill);
    s.SetOutlineColor(e.outline);
    s.SetOutlineWidth(e.outlineWidth);
    s.SetCornerRadius(e.cornerRadius.value_or(0.f));
    s.SetThickness(e.thickness.value_or(0.f));
    if (e.points) s.SetPoints(std::move(*e.points));
    if (e.gradient) s.SetGradient(e.gradient->from, e.gradient->to, e.gradient->direction);
    return s;
}
}  // namespace

bool Sprite::ParseList(std::string_view text, const std::string& file, std::vector<Sprite>& out) {
    ListReader r(file);
    ListReader::Json root;
    if (!ParseListText(text, r, root)) return false;
    SpriteFile list;
    if (!r.Read(root, list)) return false;
    std::vector<Sprite> parsed;
    std::set<std::string> names;
    for (size_t i = 0; i < list.sprites.size(); ++i) {
        SpriteEntry& e = list.sprites[i];
        std::string path = ListReader::Index("sprites", i);
        if (!CheckSprite(r, e, path)) return false;
        // The set keeps its own copy of the name, so later duplicates are still found after
        // MakeSprite has moved the original away.
        if (!names.insert(e.name).second)
            return r.Problem(ListReader::Child(path, "name"),
                             "'" + e.name + "' is already used in this file");
        parsed.push_back(MakeSprite(e));
    }
    // Appends to what the caller already holds. Names were compared within this text only, so one
    // may repeat a name already in `out`.
    for (auto& s : parsed) out.push_back(std::move(s));
    return true;
}

}  // namespace host
