/*
 * Builds the beam as a fresh mesh from the hole's width and the corner marker, so the width must
 * be set before the call.
 */
#include "wall/HeavenLight.h"

#include "host/object/Transform.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"

void HeavenLight::GenerateLightMesh() {
    const host::Vector3 l = LeftBottomCornerPosition ? LeftBottomCornerPosition->localPosition() : host::Vector3{};
    const float w = m_holeWidth;
    lightMesh = std::make_shared<host::Mesh>();
    lightMesh->SetName("HeavenLight");
    // Order is bottom left, top left, top right, bottom right, and the colours below follow it.
    // With the marker at x -4 and width 10, the bottom runs from -4 to 8.
    lightMesh->SetVertices({{l.x, l.y, 0.f}, {0.f, 0.f, 0.f}, {w, 0.f, 0.f}, {0.5f * l.x + w, l.y, 0.f}});
    // Bright at the hole, fading out towards the ground.
    const host::Color top{1.f, 0.96f, 0.62f, 0.55f};
    const host::Color bottom{1.f, 0.96f, 0.62f, 0.f};
    lightMesh->SetColors({bottom, top, top, bottom});
    lightMesh->SetTriangles({0, 1, 2, 0, 2, 3});
    lightMesh->RecalculateBounds();
    if (meshFilter) meshFilter->SetMesh(lightMesh);
    transform().SetLocalPosition({0.f, 0.f, 0.f});
}
