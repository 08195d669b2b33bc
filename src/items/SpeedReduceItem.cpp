/*
 * Gives the reducing pickup its barrel indicator and takes kSpeedLoss from the rider on touch.
 */
#include "items/SpeedReduceItem.h"

#include "character/MainCharacter.h"
#include "items/IndicatorUIContainer.h"

IndicatorUI* SpeedReduceItem::TakeIndicator(IndicatorUIContainer& container) {
    return container.SpawnBarelIndicator();
}

void SpeedReduceItem::AffectRider(MainCharacter& rider) { rider.ReduceSpeed(kSpeedLoss); }
