#pragma once

#include <vector>

#include "frontends/sdl/StrokeTessellator.h"
#include "frontends/sdl/TextRenderer.h"
#include "frontends/sdl/TriangleList.h"

namespace host {
class World;
class Camera;
class Renderer;
class SpriteRenderer;
class LineRenderer;
class MeshRenderer;
class TextMesh;
class ParticleSystem;
class TrailRenderer;
class Transform;
}  // namespace host

namespace sdl {

class GeometryBatch;
class TextRenderer;

/// Draws the world: every live renderer of the World's RenderRegistry, back to front,
/// through the main camera, onto a window of the given pixel size.
class WorldPainter {
public:
    WorldPainter(GeometryBatch& batch, TextRenderer& text) : m_batch(batch), m_text(text) {}

    /// Renderers drawn by the last Draw (the rest were off screen or outside the clip range).
    int drawn() const { return m_drawn; }

    void Draw(host::World& world, int width, int height);

private:
    /// World space to window pixels (y down) for one camera and window size.
    struct View {
        host::Vector2 origin, ex, ey, ez;  // window position of the world origin and of each unit axis step
        float depthOrigin = 0.f, depthX = 0.f, depthY = 0.f, depthZ = 0.f;
        float nearPlane = 0.f, farPlane = 0.f;
        float pixelsPerUnit = 1.f;
        int width = 0, height = 0;

        host::Vector2 operator()(host::Vector3 p) const { return origin + ex * p.x + ey * p.y + ez * p.z; }
        float Depth(host::Vector3 p) const {
            return depthOrigin + depthX * p.x + depthY * p.y + depthZ * p.z;
        }
    };

    static View MakeView(const host::Camera& camera, int width, int height);
    /// The object's local plane (z = 0) to window pixels.
    Affine2 LocalToWindow(const host::Transform& t) const;
    bool Visible(const host::Renderer& r) const;

    void DrawSprite(const host::SpriteRenderer& r);
    void DrawLine(const host::LineRenderer& r);
    void DrawMesh(const host::MeshRenderer& r);
    void DrawText(const host::TextMesh& r);
    void DrawParticles(const host::ParticleSystem& r);
    void DrawTrail(const host::TrailRenderer& r, double now);

    GeometryBatch& m_batch;
    TextRenderer& m_text;
    View m_view;
    int m_drawn = 0;
    // Working storage kept from frame to frame: each shape is built here, handed to the
    // batch and cleared, so drawing the same scene again allocates nothing for it.
    TriangleList m_list;
    std::vector<host::Vector3> m_points;
    std::vector<float> m_along;
    std::vector<StrokeTessellator::Point> m_stroke;
    std::vector<host::Vector2> m_disc;
    std::vector<TextRenderer::Run> m_runs;
};

}  // namespace sdl
