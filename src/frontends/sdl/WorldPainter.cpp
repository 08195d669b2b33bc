/*
 * Draws the renderers of a world through its main camera, as triangles and text handed to one
 * geometry batch. Draw first captures the camera as a flat mapping in m_view, which the culling
 * and the drawing steps all read, so it has to be set before any of them runs. Each renderer that
 * passes the culling goes to the step for its kind, which works out colours through the material's
 * Look. Sprites are built in local units and mapped when batched, while lines, meshes, particles
 * and trails are built directly in window pixels. The point, stroke and triangle buffers are
 * members reused from one renderer to the next, so a step empties or refills what it uses.
 */
#include "frontends/sdl/WorldPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontends/sdl/GeometryBatch.h"
#include "frontends/sdl/ShapeTessellator.h"
#include "frontends/sdl/StrokeTessellator.h"
#include "frontends/sdl/TextRenderer.h"
#include "host/render/Camera.h"
#include "host/object/GameObject.h"
#include "host/render/LineRenderer.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/RenderRegistry.h"
#include "host/ui/RichText.h"
#include "host/render/Sprite.h"
#include "host/render/SpriteRenderer.h"
#include "host/render/TextMesh.h"
#include "host/render/TrailRenderer.h"
#include "host/object/World.h"

namespace sdl {

namespace {

using host::Color;
using host::Vector2;
using host::Vector3;

// Renderers whose box ends this close to the window edge are still drawn: a stroke's
// round cap or a text's overhang may reach a little past the box.
constexpr float kCullMargin = 16.f;

// How a renderer's material changes its colours: a tint and, for the HSV look, shifts of
// hue (in turns), saturation, value and alpha.
struct Look {
    Color tint = Color::white();
    bool adjust = false;
    host::Vector4 hsva;

