/*
 * Creates an empty mesh when none is set, else returns the current one.
 */
#include "host/render/MeshFilter.h"

namespace host {

Mesh& MeshFilter::mesh() {
    if (!m_mesh) m_mesh = std::make_shared<Mesh>();
    return *m_mesh;
}

}  // namespace host
