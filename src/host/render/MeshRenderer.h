#pragma once

#include "host/render/Renderer.h"

namespace host {

class Mesh;
class MeshFilter;

/// Draws the mesh of the MeshFilter on the same object with its material.
class MeshRenderer : public Renderer {
public:
    Kind kind() const override { return Kind::Mesh; }

    MeshFilter* meshFilter() const;
    /// The mesh to draw, or nullptr when there is no filter or mesh.
    const Mesh* mesh() const;
    /// The mesh's box under the object's transform.
    Bounds bounds() const override;
};

}  // namespace host
