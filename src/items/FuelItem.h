#pragma once

#include "host/object/Component.h"
#include "spawn/IObjectPoolItem.h"

class InGameData;

/// A fuel canister: touching it tops the tank up (never past full) and it goes back.
class FuelItem : public host::Component, public IObjectPoolItem {
public:
    InGameData* inGameData = nullptr;
    float fuelIncrease = 3.f;

    void OnSpawn(const SubStageEntries::InStage*) override {}
    void BackToPool() override;
    void OnTriggerEnter2D(host::Collider2D& other) override;
};
