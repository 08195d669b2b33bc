#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/object/Bounds.h"
#include "host/object/Component.h"
#include "host/render/Material.h"

namespace host {

/// Base of everything the frontend draws in the world. A renderer is listed in the
/// World's RenderRegistry while it is enabled on an active object, and drawn back to
/// front by sorting layer, then order in layer, then depth (larger z first).
class Renderer : public Component {
public:
    enum class Kind { Line, Sprite, Mesh, Text, Particles, Trail };

    /// What the frontend should read this renderer as (saves a chain of casts).
    virtual Kind kind() const = 0;
    /// Box around what is drawn, in world units.
    virtual Bounds bounds() const = 0;

    int sortingLayerID() const { return m_sortingLayerId; }
    /// Unknown ids are refused with one log line.
    void SetSortingLayerID(int id);
    std::string sortingLayerName() const;
    /// An unknown name falls back to "Default" with one log line.
    void SetSortingLayerName(std::string_view name);
    /// Draw rank of the layer (position in the layer table).
    int sortingLayerValue() const;
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// The material as assigned, shared with every renderer it was given to; may be null.
    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    /// Assigns a shared material (changes to it show on every renderer that uses it).
    void SetSharedMaterial(std::shared_ptr<Material> m);
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
    /// This renderer's own material: on first use after an assignment the shared one is
    /// copied, so changes made through it touch this renderer only.
    Material& material();

    void OnEnable() final;
    void OnDisable() final;

protected:
    /// Hooks for subclasses, run after the renderer is listed / before it is dropped.
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}
    /// Once per frame after LateUpdate, for renderers that simulate (particles, trails). Only
    /// a renderer whose StepsEachFrame says so is stepped: one that defines this defines
    /// that too.
    virtual void RenderFrameStep() {}
    virtual bool StepsEachFrame() const { return false; }
    /// False while the renderer is listed in a RenderRegistry that nothing draws from
    /// (RenderRegistry::SetDrawsWorld): what only shows on screen need not be worked out.
    bool worldDrawn() const { return m_worldDrawn; }

    /// World box around a local box, under this object's transform.
    Bounds LocalToWorldBounds(const Bounds& local) const;

private:
    friend class RenderRegistry;
    int m_sortingLayerId = 0;
    int m_sortingOrder = 0;
    std::shared_ptr<Material> m_material;
    bool m_materialIsInstance = false;
    uint64_t m_registrySerial = 0;
    long m_registryIndex = -1;  // slot in the RenderRegistry's list while listed
    long m_stepIndex = -1;      // slot in its list of renderers to step, while listed there
    bool m_worldDrawn = true;   // the registry's SetDrawsWorld while listed; true when not
};

}  // namespace host
