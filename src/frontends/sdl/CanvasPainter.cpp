#include "frontends/sdl/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "frontends/sdl/GeometryBatch.h"
#include "frontends/sdl/ShapeTessellator.h"
#include "frontends/sdl/TextRenderer.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/render/RenderRegistry.h"
#include "host/render/Sprite.h"
#include "host/ui/Text.h"
#include "host/object/World.h"

namespace sdl {

namespace {

using host::Rect;
using host::Vector2;

// More tiles than this are not worth drawing one by one (a tiny sprite over a big panel).
constexpr int kMaxTiles = 4096;

// Screen pixels per canvas unit for an element, transform scales included.
float ElementScale(const host::RectTransform& rt, const Rect& screen) {
    Rect local = rt.rect();
    if (local.height > 0.f) return screen.height / local.height;
    if (local.width > 0.f) return screen.width / local.width;
    return rt.scaleFactor();
}

Rect FitAspect(Rect area, Vector2 size) {
    if (size.x <= 0.f || size.y <= 0.f) return area;
    float aspect = size.x / size.y;
    if (area.width / area.height > aspect) {
        float w = area.height * aspect;
        return {area.x + (area.width - w) * 0.5f, area.y, w, area.height};
    }
    float h = area.width / aspect;
    return {area.x, area.y + (area.height - h) * 0.5f, area.width, h};
}

// Keeps the wedge from angle `from` to `to` (degrees, counter-clockwise, at most 90
// apart) around `centre`, in `out`; `half` is working storage.
void Wedge(const TriangleList& list, Vector2 centre, float from, float to, TriangleList& half,
           TriangleList& out) {
    float a = from * host::kDeg2Rad, b = to * host::kDeg2Rad;
    list.ClipHalfPlane(centre, {-std::sin(a), std::cos(a)}, half);
    half.ClipHalfPlane(centre, {std::sin(b), -std::cos(b)}, out);
}

}  // namespace

void CanvasPainter::Fill(const TriangleList& list, Rect area, host::Image::FillMethod method, int origin,
                         bool clockwise, float amount, TriangleList& out) {
    if (amount >= 1.f) {
        out = list;
        return;
    }
    out.Clear();
    if (!(amount > 0.f) || area.width <= 0.f || area.height <= 0.f) return;
    using M = host::Image::FillMethod;
    if (method == M::Horizontal) {
        if (origin == host::Image::kOriginLeft)
            return list.ClipHalfPlane({area.x + amount * area.width, 0.f}, {-1.f, 0.f}, out);
        return list.ClipHalfPlane({area.xMax() - amount * area.width, 0.f}, {1.f, 0.f}, out);
    }
    if (method == M::Vertical) {
        if (origin == host::Image::kOriginBottom)
            return list.ClipHalfPlane({0.f, area.y + amount * area.height}, {0.f, -1.f}, out);
        return list.ClipHalfPlane({0.f, area.yMax() - amount * area.height}, {0.f, 1.f}, out);
    }

    // Radial fills sweep in the image's own square (0..1 on both axes), as a stretched
    // picture would, so a half fill always ends on the diagonal it should. Working lists
    // are kept between fills.
    thread_local TriangleList unit, half, wedge;
    unit = list;
    unit.Transform(Affine2::Scale(1.f / area.width, 1.f / area.height) *
                   Affine2::Translate(-area.x, -area.y));
    Vector2 centre{0.5f, 0.5f};
    float low = 0.f, span = 360.f;
    if (method == M::Radial90) {
        // Corners: bottom left, top left, top right, bottom right; the quarter they open on.
        static const Vector2 corners[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
        static const float lows[4] = {0.f, -90.f, 180.f, 90.f};
        centre = corners[origin & 3];
        low = lows[origin & 3];
        span = 90.f;
    } else if (method == M::Radial180) {
        // Edges: bottom, left, top, right; the half they open on.
        static const Vector2 edges[4] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
        static const float lows[4] = {0.f, -90.f, 180.f, 90.f};
        centre = edges[origin & 3];
        low = lows[origin & 3];
        span = 180.f;
    } else {
        // Starting directions: down, right, up, left; a full turn either way.
        static const float starts[4] = {270.f, 0.f, 90.f, 180.f};
        low = clockwise ? starts[origin & 3] - span : starts[origin & 3];
    }
    float sweep = amount * span;
    float from = clockwise ? low + span - sweep : low;
    float to = from + sweep;
    for (float a = from; a < to - 1e-4f; a += 90.f) {
        Wedge(unit, centre, a, std::min(a + 90.f, to), half, wedge);
        out.Append(wedge);
    }
    out.Transform(Affine2::Translate(area.x, area.y) * Affine2::Scale(area.width, area.height));
}

void CanvasPainter::Draw(host::World& world, int width, int height) {
    m_drawn = 0;
    m_height = height;
    // Screen pixels (y up) to window pixels (y down).
    m_toWindow = {1.f, 0.f, 0.f, -1.f, 0.f, static_cast<float>(height)};
    if (width <= 0 || height <= 0) return;
    for (host::Canvas* canvas : world.Get<host::RenderRegistry>().Canvases()) {
        canvas->DrawnGraphics(m_drawList);
        for (const host::Canvas::Drawn& d : m_drawList) {
            host::Graphic* g = d.graphic;
            if (!(d.opacity > 0.f)) continue;
            const host::RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            Rect area = rt->screenRect();
            if (!(area.width > 0.f) || !(area.height > 0.f)) continue;
            if (area.xMax() < 0.f || area.yMax() < 0.f || area.x > static_cast<float>(width) ||
                area.y > static_cast<float>(height))
                continue;
            ++m_drawn;
            if (g->kind() == host::Graphic::Kind::Image)
                DrawImage(static_cast<const host::Image&>(*g), area, d.opacity);
            else
                DrawText(static_cast<const host::Text&>(*g), area, d.opacity);
        }
    }
}

void CanvasPainter::DrawImage(const host::Image& image, Rect area, float opacity) {
    host::Color color = image.drawColor();
    color.a *= opacity;
    if (color.a <= 0.f) return;
    const host::Sprite* sprite = image.sprite();
    TriangleList& list = m_list;
    list.Clear();
    if (!sprite) {
        ShapeTessellator::Box(area, color, list);
    } else {
        if (image.preserveAspect()) area = FitAspect(area, sprite->size());
        const Vector2 size = sprite->size();
        if (size.x <= 0.f || size.y <= 0.f) return;
        const host::RectTransform* rt = image.rectTransform();
        const host::Canvas* canvas = image.canvas();
        // Pixels per sprite unit at the sprite's native size on this canvas.
        float native =
            (canvas ? canvas->referencePixelsPerUnit() : 100.f) * ElementScale(*rt, rt->screenRect());
        ShapeTessellator::Params params;
        params.rect = area;
        params.tint = color;
        switch (image.type()) {
            case host::Image::Type::Sliced:
                // Corners and outlines keep their native size however the image is stretched.
                params.strokeScale = native;
                ShapeTessellator::Build(*sprite, params, list);
                break;
            case host::Image::Type::Tiled: {
                Vector2 tile = size * native;
                if (!(tile.x >= 1.f) || !(tile.y >= 1.f) ||
                    std::ceil(area.width / tile.x) * std::ceil(area.height / tile.y) > kMaxTiles) {
                    params.strokeScale = std::min(area.width / size.x, area.height / size.y);
                    ShapeTessellator::Build(*sprite, params, list);
                    break;
                }
                params.strokeScale = native;
                for (float y = area.y; y < area.yMax(); y += tile.y)
                    for (float x = area.x; x < area.xMax(); x += tile.x) {
                        params.rect = {x, y, tile.x, tile.y};
                        ShapeTessellator::Build(*sprite, params, list);
                    }
                // Tiles past the top and right edges are cut off at the image's edge.
                list.ClipHalfPlane({area.xMax(), 0.f}, {-1.f, 0.f}, m_work);
                m_work.ClipHalfPlane({0.f, area.yMax()}, {0.f, -1.f}, list);
                break;
            }
            case host::Image::Type::Simple:
            case host::Image::Type::Filled:
                // A stretched sprite keeps round corners round: strokes follow the smaller stretch.
                params.strokeScale = std::min(area.width / size.x, area.height / size.y);
                ShapeTessellator::Build(*sprite, params, list);
                break;
        }
    }
    if (image.type() == host::Image::Type::Filled && image.fillAmount() < 1.f) {
        Fill(list, area, image.fillMethod(), image.fillOrigin(), image.fillClockwise(), image.fillAmount(),
             m_work);
        m_batch.Add(m_work, m_toWindow);
        return;
    }
    m_batch.Add(list, m_toWindow);
}

void CanvasPainter::DrawText(const host::Text& text, Rect area, float opacity) {
    if (text.text().empty() || !m_text.available()) return;
    const float scale = ElementScale(*text.rectTransform(), area);
    if (!(scale > 0.f)) return;
    // The runs as Text::Runs gives them, read from the text itself (or the renderer's cache
    // of parsed markup) instead of copied.
    const host::Text::FontStyle style = text.fontStyle();
    const bool bold = style == host::Text::FontStyle::Bold || style == host::Text::FontStyle::BoldAndItalic;
    const bool italic = style == host::Text::FontStyle::Italic || style == host::Text::FontStyle::BoldAndItalic;
    const float fade = text.fade() * opacity;
    const host::Color base = text.drawColor();
    const float baseSize = static_cast<float>(text.fontSize());
    m_runs.clear();
    auto add = [&](std::string_view s, host::Color c, float size, bool b, bool i) {
        c.a *= fade;
        m_runs.push_back({s, c, size * scale, b || bold, i || italic});
    };
    if (text.supportRichText()) {
        for (const auto& run : m_text.ParseRich(text.text(), base, baseSize))
            add(run.text, run.color, run.size, run.bold, run.italic);
    } else {
        add(text.text(), base, baseSize, false, false);
    }
    TextRenderer::Block block;
    block.runs = m_runs;
    block.boxWidth = area.width;
    block.wrap = true;
    block.lineSpacing = text.lineSpacing();
    int column = static_cast<int>(text.alignment()) % 3, row = static_cast<int>(text.alignment()) / 3;
    block.align = column == 0   ? TextRenderer::Align::Left
                  : column == 1 ? TextRenderer::Align::Center
                                : TextRenderer::Align::Right;
    const TextRenderer::Layout& layout = m_text.LayOut(block);
    float room = area.height - layout.size.y;
    float top = static_cast<float>(m_height) - area.yMax() + room * 0.5f * static_cast<float>(row);
    m_text.Draw(layout, Affine2::Translate(area.x, top), text.colorGradientPreset(), m_batch);
}

}  // namespace sdl
