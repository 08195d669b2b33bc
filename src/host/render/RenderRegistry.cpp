#include "host/render/RenderRegistry.h"

#include <algorithm>
#include <tuple>

#include "host/ui/Canvas.h"
#include "host/render/DrawInterpolation.h"
#include "host/object/GameObject.h"
#include "host/render/Renderer.h"

namespace host {

void RenderRegistry::Add(Renderer& r) {
    if (r.m_registryIndex >= 0) return;
    r.m_registrySerial = ++m_serial;
    r.m_registryIndex = static_cast<long>(m_renderers.size());
    r.m_worldDrawn = m_drawsWorld;
    m_renderers.push_back(&r);
    if (r.StepsEachFrame()) {
        r.m_stepIndex = static_cast<long>(m_steppers.size());
        m_steppers.push_back(&r);
    }
}

void RenderRegistry::Remove(Renderer& r) {
    if (r.m_registryIndex < 0) return;
    // A hole, not an erase: removing stays O(1), and a frame step walking the list is safe.
    m_renderers[static_cast<size_t>(r.m_registryIndex)] = nullptr;
    r.m_registryIndex = -1;
    r.m_worldDrawn = true;
    ++m_holes;
    if (r.m_stepIndex >= 0) {
        m_steppers[static_cast<size_t>(r.m_stepIndex)] = nullptr;
        r.m_stepIndex = -1;
        ++m_stepHoles;
    }
    if (!m_sorted.empty()) m_sorted.erase(std::remove(m_sorted.begin(), m_sorted.end(), &r), m_sorted.end());
}

void RenderRegistry::Compact() {
    if (m_holes == 0) return;
    m_renderers.erase(std::remove(m_renderers.begin(), m_renderers.end(), nullptr), m_renderers.end());
    for (size_t i = 0; i < m_renderers.size(); ++i) m_renderers[i]->m_registryIndex = static_cast<long>(i);
    m_holes = 0;
    if (m_stepHoles == 0) return;
    m_steppers.erase(std::remove(m_steppers.begin(), m_steppers.end(), nullptr), m_steppers.end());
    for (size_t i = 0; i < m_steppers.size(); ++i) m_steppers[i]->m_stepIndex = static_cast<long>(i);
    m_stepHoles = 0;
}

void RenderRegistry::CompactWhenHalfHoles() {
    // A compaction walks every listed renderer, some hundreds, for the few removed in a
    // frame; waiting until holes are half the list makes it cost O(1) for each removal.
    if (2 * m_holes > m_renderers.size() || 2 * m_stepHoles > m_steppers.size()) Compact();
}

void RenderRegistry::SetDrawsWorld(bool draws) {
    m_drawsWorld = draws;
    for (Renderer* r : m_renderers)
        if (r) r->m_worldDrawn = draws;
}

void RenderRegistry::Add(Canvas& c) {
    for (const CanvasEntry& e : m_canvases)
        if (e.canvas == &c) return;
    m_canvases.push_back({&c, ++m_serial});
}

void RenderRegistry::Remove(Canvas& c) {
    m_canvases.erase(std::remove_if(m_canvases.begin(), m_canvases.end(),
                                    [&](const CanvasEntry& e) { return e.canvas == &c; }),
                     m_canvases.end());
    m_sortedCanvases.erase(std::remove(m_sortedCanvases.begin(), m_sortedCanvases.end(), &c),
                           m_sortedCanvases.end());
}

const std::vector<Renderer*>& RenderRegistry::Renderers() {
    Compact();
    m_keys.clear();
    for (Renderer* r : m_renderers)
        m_keys.push_back(
            {r->sortingLayerValue(), r->sortingOrder(), r->transform().position().z, r->m_registrySerial, r});
    std::sort(m_keys.begin(), m_keys.end(), [](const SortKey& a, const SortKey& b) {
        // Larger z is further from the camera, so it is drawn first.
        return std::tie(a.layer, a.order, b.z, a.serial) < std::tie(b.layer, b.order, a.z, b.serial);
    });
    m_sorted.clear();
    for (const SortKey& k : m_keys) m_sorted.push_back(k.r);
    return m_sorted;
}

const std::vector<Canvas*>& RenderRegistry::Canvases() {
    m_roots.clear();
    for (const CanvasEntry& e : m_canvases)
        if (e.canvas->isRootCanvas()) m_roots.push_back(e);
    std::sort(m_roots.begin(), m_roots.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return std::make_pair(a.canvas->sortingOrder(), a.serial) <
               std::make_pair(b.canvas->sortingOrder(), b.serial);
    });
    m_sortedCanvases.clear();
    for (const CanvasEntry& e : m_roots) m_sortedCanvases.push_back(e.canvas);
    return m_sortedCanvases;
}

void RenderRegistry::StepRenderers() {
    // The renderers listed as the walk begins, in the order they were enabled: one added
    // meanwhile waits for the next frame, one removed meanwhile leaves a hole that is skipped.
    const size_t n = m_steppers.size();
    for (size_t i = 0; i < n; ++i)
        if (Renderer* r = m_steppers[i]) r->RenderFrameStep();
}

void RenderRegistry::OnEndOfFrame() {
    if (m_drawsWorld) {
        // Trails and particles follow their objects where they are drawn.
        DrawInterpolation::Scope drawn(World());
        StepRenderers();
    } else {
        // The drawn poses would only place what nobody draws; every transform keeps its
        // stepped pose, as it does after a Scope.
        StepRenderers();
    }
    CompactWhenHalfHoles();  // Renderers() closes every hole before it sorts
}

}  // namespace host
