/*
 * Supplies the boost pickup's own edge indicator to the shared pickup logic.
 */
#include "items/SpeedBoostItem.h"

#include "items/IndicatorUIContainer.h"

IndicatorUI* SpeedBoostItem::TakeIndicator(IndicatorUIContainer& container) {
    return container.SpawnSpeedBoostIndicator();
}
