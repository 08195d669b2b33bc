/*
 * Reaches the mesh through the MeshFilter component and derives world bounds from it.
 */
#include "host/MeshRenderer.h"

#include "host/GameObject.h"
#include "host/MeshFilter.h"

namespace host {

MeshFilter* MeshRenderer::meshFilter() const { return GetComponent<MeshFilter>(); }

const Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = meshFilter();
    return f ? f->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    // With no mesh or no vertices, the bounds fall back to the transform's position with a default
    // extent.
    if (!m || m->vertexCount() == 0) return {transform().position(), {}};
    return LocalToWorldBounds(m->bounds());
}

}  // namespace host
