#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"
#include "spawn/IObjectPoolItem.h"

class GameSetting;
class IndicatorUI;
class IndicatorUIContainer;
class MainCharacter;
class InGameData;
namespace host {
struct ObjectTemplate;
}

/// What the two speed pickups share: an indicator at the right edge of the screen while
/// the pickup is still beyond it, a burst when touched, and the way back to the pool.
class SpeedPickupItem : public host::Component, public IObjectPoolItem {
public:
    InGameData* inGameData = nullptr;
    GameSetting* gameSetting = nullptr;
    /// The burst made where it was touched; it removes itself when it is over.
    const host::ObjectTemplate* pickUpFX = nullptr;
    IndicatorUI* indicator = nullptr;
    float maxDistanceWithRightBound = 0.f;
    host::Vector2 velocityVector{};

    void OnSpawn(const SubStageEntries::InStage*) override {}
    void BackToPool() override;
    void Update() override;
    void OnTriggerEnter2D(host::Collider2D& other) override;

    void ShowIndicator();
    void UpdateIndicatorPosition();
    void CreateIndicator();

protected:
    /// The indicator of this pickup's kind, new from the container.
    virtual IndicatorUI* TakeIndicator(IndicatorUIContainer& container) = 0;
    /// What touching it does to the rider, beyond the burst and hiding.
    virtual void AffectRider(MainCharacter& rider) = 0;
};
