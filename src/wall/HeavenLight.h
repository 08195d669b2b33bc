#pragma once

#include <memory>

#include "host/object/Component.h"

namespace host {
class Mesh;
class MeshFilter;
class Transform;
}  // namespace host

/// The beam of light shining down through the cloud hole: a slanted quad whose top edge is
/// the hole and whose bottom edge runs from the lower left corner marker to half of that
/// marker's x offset past the hole's right end, so the beam widens as it falls.
class HeavenLight : public host::Component {
public:
    host::Transform* LeftBottomCornerPosition = nullptr;
    host::MeshFilter* meshFilter = nullptr;

    void SetHoleWidth(float value) { m_holeWidth = value; }
    float HoleWidth() const { return m_holeWidth; }
    /// Builds the beam (four vertices, two triangles) and puts it on the mesh filter.
    void GenerateLightMesh();
    const std::shared_ptr<host::Mesh>& LightMesh() const { return lightMesh; }

private:
    float m_holeWidth = 30.f;
    std::shared_ptr<host::Mesh> lightMesh;
};
