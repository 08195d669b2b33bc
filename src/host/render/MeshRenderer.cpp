/*
 * Looks up the filter and its mesh on each call instead of caching them, so a replaced mesh is
 * picked up at once.
 */
#include "host/render/MeshRenderer.h"

#include "host/object/GameObject.h"
#include "host/render/MeshFilter.h"

namespace host {

MeshFilter* MeshRenderer::meshFilter() const { return GetComponent<MeshFilter>(); }

const Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = meshFilter();
    return f ? f->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    // With nothing to draw, the box is a zero-size point at the object.
    if (!m || m->vertexCount() == 0) return {transform().position(), {}};
    return LocalToWorldBounds(m->bounds());
}

}  // namespace host
