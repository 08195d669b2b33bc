#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"
#include "scenery/ScrollBoost.h"

namespace host {
class Material;
class MeshRenderer;
}  // namespace host

/// A far layer drawn as a mesh with a repeating texture: on each camera move its texture
/// slides by the camera's step divided by its depth, so it seems to lie farther off the
/// larger `DistanceWithMC` is. The object itself rides with the camera.
class ScrollingBackground : public host::Component {
public:
    /// Its own renderer; found on the object when not set.
    host::MeshRenderer* meshRenderer = nullptr;
    /// The material whose texture slides; without one, the renderer's own.
    host::Material* material = nullptr;
    float DistanceWithMC = 1.f;
    bool lockScale = true;
    ScrollBoost boost;

    void Awake() override;
    void LateUpdate() override;

    void OnCameraMove(host::Vector3 position);
    void OnCharacterExpressionChanged(CharacterExpression e) { boost.OnExpression(e); }
    void OnGameStart();

    float offsetX() const { return m_offsetX; }
    float textureWide() const { return m_textureWide; }
    float backgroundMeshWide() const { return m_backgroundMeshWide; }

private:
    host::Vector3 m_defaultScale{1.f, 1.f, 1.f};
    float m_textureWide = 0.f;
    float m_backgroundMeshWide = 0.f;
    float m_offsetX = 0.f;
    float m_defaultOffsetY = 0.f;
};
