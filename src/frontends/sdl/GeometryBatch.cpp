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
    // Rounds half away from zero as std::lround does: for a float from 0 to 255 the sum
    // with one half is exact in double, so truncating it is the same rounding, without
    // the library call for every channel of every vertex.
    auto byte = [](float v) {
        const float x = std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255.f;
        return static_cast<Uint8>(static_cast<int>(static_cast<double>(x) + 0.5));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void GeometryBatch::Add(const TriangleList& list, const Affine2& toWindow) {
    const auto& vs = list.vertices();
    const auto& is = list.indices();
    if (is.empty()) return;
    if (m_vertices.size() + vs.size() > kMaxBatchVertices) Flush();
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.resize(m_vertices.size() + vs.size());
    SDL_Vertex* out = m_vertices.data() + base;
    for (size_t i = 0; i < vs.size(); ++i) {
        host::Vector2 p = toWindow(vs[i].p);
        out[i] = {{Tame(p.x), Tame(p.y)}, ToSdl(vs[i].c), {0.f, 0.f}};
    }
    size_t at = m_indices.size();
    m_indices.resize(at + is.size() - is.size() % 3);
    int* idx = m_indices.data();
    // A triangle wholly past one edge of the window covers no pixel centre: like one that
    // is fully transparent it costs the renderer its vertices and shows nothing.
    const float x0 = -1.f, y0 = -1.f, x1 = static_cast<float>(m_width) + 1.f,
                y1 = static_cast<float>(m_height) + 1.f;
    const bool bounded = m_width > 0 && m_height > 0;
    for (size_t t = 0; t + 2 < is.size(); t += 3) {
        const SDL_Vertex& a = out[is[t]];
        const SDL_Vertex& b = out[is[t + 1]];
        const SDL_Vertex& c = out[is[t + 2]];
        if (a.color.a == 0 && b.color.a == 0 && c.color.a == 0) continue;
        if (bounded && ((a.position.x < x0 && b.position.x < x0 && c.position.x < x0) ||
                        (a.position.x > x1 && b.position.x > x1 && c.position.x > x1) ||
                        (a.position.y < y0 && b.position.y < y0 && c.position.y < y0) ||
                        (a.position.y > y1 && b.position.y > y1 && c.position.y > y1)))
            continue;
        idx[at] = base + is[t];
        idx[at + 1] = base + is[t + 1];
        idx[at + 2] = base + is[t + 2];
        at += 3;
    }
    m_indices.resize(at);
}

void GeometryBatch::AddTexture(SDL_Texture* texture, const host::Vector2 corners[4],
                               const host::Color colors[4]) {
    if (!texture) return;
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
    m_vertices.clear();
    m_indices.clear();
}

}  // namespace sdl
