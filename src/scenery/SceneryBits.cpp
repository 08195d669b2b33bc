/*
 * Three small scenery components: one follows the camera's x through the camera move event, the
 * other two set a height or a sorting order once in Start.
 */
#include "scenery/SceneryBits.h"

#include "host/object/GameObject.h"
#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"
#include "scenery/GameCamera.h"

void BackgroundScroll::Awake() { GameCamera::CAMERA_MOVE_POSITION.Subscribe(this, &BackgroundScroll::OnCameraMove); }

void BackgroundScroll::OnCameraMove(host::Vector3 position) {
    host::Vector3 p = transform().position();
    p.x = position.x;
    transform().SetPosition(p);
}

void SnapToBottomCameraBound::Start() {
    m_defaultPosition = transform().localPosition();
    host::Camera* cam = GameCamera::Instance ? GameCamera::Instance->GetCamera() : nullptr;
    if (!cam) return;
    host::Vector3 p = m_defaultPosition;
    // With an orthographic size of 5 and an offset of 1 the local y becomes -6, counted from the
    // parent's origin.
    p.y = -cam->orthographicSize() - offsetWithCamera;
    transform().SetLocalPosition(p);
}

void MeshShortingLayer::Awake() { m_meshRenderer = GetComponent<host::MeshRenderer>(); }

void MeshShortingLayer::Start() {
    if (!m_meshRenderer) return;
    m_meshRenderer->SetSortingLayerName(SortingLayerName);
    m_meshRenderer->SetSortingOrder(OrderInLayer);
}
