/*
 * Plants warning boards ahead of the rider and gives back those the camera has left behind. Each
 * kind of board has one pointer slot, which TurnOn fills and ReturnPast or DisableAllSign empties;
 * while a slot is set, further requests for that kind do nothing. Boards are borrowed from the
 * pool, so a slot is dropped as soon as its board goes back.
 */
#include "wall/WarningSignManager.h"

#include "core/InGameData.h"
#include "host/object/GameObject.h"
#include "host/object/StateHasher.h"
#include "host/object/World.h"
#include "scenery/GameCamera.h"
#include "spawn/ObjectPool.h"

void WarningSignManager::Awake() { Instance = this; }

void WarningSignManager::OnDestroy() {
    // A later Awake may have replaced Instance, and that newer manager must stay registered.
    if (Instance == this) Instance = nullptr;
}

void WarningSignManager::TurnOnDeadWallSign() { TurnOn(DeadWallSign, currentDeadWallSign); }

void WarningSignManager::TurnOnReverseGravitySign() { TurnOn(ReverseGravitySign, currentReverseSign); }

void WarningSignManager::TurnOn(const host::ObjectTemplate* sign, host::GameObject*& current) {
    if (current || !sign || !ObjectPool::Instance) return;
    // At distance 100 the board stands at x = 120; without run data it stands at 20.
    const float x = (inGameData ? inGameData->CurrentDistance() : 0.f) + kAhead;
    host::GameObject* board =
        ObjectPool::Instance->SpawnGameObject(*sign, {x, transform().position().y, 0.f});
    if (!board) return;
    current = board;
}

void WarningSignManager::ReturnPast(host::GameObject*& current, float leftEdge) {
    if (!current) return;
    if (current->destroyed() || !current->activeSelf()) {
        current = nullptr;  // taken back by someone else (every spawned object returned)
        return;
    }
    // With the edge at 50, a board at 49 stays and one at 48.5 goes.
    if (current->transform().position().x < leftEdge - 1.f) {
        if (ObjectPool::Instance) ObjectPool::Instance->UnSpawn(current);
        current = nullptr;
    }
}

void WarningSignManager::Update() {
    if (!GameCamera::Instance) return;
    const float left = GameCamera::Instance->GetCameraLeftBoundX();
    ReturnPast(currentDeadWallSign, left);
    ReturnPast(currentReverseSign, left);
}

void WarningSignManager::DisableAllSign() {
    for (host::GameObject** current : {&currentDeadWallSign, &currentReverseSign}) {
        if (*current && !(*current)->destroyed() && ObjectPool::Instance)
            ObjectPool::Instance->UnSpawn(*current);
        *current = nullptr;
    }
}

void WarningSignManager::HashState(host::StateHasher& h) const {
    h.Add(currentDeadWallSign ? currentDeadWallSign->transform().position().x : -1.f);
    h.Add(currentReverseSign ? currentReverseSign->transform().position().x : -1.f);
}
