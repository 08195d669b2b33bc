/*
 * Keeps a rectangle centred on the object in the run state's no-draw list, from enabling or
 * spawning until the object passes the left bound. The rectangle is recomputed from the current
 * position before each registration.
 */
#include "road/NoRoadAllowed.h"

#include "core/InGameData.h"
#include "host/object/GameObject.h"
#include "host/render/SpriteRenderer.h"
#include "scenery/GameCamera.h"
#include "spawn/ObjectPool.h"

void NoRoadAllowed::OnEnable() {
    UpdateRect();
    if (inGameData) inGameData->AddNoDrawRect(NoDrawZoneRect);
}

void NoRoadAllowed::UpdateRect() {
    host::Vector3 p = transform().position();
    // Position is the centre, the rectangle starts at its lowest corner: centre (10, 4) with size
    // (2, 2) gives (9, 3).
    NoDrawZoneRect = {p.x - NoDrawZoneSize.x * 0.5f, p.y - NoDrawZoneSize.y * 0.5f, NoDrawZoneSize.x,
                      NoDrawZoneSize.y};
    if (spriteRenderer) spriteRenderer->transform().SetLocalScale({NoDrawZoneSize.x, NoDrawZoneSize.y, 1.f});
}

void NoRoadAllowed::RegisterNoDrawRect() {
    UpdateRect();
    if (inGameData) inGameData->AddNoDrawRect(NoDrawZoneRect);
}

void NoRoadAllowed::OnSpawn(const SubStageEntries::InStage*) { RegisterNoDrawRect(); }

void NoRoadAllowed::BackToPool() {
    // Passes the rectangle as last computed, not one for the present position.
    if (inGameData) inGameData->RemoveNoDrawRect(NoDrawZoneRect);
    if (ObjectPool::Instance)
        ObjectPool::Instance->UnSpawn(&gameObject());
    else
        gameObject().SetActive(false);
}

void NoRoadAllowed::LateUpdate() {
    if (GameCamera::Instance && transform().position().x < GameCamera::Instance->GetCameraLeftBoundX()) BackToPool();
}