    // Tints first, then goes to hue, saturation and value and back. Pure green has hue 1/3; a
    // shift of half a turn makes it 5/6, which comes back as magenta. Adjusted colours end up
    // within 0 to 1, whereas a plain tint is not clamped.
    Color operator()(Color c) const {
        c = Multiply(c, tint);
        if (!adjust) return c;
        float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
        // Black has no saturation and greys have no hue: both stay 0 here, which avoids dividing
        // by zero.
        float v = mx, d = mx - mn, s = mx > 0.f ? d / mx : 0.f, h = 0.f;
        if (d > 0.f) {
            // Hue is measured from the strongest channel. Adding 6 before the remainder keeps reds
            // that lean to blue positive: (1, 0, 0.5) gives 5.5 / 6 rather than -0.5 / 6.
            if (mx == c.r)
                h = std::fmod((c.g - c.b) / d + 6.f, 6.f) / 6.f;
            else if (mx == c.g)
                h = ((c.b - c.r) / d + 2.f) / 6.f;
            else
                h = ((c.r - c.g) / d + 4.f) / 6.f;
        }
        h = h + hsva.x;
        // Wraps into one turn for shifts in either direction, so -0.25 becomes 0.75.
        h -= std::floor(h);
        s = std::clamp(s + hsva.y, 0.f, 1.f);
        v = std::clamp(v + hsva.z, 0.f, 1.f);
        float a = std::clamp(c.a + hsva.w, 0.f, 1.f);
        float hh = h * 6.f, f = hh - std::floor(hh);
        float p = v * (1.f - s), q = v * (1.f - s * f), t = v * (1.f - s * (1.f - f));
        // The whole part of `hh` picks one of six sectors of the colour wheel and `f` is the
        // position inside it. The remainder brings a hue that rounded up to a full turn back to
        // sector 0.
        switch (static_cast<int>(hh) % 6) {
            case 0:
                return {v, t, p, a};
            case 1:
                return {q, v, p, a};
            case 2:
                return {p, v, t, a};
            case 3:
                return {p, q, v, a};
            case 4:
                return {t, p, v, a};
            default:
                return {v, p, q, a};
        }
    }
};

Look LookOf(const host::Renderer& r) {
    Look look;
    const auto& m = r.sharedMaterial();
    // Without a material the default Look leaves colours as they are.
    if (!m) return look;
    look.tint = m->color();
    if (m->HasProperty("_HSVAAdjust")) {
        look.hsva = m->GetVector("_HSVAAdjust");
        // A shift of all zeros counts as none, which saves the conversion for each colour.
        look.adjust = look.hsva != host::Vector4{};
    }
    return look;
}

void Apply(const Look& look, TriangleList& list) {
    // The Look's own call already includes the tint, so only one of the two branches may run.
    if (look.adjust)
        list.MapColors([&](Color c) { return look(c); });
    else
        list.Tint(look.tint);
}

// The colour a material's main texture shows at a texture coordinate (shapes are flat,
// so only a gradient varies), with the material's offset and scale.
Color TextureColor(const host::Material& m, Vector2 uv) {
    const host::Sprite* s = m.mainTexture();
    // White is neutral in the product the caller forms with the vertex colour.
    if (!s) return Color::white();
    if (s->shape() != host::Sprite::Shape::GradientQuad) return s->fillColor();
    Vector2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
    float t = s->gradientDirection() == host::Sprite::GradientDirection::Vertical ? uv.y * scale.y + offset.y
                                                                                  : uv.x * scale.x + offset.x;
    // Coordinates from 0 to 1 are kept, so exactly 1 shows the far end of the gradient instead of
    // wrapping to its start; 1.25 becomes 0.25 and -0.25 becomes 0.75.
    if (t < 0.f || t > 1.f) t -= std::floor(t);  // the texture repeats
    return Color::Lerp(s->gradientFrom(), s->gradientTo(), t);
}

float LerpF(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Samples the camera at the origin and one unit along each axis, and keeps the differences as
// window steps and depth steps per world unit.
WorldPainter::View WorldPainter::MakeView(const host::Camera& camera, int width, int height) {
    View v;
    v.width = width;
    v.height = height;
    const float h = static_cast<float>(height);
    auto window = [&](Vector3 p) {
        Vector3 s = camera.WorldToScreenPoint(p);
        // Screen points count y up from the bottom, window pixels count it down from the top.
        return Vector3{s.x, h - s.y, s.z};
    };
    // An orthographic camera maps space affinely: three axis steps say it all.
    Vector3 o = window({0.f, 0.f, 0.f}), x = window({1.f, 0.f, 0.f}), y = window({0.f, 1.f, 0.f}),
            z = window({0.f, 0.f, 1.f});
    v.origin = {o.x, o.y};
    v.ex = Vector2{x.x, x.y} - v.origin;
    v.ey = Vector2{y.x, y.y} - v.origin;
    v.ez = Vector2{z.x, z.y} - v.origin;
    v.depthOrigin = o.z;
    v.depthX = x.z - o.z;
    v.depthY = y.z - o.z;
    v.depthZ = z.z - o.z;
    v.nearPlane = camera.nearClipPlane();
    v.farPlane = camera.farClipPlane();
    // The square root of the area a unit square of the world's xy plane covers: steps of (50, 0)
    // and (0, -50) give 50 pixels per unit.
    v.pixelsPerUnit = std::sqrt(std::fabs(v.ex.x * v.ey.y - v.ex.y * v.ey.x));
    return v;
}

// Maps the object's local xy plane only. Anything with local depth needs the third axis as well,
// which is why DrawMesh works out its own.
Affine2 WorldPainter::LocalToWindow(const host::Transform& t) const {
    Vector3 o = t.TransformPoint({0.f, 0.f, 0.f});
    return Affine2::FromPoints(m_view(o), m_view(t.TransformPoint({1.f, 0.f, 0.f})),
                               m_view(t.TransformPoint({0.f, 1.f, 0.f})));
}

bool WorldPainter::Visible(const host::Renderer& r) const {
    // Depth is tested at the object's position alone, so a renderer is kept or dropped whole at
    // the near and far planes.
    float depth = m_view.Depth(r.transform().position());
    if (depth < m_view.nearPlane || depth > m_view.farPlane) return false;
    if (r.kind() == host::Renderer::Kind::Text) return true;  // its box is only a point
    host::Bounds b = r.bounds();
    Vector3 lo = b.min(), hi = b.max();
    // Starts inside out so that the first corner sets all four limits.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        // The two bits of `i` choose the corner, so i = 2 is low x and high y. Taking the minimum
        // and maximum after mapping keeps the box right although the window's y runs the other
        // way.
        Vector2 p = m_view({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, b.center.z});
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return x1 >= -kCullMargin && y1 >= -kCullMargin && x0 <= static_cast<float>(m_view.width) + kCullMargin &&
           y0 <= static_cast<float>(m_view.height) + kCullMargin;
}

void WorldPainter::Draw(host::World& world, int width, int height) {
    // Reset before the early returns, so a frame without a camera or a window reports nothing
    // drawn.
    m_drawn = 0;
    host::Camera* camera = host::Camera::main(world);
    if (!camera || width <= 0 || height <= 0) return;
    m_view = MakeView(*camera, width, height);
    // A view squashed to a line has no scale to draw at. The negated comparison also catches NaN,
    // and the second test catches infinity.
    if (!(m_view.pixelsPerUnit > 0.f) || !std::isfinite(m_view.pixelsPerUnit)) return;
    const double now = world.time().timeAsDouble();
    for (host::Renderer* r : world.Get<host::RenderRegistry>().Renderers()) {
        if (!r->isActiveAndEnabled() || !Visible(*r)) continue;
        // Counts renderers that pass the culling, including those whose step then finds nothing to
        // draw.
        ++m_drawn;
        // The casts are unchecked and rely on kind() agreeing with the renderer's real class; a
        // new kind needs its own case here.
        switch (r->kind()) {
            case host::Renderer::Kind::Sprite:
                DrawSprite(static_cast<const host::SpriteRenderer&>(*r));
                break;
            case host::Renderer::Kind::Line:
                DrawLine(static_cast<const host::LineRenderer&>(*r));
                break;
            case host::Renderer::Kind::Mesh:
                DrawMesh(static_cast<const host::MeshRenderer&>(*r));
                break;
            case host::Renderer::Kind::Text:
                DrawText(static_cast<const host::TextMesh&>(*r));
                break;
            case host::Renderer::Kind::Particles:
                DrawParticles(static_cast<const host::ParticleSystem&>(*r));
                break;
            case host::Renderer::Kind::Trail:
                DrawTrail(static_cast<const host::TrailRenderer&>(*r), now);
                break;
        }
    }
}

void WorldPainter::DrawSprite(const host::SpriteRenderer& r) {
    const host::Sprite* sprite = r.sprite();
    if (!sprite) return;
    Vector2 size = sprite->size(), pivot = sprite->pivot();
    // Flips mirror about the object's origin, which is where the pivot sits.
    Affine2 toWindow =
        LocalToWindow(r.transform()) * Affine2::Scale(r.flipX() ? -1.f : 1.f, r.flipY() ? -1.f : 1.f);
    ShapeTessellator::Params params;
    // Places the pivot at the local origin: a size of (2, 1) with pivot (0.5, 0.5) starts at (-1,
    // -0.5).
    params.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // The shape is built in local units, so the tessellator is told how many pixels one of them
    // covers, with the object's own scale included.
    params.pixelsPerUnit = toWindow.UniformScale();
    params.tint = r.color();
    TriangleList& list = m_list;
    list.Clear();
    ShapeTessellator::Build(*sprite, params, list);
    // The material acts on the finished vertex colours, on top of the renderer's colour passed as
    // the tint.
    Apply(LookOf(r), list);
    m_batch.Add(list, toWindow);
}

void WorldPainter::DrawLine(const host::LineRenderer& r) {
    std::vector<Vector3>& pts = m_points;
    r.WorldPositions(pts);
    if (pts.size() < 2) return;
    // Width and colour blend by the distance along the line.
    std::vector<float>& along = m_along;
    // along[i] is the length of the line from its first point to point i.
    along.assign(pts.size(), 0.f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
    const float total = along.back();
    const float ppu = m_view.pixelsPerUnit;
    const Look look = LookOf(r);
    std::vector<StrokeTessellator::Point>& stroke = m_stroke;
    stroke.clear();
    stroke.reserve(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // Points at distances 0, 1 and 4 get t = 0, 0.25 and 1. When all points coincide there is
        // no length to divide by, so t follows the index instead; the check for two points above
        // keeps that divisor above zero.
        float t = total > 0.f ? along[i] / total : static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        // Widths are in world units and become pixels by the view's scale; the object's scale
        // plays no part here.
        float w = LerpF(r.startWidth(), r.endWidth(), t) * r.widthMultiplier() * ppu;
        stroke.push_back({m_view(pts[i]), w, look(Color::Lerp(r.startColor(), r.endColor(), t))});
    }
    StrokeTessellator::Style style;
    style.capVertices = r.numCapVertices();
    style.cornerVertices = r.numCornerVertices();
    style.loop = r.loop();
    TriangleList& list = m_list;
    list.Clear();
    StrokeTessellator::Build(stroke, style, list);
    m_batch.Add(list);
}

void WorldPainter::DrawMesh(const host::MeshRenderer& r) {
    const host::Mesh* mesh = r.mesh();
    if (!mesh || mesh->triangles().empty()) return;
    const host::Transform& t = r.transform();
    Vector3 o = t.TransformPoint({0.f, 0.f, 0.f});
    // The images of the local axes, worked out once, so that each vertex below costs a few
    // products instead of a transform call.
    Vector3 ax = t.TransformPoint({1.f, 0.f, 0.f}) - o, ay = t.TransformPoint({0.f, 1.f, 0.f}) - o,
            az = t.TransformPoint({0.f, 0.f, 1.f}) - o;
    const auto& material = r.sharedMaterial();
    const Look look = LookOf(r);
    const auto& verts = mesh->vertices();
    const auto& colors = mesh->colors();
    const auto& uv = mesh->uv();
    TriangleList& list = m_list;
    list.Clear();
    for (size_t i = 0; i < verts.size(); ++i) {
        const Vector3& v = verts[i];
        // Meshes may have fewer colours or texture coordinates than vertices: the rest count as
        // white and untextured.
        Color c = i < colors.size() ? colors[i] : Color::white();
        if (material && material->mainTexture() && i < uv.size())
            c = Multiply(c, TextureColor(*material, uv[i]));
        // Every vertex is added, in order, to an emptied list, so the mesh's own indices fit the
        // list without an offset.
        list.Add({m_view(o + ax * v.x + ay * v.y + az * v.z), look(c)});
    }
    const auto& tris = mesh->triangles();
    const int n = static_cast<int>(verts.size());
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        // A triangle that names a vertex the mesh does not have is left out, and the others still
        // show.
        if (tris[i] < 0 || tris[i + 1] < 0 || tris[i + 2] < 0 || tris[i] >= n || tris[i + 1] >= n ||
            tris[i + 2] >= n)
            continue;
        list.AddTriangle(tris[i], tris[i + 1], tris[i + 2]);
    }
    m_batch.Add(list);
}

void WorldPainter::DrawText(const host::TextMesh& r) {
    if (r.text().empty() || !m_text.available()) return;
    const Affine2 local = LocalToWindow(r.transform());
    const float k = local.UniformScale();  // window pixels per local unit
    // An object scaled to nothing has no size to show and would make the divisions by `k` below
    // meaningless.
    if (!(k > 0.f)) return;
    const Look look = LookOf(r);
    const float base = static_cast<float>(r.fontSize());
    TextRenderer::Block block;
    // `k` follows the camera's zoom and the object's scale, so the pixel sizes can differ slightly
    // from frame to frame.
    block.quantizeSizes = true;
    block.align = r.alignment() == host::TextMesh::Alignment::Left     ? TextRenderer::Align::Left
                  : r.alignment() == host::TextMesh::Alignment::Center ? TextRenderer::Align::Center
                                                                       : TextRenderer::Align::Right;
    // A line is characterSize x fontSize / 10 world units tall.
    auto pixels = [&](float size) { return size * r.characterSize() / 10.f * k; };
    m_runs.clear();
    if (r.richText()) {
        // The parsed runs last until the next ParseRich, and m_runs only views their text, so the
        // layout has to be made before any other text is parsed. A size of 20 with a characterSize
        // of 0.5 and k = 60 comes to 60 pixels.
        for (const auto& run : m_text.ParseRich(r.text(), r.color(), base))
            m_runs.push_back({run.text, look(run.color), pixels(run.size), run.bold, run.italic});
    } else {
        m_runs.push_back({r.text(), look(r.color()), pixels(base), false, false});
    }
    // Set after m_runs is filled, because the block only points at its storage and a growing
    // vector may move.
    block.runs = m_runs;
    const TextRenderer::Layout& layout = m_text.LayOut(block);

    // The anchor's value counts row by row, three to a row: 5 is column 2 and row 1, the right
    // edge at half height.
    int column = static_cast<int>(r.anchor()) % 3, row = static_cast<int>(r.anchor()) / 3;
    float ax = layout.size.x * 0.5f * static_cast<float>(column);
    float ay = layout.size.y * 0.5f * static_cast<float>(row);
    // Layout pixels (y down, anchor at the object's origin) to the object's local plane.
    Affine2 layoutToLocal{1.f / k, 0.f, 0.f, -1.f / k, -ax / k, ay / k};
    // The factor 1 / k undoes the scale inside `local`, so a layout pixel comes out about one
    // window pixel in size while the object's position and rotation still apply.
    m_text.Draw(layout, local * layoutToLocal, nullptr, m_batch);
}

void WorldPainter::DrawParticles(const host::ParticleSystem& r) {
    if (r.particles().empty()) return;
    const Look look = LookOf(r);
    TriangleList& list = m_list;
    list.Clear();
    std::vector<Vector2>& disc = m_disc;
    for (const auto& p : r.particles()) {
        float radius = 0.5f * r.CurrentSize(p) * m_view.pixelsPerUnit;
        Color c = look(r.CurrentColor(p));
        // Skips discs under a quarter of a pixel in radius and fully clear ones; the negated test
        // drops a NaN radius too.
        if (!(radius >= 0.25f) || c.a <= 0.f) continue;
        Vector2 centre = m_view(r.WorldPosition(p));
        // The cap of 24 corners bounds the cost of large particles.
        int n = std::min(StrokeTessellator::ArcSteps(radius, 2.f * host::kPi, 6), 24);
        disc.clear();
        for (int k = 0; k < n; ++k) {
            float a = 2.f * host::kPi * static_cast<float>(k) / static_cast<float>(n);
            disc.push_back(centre + Vector2{std::cos(a), std::sin(a)} * radius);
        }
        list.AddConvex(disc, c);
        // The corners run with increasing angle, which puts the centre on the left, so side -1
        // fades outwards. The strip is one pixel wide and centred on the rim, reaching half a
        // pixel beyond it.
        list.AddFringe(disc, {c}, true, -1.f, 1.f);
    }
    // One call for the whole system, so its particles stay together and in their own order.
    m_batch.Add(list);
}

void WorldPainter::DrawTrail(const host::TrailRenderer& r, double now) {
    const auto& points = r.points();
    if (points.empty()) return;
    const float life = r.time();
    const float ppu = m_view.pixelsPerUnit;
    const Look look = LookOf(r);
    // The newest end has the start looks; a point fades towards the end looks as it ages,
    // so the tail thins out smoothly before it expires.
    auto at = [&](Vector3 p, double recorded) {
        // The age is taken in double precision before narrowing, so it stays exact when the clock
        // has run for long. With a life of 2, a point recorded 0.5 ago gets t = 0.25; without a
        // positive life all points keep the start look.
        float t = life > 0.f ? std::clamp(static_cast<float>((now - recorded) / life), 0.f, 1.f) : 0.f;
        float w = LerpF(r.startWidth(), r.endWidth(), t) * r.widthMultiplier() * ppu;
        return StrokeTessellator::Point{m_view(p), w, look(Color::Lerp(r.startColor(), r.endColor(), t))};
    };
    std::vector<StrokeTessellator::Point>& stroke = m_stroke;
    stroke.clear();
    stroke.reserve(points.size() + 1);
    // The recorded points go in stored order and the head after them, so the newest end comes last
    // in the stroke.
    for (const auto& p : points) stroke.push_back(at(p.position, p.time));
    // The ribbon reaches the object itself, not only its last recorded point.
    Vector3 head = r.transform().position();
    // The distance test avoids a last segment of almost no length when the object rests on its
    // newest point. Once emitting stops, the ribbon is no longer tied to the object.
    if (r.emitting() && Vector3::Distance(head, points.back().position) > 1e-4f)
        stroke.push_back(at(head, now));
    StrokeTessellator::Style style;
    style.cornerVertices = 1;
    TriangleList& list = m_list;
    list.Clear();
    StrokeTessellator::Build(stroke, style, list);
    m_batch.Add(list);
}

}  // namespace sdl
