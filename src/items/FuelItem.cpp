/*
 * Adds fuel when something tagged Player enters the trigger, then returns the object to its pool
 * even without game data.
 */
#include "items/FuelItem.h"

#include "core/InGameData.h"
#include "host/physics/Collider2D.h"
#include "items/PoolReturn.h"

void FuelItem::BackToPool() { items::ReturnToPool(gameObject()); }

void FuelItem::OnTriggerEnter2D(host::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (inGameData) inGameData->IncreaseCurrentFuel(fuelIncrease);
    BackToPool();
}
