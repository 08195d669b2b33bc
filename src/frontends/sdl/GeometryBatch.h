#pragma once

#include <SDL.h>

#include <vector>

#include "frontends/sdl/TriangleList.h"

namespace sdl {

/// Collects flat-coloured triangles in window pixels (origin top left, y down) and sends
/// them to SDL in as few SDL_RenderGeometry calls as the drawing order allows: a textured
/// quad (text) or a clip change flushes what came before it.
class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : m_renderer(renderer) {}

    /// The window's size in pixels: triangles wholly outside it are left out (0: none are).
    void SetWindowSize(int width, int height) {
        m_width = width;
        m_height = height;
    }
    /// Queues a list's triangles, mapped to window pixels by `toWindow`.
    void Add(const TriangleList& list, const Affine2& toWindow = {});
    /// Draws `texture` (all of it) over a quad given by its corners in window pixels, in
    /// the order top left, top right, bottom right, bottom left, each with a colour that
    /// multiplies the texture.
    void AddTexture(SDL_Texture* texture, const host::Vector2 corners[4], const host::Color colors[4]);
    /// Limits drawing to a window rectangle (pixels, y down); nullptr lifts the limit.
    void SetClip(const SDL_Rect* rect);
    /// Sends everything queued.
    void Flush();

    /// Draw calls and triangles sent since the last ResetStats (for the frame overlay).
    int drawCalls() const { return m_drawCalls; }
    int triangles() const { return m_triangles; }
    void ResetStats() { m_drawCalls = m_triangles = 0; }

    static SDL_Color ToSdl(host::Color c);

private:
    SDL_Renderer* m_renderer;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_drawCalls = 0;
    int m_triangles = 0;
    int m_width = 0, m_height = 0;
};

}  // namespace sdl
