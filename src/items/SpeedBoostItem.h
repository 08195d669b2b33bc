#pragma once

#include "items/SpeedPickupItem.h"

/// A speed boost pickup: announced at the screen edge; touching it shows a burst.
class SpeedBoostItem : public SpeedPickupItem {
protected:
    IndicatorUI* TakeIndicator(IndicatorUIContainer& container) override;
    void AffectRider(MainCharacter&) override {}
};
