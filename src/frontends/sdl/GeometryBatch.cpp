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

// How far past a triangle's box a pixel centre must lie to be surely outside it: the
// renderer moves a vertex by less than this (float projection, snapping to 1/256 pixel).
constexpr float kCentreMargin = 1.f / 64.f;

}  // namespace

bool GeometryBatch::CoversNoCentre(float lo, float hi) {
    // Pixel centres sit at k + 1/2: none lies in [lo - margin, hi + margin] when both ends
    // fall between the same two centres.
    // Positions are tamed to within a million pixels, so after the shift below both are
    // positive and exact in double, and truncation is the floor (without a library call).
    constexpr double kShift = 4194304.0;
    const auto lowCentre = static_cast<long long>(static_cast<double>(lo) - 0.5 - kCentreMargin + kShift);
    const auto highCentre = static_cast<long long>(static_cast<double>(hi) - 0.5 + kCentreMargin + kShift);
    return lowCentre == highCentre;
}

bool GeometryBatch::Degenerate(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    // Two corners at the same point stay together however the renderer rounds them: the
    // triangle has no area.
    auto same = [](const SDL_Vertex& u, const SDL_Vertex& v) {
        return u.position.x == v.position.x && u.position.y == v.position.y;
    };
    return same(a, b) || same(b, c) || same(c, a);
}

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
    // Shapes come in runs of one colour: a run's colour is converted once.
    host::Color lastIn = vs.empty() ? host::Color{} : vs[0].c;
    SDL_Color lastOut = vs.empty() ? SDL_Color{} : ToSdl(lastIn);
    for (size_t i = 0; i < vs.size(); ++i) {
        host::Vector2 p = toWindow(vs[i].p);
        if (!(vs[i].c == lastIn)) {
            lastIn = vs[i].c;
            lastOut = ToSdl(lastIn);
        }
        out[i] = {{Tame(p.x), Tame(p.y)}, lastOut, {0.f, 0.f}};
    }
    size_t at = m_indices.size();
    m_indices.resize(at + is.size() - is.size() % 3);
    int* idx = m_indices.data();
    // A triangle wholly past one edge of the window covers no pixel centre: like one that
    // is fully transparent it costs the renderer its vertices and shows nothing.
    const float x0 = -1.f, y0 = -1.f, x1 = static_cast<float>(m_width) + 1.f,
                y1 = static_cast<float>(m_height) + 1.f;
    const bool bounded = m_width > 0 && m_height > 0;
    const bool sampled = bounded && m_centreSampled;
    for (size_t t = 0; t + 2 < is.size(); t += 3) {
        const SDL_Vertex& a = out[is[t]];
        const SDL_Vertex& b = out[is[t + 1]];
        const SDL_Vertex& c = out[is[t + 2]];
        if (a.color.a == 0 && b.color.a == 0 && c.color.a == 0) continue;
        const float lx = std::min({a.position.x, b.position.x, c.position.x});
        const float hx = std::max({a.position.x, b.position.x, c.position.x});
        const float ly = std::min({a.position.y, b.position.y, c.position.y});
        const float hy = std::max({a.position.y, b.position.y, c.position.y});
        if (bounded && (hx < x0 || lx > x1 || hy < y0 || ly > y1)) continue;
        if (sampled && (CoversNoCentre(lx, hx) || CoversNoCentre(ly, hy) || Degenerate(a, b, c))) continue;
        if (!m_textures.empty() && OverTexture(lx, hx, ly, hy)) {
            // This triangle may cover a waiting texture: what came before goes first.
            m_indices.resize(at);
            SendFlat();
            SendTextures();
            m_indices.resize(is.size() - t - (is.size() - t) % 3);
            idx = m_indices.data();
            at = 0;
        }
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
    static const SDL_FPoint uv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    // The quad waits with the flat triangles queued before it still unsent: flat triangles
    // queued after it that cannot reach it join them, so that one draw call holds them all
    // (switching between flat and textured drawing is what costs the renderer most per call).
    PendingTexture& p = m_textures.emplace_back();
    p.texture = texture;
    for (int i = 0; i < 4; ++i) p.quad[i] = {{Tame(corners[i].x), Tame(corners[i].y)}, ToSdl(colors[i]), uv[i]};
    p.lx = std::min({p.quad[0].position.x, p.quad[1].position.x, p.quad[2].position.x, p.quad[3].position.x});
    p.hx = std::max({p.quad[0].position.x, p.quad[1].position.x, p.quad[2].position.x, p.quad[3].position.x});
    p.ly = std::min({p.quad[0].position.y, p.quad[1].position.y, p.quad[2].position.y, p.quad[3].position.y});
    p.hy = std::max({p.quad[0].position.y, p.quad[1].position.y, p.quad[2].position.y, p.quad[3].position.y});
    if (m_textures.size() == 1) {
        m_texLx = p.lx, m_texHx = p.hx, m_texLy = p.ly, m_texHy = p.hy;
    } else {
        m_texLx = std::min(m_texLx, p.lx), m_texHx = std::max(m_texHx, p.hx);
        m_texLy = std::min(m_texLy, p.ly), m_texHy = std::max(m_texHy, p.hy);
    }
}

bool GeometryBatch::OverTexture(float lx, float hx, float ly, float hy) const {
    // Boxes kept a pixel apart share no pixel whatever the renderer's rounding, so the
    // order in which the two are drawn cannot show.
    constexpr float kApart = 1.f;
    auto overlaps = [&](float l0, float h0, float l1, float h1, float m0, float n0, float m1, float n1) {
        return l0 <= h1 + kApart && h0 >= l1 - kApart && m0 <= n1 + kApart && n0 >= m1 - kApart;
    };
    if (!overlaps(lx, hx, m_texLx, m_texHx, ly, hy, m_texLy, m_texHy)) return false;
    for (const PendingTexture& p : m_textures)
        if (overlaps(lx, hx, p.lx, p.hx, ly, hy, p.ly, p.hy)) return true;
    return false;
}

void GeometryBatch::SendFlat() {
    if (m_indices.empty()) return;
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    ++m_drawCalls;
    m_triangles += static_cast<int>(m_indices.size() / 3);
    m_indices.clear();
}

void GeometryBatch::SendTextures() {
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (const PendingTexture& p : m_textures) {
        SDL_RenderGeometry(m_renderer, p.texture, p.quad, 4, indices, 6);
        ++m_drawCalls;
        m_triangles += 2;
    }
    m_textures.clear();
}

void GeometryBatch::SetClip(const SDL_Rect* rect) {
    // The clip applies when SDL receives the draw, so waiting triangles have to go out under the
    // old one. A null rect turns clipping off.
    Flush();
    SDL_RenderSetClipRect(m_renderer, rect);
}

void GeometryBatch::Flush() {
    SendFlat();
    SendTextures();
    m_vertices.clear();
}

}  // namespace sdl
