/*
 * Gathers coloured triangles from many lists so that they reach SDL in few draw calls. Add
 * converts vertices to window pixels and appends them, while Flush submits everything gathered and
 * empties the buffers. AddTexture and SetClip flush first, because a textured quad or a new clip
 * must not affect geometry queued earlier. Triangles still waiting are not drawn until a Flush.
 */
#include "frontends/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

// A batch this large is sent at once rather than grown further.
constexpr size_t kMaxBatchVertices = 1 << 16;

// Positions far outside any window are pulled in so that the renderer's integer maths
// never overflows; nothing visible moves.
float Tame(float v) { return std::isfinite(v) ? std::clamp(v, -1e6f, 1e6f) : 0.f; }

}  // namespace

SDL_Color GeometryBatch::ToSdl(host::Color c) {
    auto byte = [](float v) {
        // NaN and infinities become 0 before the clamp; 0.5 gives 127.5, which rounds to 128.
        return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255.f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void GeometryBatch::Add(const TriangleList& list, const Affine2& toWindow) {
    const auto& vs = list.vertices();
    const auto& is = list.indices();
    if (is.empty()) return;
    // Must come before base is taken, since flushing restarts vertex numbering at 0. A list larger
    // than the limit still goes in whole, into an empty batch.
    if (m_vertices.size() + vs.size() > kMaxBatchVertices) Flush();
    const int base = static_cast<int>(m_vertices.size());
    for (const Vertex& v : vs) {
        host::Vector2 p = toWindow(v.p);
        m_vertices.push_back({{Tame(p.x), Tame(p.y)}, ToSdl(v.c), {0.f, 0.f}});
    }
    // Indices are shifted by base because each list counts its vertices from 0. The pointers stay
    // valid as m_vertices no longer grows here.
    for (size_t t = 0; t + 2 < is.size(); t += 3) {
        // Triangles that are fully transparent cost a draw and show nothing.
        const SDL_Vertex* v[3] = {&m_vertices[static_cast<size_t>(base + is[t])],
                                  &m_vertices[static_cast<size_t>(base + is[t + 1])],
                                  &m_vertices[static_cast<size_t>(base + is[t + 2])]};
        if (v[0]->color.a == 0 && v[1]->color.a == 0 && v[2]->color.a == 0) continue;
        m_indices.push_back(base + is[t]);
        m_indices.push_back(base + is[t + 1]);
        m_indices.push_back(base + is[t + 2]);
    }
}

void GeometryBatch::AddTexture(SDL_Texture* texture, const host::Vector2 corners[4],
                               const host::Color colors[4]) {
    if (!texture) return;
    // Draws what was queued before, so the quad lands on top of it.
    Flush();
    static const SDL_FPoint uv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {{Tame(corners[i].x), Tame(corners[i].y)}, ToSdl(colors[i]), uv[i]};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, texture, quad, 4, indices, 6);
    ++m_drawCalls;
    m_triangles += 2;
}

void GeometryBatch::SetClip(const SDL_Rect* rect) {
    // The clip applies when SDL receives the draw, so waiting triangles have to go out under the
    // old one. A null rect turns clipping off.
    Flush();
    SDL_RenderSetClipRect(m_renderer, rect);
}

void GeometryBatch::Flush() {
    if (!m_indices.empty()) {
        SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(m_indices.size()));
        ++m_drawCalls;
        m_triangles += static_cast<int>(m_indices.size() / 3);
    }
    // Vertices are cleared even without indices, as a fully transparent list leaves vertices that
    // nothing refers to.
    m_vertices.clear();
    m_indices.clear();
}

}  // namespace sdl
