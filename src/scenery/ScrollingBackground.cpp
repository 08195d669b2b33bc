/*
 * Slides the material's main texture as the camera moves, while the shared boost scales each
 * slide. LateUpdate is where the boost advances, so a camera move uses the multiplier the last
 * LateUpdate left.
 */
#include "scenery/ScrollingBackground.h"

#include "core/GameEvents.h"
#include "host/object/GameObject.h"
#include "host/object/World.h"
#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "scenery/GameCamera.h"

void ScrollingBackground::Awake() {
    if (!meshRenderer) meshRenderer = GetComponent<host::MeshRenderer>();
    if (!material && meshRenderer) material = &meshRenderer->material();
    if (material) {
        m_defaultOffsetY = material->GetTextureOffset("_MainTex").y;
        // Counts 100 texture pixels as one unit: 1024 pixels give 10.24.
        m_textureWide = static_cast<float>(material->mainTextureWidth()) / 100.f;
    }
    m_defaultScale = transform().localScale();
    GameCamera::CAMERA_MOVE_POSITION.Subscribe(this, &ScrollingBackground::OnCameraMove);
    GameEvents::CHARACTER_EXPRESSION_CHANGED.Subscribe(this, &ScrollingBackground::OnCharacterExpressionChanged);
    GameEvents::GAME_START.Subscribe(this, &ScrollingBackground::OnGameStart);
}

void ScrollingBackground::LateUpdate() { boost.Step(World().time().deltaTime()); }

void ScrollingBackground::OnGameStart() {
    m_offsetX = 0.f;
    if (material) material->SetTextureOffset("_MainTex", {m_offsetX, m_defaultOffsetY});
}

void ScrollingBackground::OnCameraMove(host::Vector3) {
    const GameCamera* cam = GameCamera::Instance;
    if (!cam || !material) return;
    m_backgroundMeshWide = (DistanceWithMC + 1.f) * m_textureWide;
    // With a width of 10.24 and a depth of 1 the divisor is 20.48, so a camera step of 2.048 adds
    // 0.1 at multiplier 1. A zero width would divide by zero.
    if (m_backgroundMeshWide > 0.f)
        m_offsetX += cam->DeltaPositionX * boost.m_multipleSpeedBoostValue / m_backgroundMeshWide;
    // Two whole repeats show the same picture, so 2.05 can become 0.05, which keeps the offset
    // small on long runs.
    if (m_offsetX > 2.f) m_offsetX -= 2.f;
    material->SetTextureOffset("_MainTex", {m_offsetX, m_defaultOffsetY});
    if (!lockScale && cam->GetCamera() && cam->DefaultTargetZoom() > 0.f) {
        float k = cam->GetCamera()->orthographicSize() / cam->DefaultTargetZoom();
        transform().SetLocalScale(m_defaultScale * k);
    }
}
