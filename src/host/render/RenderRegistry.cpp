#include "host/render/RenderRegistry.h"

#include <algorithm>
#include <tuple>

#include "host/ui/Canvas.h"
#include "host/render/DrawInterpolation.h"
#include "host/object/GameObject.h"
#include "host/render/Renderer.h"

namespace host {

void RenderRegistry::Add(Renderer& r) {
    if (std::find(m_renderers.begin(), m_renderers.end(), &r) != m_renderers.end()) return;
    r.m_registrySerial = ++m_serial;
    m_renderers.push_back(&r);
}

void RenderRegistry::Remove(Renderer& r) {
    m_renderers.erase(std::remove(m_renderers.begin(), m_renderers.end(), &r), m_renderers.end());
    m_sorted.erase(std::remove(m_sorted.begin(), m_sorted.end(), &r), m_sorted.end());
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
    struct Key {
        int layer, order;
        float z;
        uint64_t serial;
        Renderer* r;
    };
    std::vector<Key> keys;
    keys.reserve(m_renderers.size());
    for (Renderer* r : m_renderers)
        keys.push_back(
            {r->sortingLayerValue(), r->sortingOrder(), r->transform().position().z, r->m_registrySerial, r});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        // Larger z is further from the camera, so it is drawn first.
        return std::tie(a.layer, a.order, b.z, a.serial) < std::tie(b.layer, b.order, a.z, b.serial);
    });
    m_sorted.clear();
    for (const Key& k : keys) m_sorted.push_back(k.r);
    return m_sorted;
}

const std::vector<Canvas*>& RenderRegistry::Canvases() {
    std::vector<CanvasEntry> roots;
    for (const CanvasEntry& e : m_canvases)
        if (e.canvas->isRootCanvas()) roots.push_back(e);
    std::sort(roots.begin(), roots.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return std::make_pair(a.canvas->sortingOrder(), a.serial) <
               std::make_pair(b.canvas->sortingOrder(), b.serial);
    });
    m_sortedCanvases.clear();
    for (const CanvasEntry& e : roots) m_sortedCanvases.push_back(e.canvas);
    return m_sortedCanvases;
}

void RenderRegistry::OnEndOfFrame() {
    // Trails and particles follow their objects where they are drawn.
    DrawInterpolation::Scope drawn(World());
    // A snapshot: a step may not add or remove renderers, but keep the walk safe anyway.
    std::vector<Renderer*> live = m_renderers;
    for (Renderer* r : live)
        if (std::find(m_renderers.begin(), m_renderers.end(), r) != m_renderers.end()) r->RenderFrameStep();
}

}  // namespace host
