#pragma once

#include <cstdint>
#include <vector>

#include "host/object/World.h"

namespace host {

class Renderer;
class Canvas;

/// What the frontend draws: every live renderer, back to front, and the screen-space
/// canvases over them, back to front. Also steps the renderers that simulate
/// (particles, trails) once per frame, after LateUpdate and deferred destruction.
class RenderRegistry : public Service {
public:
    explicit RenderRegistry(host::World& w) : Service(w) {}

    /// Live renderers sorted by layer rank, order in layer, depth (larger z first),
    /// then the order in which they were enabled. Valid until the scene changes.
    const std::vector<Renderer*>& Renderers();
    /// Live canvases that are not nested in another canvas, by sorting order, then the
    /// order in which they were enabled. Each one's widgets come from Canvas::DrawnGraphics().
    const std::vector<Canvas*>& Canvases();
    size_t rendererCount() const { return m_renderers.size() - m_holes; }

    /// Whether a painter draws the world from this registry. On unless the host turns it
    /// off, which only a run that never draws (the headless simulator, its benchmark) may
    /// do, before its scene is built: its particles then keep only the time each has left, and the
    /// frame step runs without putting the drawn poses on (DrawInterpolation::Scope).
    /// Gameplay reads the same either way; leaving it on only costs time.
    void SetDrawsWorld(bool draws);
    bool drawsWorld() const { return m_drawsWorld; }

    void OnEndOfFrame() override;

private:
    friend class Renderer;
    friend class Canvas;
    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Canvas& c);
    void Remove(Canvas& c);

    /// Closes the holes that Remove leaves, keeping the enable order.
    void Compact();
    /// The same, once holes are half of either list (renderers no one asks for).
    void CompactWhenHalfHoles();
    /// Runs RenderFrameStep on the renderers that step each frame.
    void StepRenderers();

    struct CanvasEntry {
        Canvas* canvas;
        uint64_t serial;
    };
    struct SortKey {
        int layer, order;
        float z;
        uint64_t serial;
        Renderer* r;
    };
    std::vector<Renderer*> m_renderers;  // enable order; null where one was removed
    size_t m_holes = 0;
    // The same for the renderers that step each frame (Renderer::StepsEachFrame): most draw
    // as they are, and calling every renderer's empty step was a share of every frame.
    std::vector<Renderer*> m_steppers;
    size_t m_stepHoles = 0;
    std::vector<SortKey> m_keys;  // kept between frames for its storage
    std::vector<Renderer*> m_sorted;
    std::vector<CanvasEntry> m_roots;
    std::vector<CanvasEntry> m_canvases;  // enable order
    std::vector<Canvas*> m_sortedCanvases;
    uint64_t m_serial = 0;
    bool m_drawsWorld = true;
};

}  // namespace host
