/*
 * Keeps a renderer's sorting layer, material and registry listing, and turns local boxes into
 * world boxes. The layer is stored as an id and its draw rank looked up on request, so replacing
 * the layer table re-ranks a renderer without touching it. Enabling lists the renderer before its
 * subclass hook runs and disabling runs the hook first, so both hooks see it listed.
 */
#include "host/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/render/RenderRegistry.h"
#include "host/render/SortingLayer.h"
#include "host/object/World.h"

namespace host {

void Renderer::SetSortingLayerID(int id) {
    if (!SortingLayer::IsValid(id)) {
        Log::Warning("Renderer on '" + gameObject().name() + "': no sorting layer with id " +
                     std::to_string(id));
        return;
    }
    m_sortingLayerId = id;
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(m_sortingLayerId); }

void Renderer::SetSortingLayerName(std::string_view name) {
    int id = SortingLayer::NameToID(name);
    if (id < 0) {
        Log::Warning("Renderer on '" + gameObject().name() + "': no sorting layer named '" +
                     std::string(name) + "'; using Default");
        id = SortingLayer::kDefaultId;
    }
    m_sortingLayerId = id;
}

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromID(m_sortingLayerId); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    m_material = std::move(m);
    m_materialIsInstance = false;
}

Material& Renderer::material() {
    // SetSharedMaterial clears this flag, so the first call after an assignment copies again. With
    // no material assigned, a default one is created and the reference stays valid.
    if (!m_materialIsInstance) {
        m_material = m_material ? std::make_shared<Material>(*m_material) : std::make_shared<Material>();
        m_materialIsInstance = true;
    }
    return *m_material;
}

void Renderer::OnEnable() {
    World().Get<RenderRegistry>().Add(*this);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    OnRendererDisable();
    if (auto* reg = World().Find<RenderRegistry>()) reg->Remove(*this);
}

Bounds Renderer::LocalToWorldBounds(const Bounds& local) const {
    const Transform& t = transform();
    Vector3 lo = local.min(), hi = local.max();
    Bounds out(t.TransformPoint(lo), {});
    // Bits 0, 1 and 2 of i choose hi or lo for x, y and z: 5 gives hi.x, lo.y, hi.z. Corner 0
    // already started the box; under rotation any corner can be the outermost.
    for (int i = 1; i < 8; ++i) {
        Vector3 c{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        out.Encapsulate(t.TransformPoint(c));
    }
    return out;
}

}  // namespace host
