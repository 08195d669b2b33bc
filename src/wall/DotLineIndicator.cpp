/*
 * Keeps the line just above the drawing ceiling and centred on the camera, checking the setting
 * every frame so a changed ceiling moves it at once, and swaps the cloud materials on request.
 */
#include "wall/DotLineIndicator.h"

#include "core/GameSetting.h"
#include "host/object/Transform.h"
#include "host/render/Renderer.h"
#include "scenery/GameCamera.h"

void DotLineIndicator::Awake() { Place(); }

void DotLineIndicator::Place() {
    m_placedFor = GameSetting::OrDefault(gameSetting).MaxYToDrawRoad;
    transform().SetPosition({transform().position().x, m_placedFor + 0.1f, 0.f});
}

void DotLineIndicator::LateUpdate() {
    // An exact compare is enough, as m_placedFor is a plain copy of the setting.
    if (GameSetting::OrDefault(gameSetting).MaxYToDrawRoad != m_placedFor) Place();
    // The dots span the widest view around the camera.
    if (GameCamera::Instance) {
        const host::Vector3 p = transform().position();
        transform().SetPosition({GameCamera::Instance->transform().position().x, p.y, p.z});
    }
}

void DotLineIndicator::ChangeCloud() {
    isSolid = !isSolid;
    for (host::Renderer* r : CloudList)
        if (r) r->SetSharedMaterial(isSolid ? SolidCloud : TransparentCloud);
}
