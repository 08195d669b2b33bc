#pragma once

#include "items/SpeedPickupItem.h"

/// A barrel in the way: announced at the screen edge; touching it slows the rider by 6.
class SpeedReduceItem : public SpeedPickupItem {
public:
    static constexpr float kSpeedLoss = 6.f;

protected:
    IndicatorUI* TakeIndicator(IndicatorUIContainer& container) override;
    void AffectRider(MainCharacter& rider) override;
};
