#pragma once

#include <SDL.h>

#include <vector>

#include "frontends/sdl/TriangleList.h"

namespace sdl {

/// Collects flat-coloured triangles in window pixels (origin top left, y down) and sends
/// them to SDL in as few SDL_RenderGeometry calls as the drawing order allows: a clip change
/// flushes what came before it, and a textured quad (text) waits until a later triangle
/// may cover it, so that flat triangles clear of it are drawn together with those before.
class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : m_renderer(renderer) {}

    /// The window's size in pixels: triangles wholly outside it are left out (0: none are).
    void SetWindowSize(int width, int height) {
        m_width = width;
        m_height = height;
    }
    /// Whether the renderer lights a pixel only where the pixel's centre lies inside a
    /// triangle (OpenGL does; SDL's software renderer is not relied on for it).
    /// When it does, triangles whose box holds no pixel centre, and triangles with two
    /// corners at one point, are left out: they would light no pixel.
    void SetCentreSampled(bool sampled) { m_centreSampled = sampled; }
    /// Queues a list's triangles, mapped to window pixels by `toWindow`.
    void Add(const TriangleList& list, const Affine2& toWindow = {});
    /// Draws `texture` (all of it) over a quad given by its corners in window pixels, in
    /// the order top left, top right, bottom right, bottom left, each with a colour that
    /// multiplies the texture.
    void AddTexture(SDL_Texture* texture, const host::Vector2 corners[4], const host::Color colors[4]);
    /// Limits drawing to a window rectangle (pixels, y down); nullptr lifts the limit.
    void SetClip(const SDL_Rect* rect);
    /// Sends everything queued (it must be sent before a queued texture is destroyed).
    void Flush();

    /// Draw calls and triangles sent since the last ResetStats (for the frame overlay).
    int drawCalls() const { return m_drawCalls; }
    int triangles() const { return m_triangles; }
    void ResetStats() { m_drawCalls = m_triangles = 0; }

    static SDL_Color ToSdl(host::Color c);
    /// No pixel centre (k + 1/2) lies within [lo, hi], by a margin wider than the
    /// renderer's rounding of vertex positions.
    static bool CoversNoCentre(float lo, float hi);
    static bool Degenerate(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

private:
    struct PendingTexture {
        SDL_Texture* texture = nullptr;
        SDL_Vertex quad[4];
        float lx = 0.f, hx = 0.f, ly = 0.f, hy = 0.f;  // its box in window pixels
    };
    /// A triangle with this box may share a pixel with a waiting textured quad.
    bool OverTexture(float lx, float hx, float ly, float hy) const;
    void SendFlat();
    void SendTextures();

    SDL_Renderer* m_renderer;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<PendingTexture> m_textures;
    float m_texLx = 0.f, m_texHx = 0.f, m_texLy = 0.f, m_texHy = 0.f;  // all waiting quads' box
    int m_drawCalls = 0;
    int m_triangles = 0;
    int m_width = 0, m_height = 0;
    bool m_centreSampled = false;
};

}  // namespace sdl
