#pragma once

#include <memory>

#include "host/object/Component.h"
#include "host/render/Mesh.h"

namespace host {

/// Holds the mesh that a MeshRenderer on the same object draws. Meshes may be shared
/// between filters.
class MeshFilter : public Component {
public:
    /// This filter's mesh, created empty on first use.
    Mesh& mesh();
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { m_mesh = std::move(m); }

private:
    std::shared_ptr<Mesh> m_mesh;
};

}  // namespace host
