#pragma once

#include "core/FieldRange.h"

/// How long the rider's passing faces last, and when low fuel shows (content/Settings/McExpressionSetting).
class McExpressionSetting {
public:
    /// Fuel ratio (0 to 1) below which the rider looks worried.
    float EnergyLowRatio = 0.25f;
    /// Seconds each face lasts before the rider looks normal again.
    float CollectDuration = 1.f;
    float PerfectDuration = 1.f;
    float BadDuration = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("EnergyLowRatio", EnergyLowRatio);
        v("CollectDuration", CollectDuration);
        v("PerfectDuration", PerfectDuration);
        v("BadDuration", BadDuration);
    }

    static constexpr FieldRange kFieldRanges[] = {
        {"EnergyLowRatio", 0, 1},
        {"CollectDuration", 0, 60},
        {"PerfectDuration", 0, 60},
        {"BadDuration", 0, 60},
    };
};
