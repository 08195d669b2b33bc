/*
 * Readies a pooled coin group at spawn and hands it back once the camera has passed it, using the
 * offset measured in OnSpawn.
 */
#include "items/BunchCoinItem.h"

#include "host/render/ParticleSystem.h"
#include "items/PoolReturn.h"
#include "scenery/GameCamera.h"

void BunchCoinItem::OnSpawn(const SubStageEntries::InStage*) {
    for (host::GameObject* child : gameObject().children()) {
        // A collect effect left over from the copy's last use.
        if (auto* fx = child->GetComponentInChildren<host::ParticleSystem>())
            fx->gameObject().SetActive(false);
        child->SetActive(true);
        posXLastCoin = child->transform().localPosition().x;
    }
}

void BunchCoinItem::BackToPool() { items::ReturnToPool(gameObject()); }

void BunchCoinItem::Update() {
    // With the left bound at 100 and the last coin at 30, the group leaves below x = 50.
    if (GameCamera::Instance &&
        transform().position().x < GameCamera::Instance->GetCameraLeftBoundX() - posXLastCoin - kExitMargin)
        BackToPool();
}
