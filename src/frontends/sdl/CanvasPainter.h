#pragma once

#include <vector>

#include "frontends/sdl/TextRenderer.h"
#include "frontends/sdl/TriangleList.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"

namespace host {
class World;
class Text;
}  // namespace host

namespace sdl {

class GeometryBatch;
class TextRenderer;

/// Draws the screen-space UI over the world: every live root canvas by sorting order,
/// each canvas's images and texts in hierarchy order, at the screen rectangles the host
/// lays out. Buttons and sliders show through the images they are made of.
class CanvasPainter {
public:
    CanvasPainter(GeometryBatch& batch, TextRenderer& text) : m_batch(batch), m_text(text) {}

    /// UI elements drawn by the last Draw.
    int drawn() const { return m_drawn; }

    void Draw(host::World& world, int width, int height);

    /// The part of `list` an image filled to `amount` by `method` / `origin` / `clockwise`
    /// shows, for an image over `area` (screen pixels, y up), in `out` (not `list` itself).
    static void Fill(const TriangleList& list, host::Rect area, host::Image::FillMethod method, int origin,
                     bool clockwise, float amount, TriangleList& out);

private:
    void DrawImage(const host::Image& image, host::Rect area, float opacity);
    void DrawText(const host::Text& text, host::Rect area, float opacity);

    GeometryBatch& m_batch;
    TextRenderer& m_text;
    Affine2 m_toWindow;
    int m_height = 0;
    int m_drawn = 0;
    // Working storage kept from frame to frame: each image is built here and handed to
    // the batch.
    TriangleList m_list;
    TriangleList m_work;
    std::vector<TextRenderer::Run> m_runs;
    std::vector<host::Canvas::Drawn> m_drawList;  // one canvas's widgets, kept between frames
};

}  // namespace sdl
