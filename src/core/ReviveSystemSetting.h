#pragma once

#include "core/FieldRange.h"
#include "host/object/Vector.h"

/// Tuning of the paid revive offer.
class ReviveSystemSetting {
public:
    host::Vector2 MC_RevivePosition{0.f, 0.f};
    host::Vector2 PathSpawnedPosition{0.f, 0.f};
    float MC_ReviveSpeed = 15.f;
    float ReviveDisplayDuration = 3.f;
    float TimeWaitForAllowSkip = 1.f;
    float EmptyStageDuration = 5.f;
    int Price = 1000;

    /// The setting `s` points at, or the built-in defaults when none is wired (rigs, tools).
    static const ReviveSystemSetting& OrDefault(const ReviveSystemSetting* s) {
        static const ReviveSystemSetting defaults;
        return s ? *s : defaults;
    }

    template <class V>
    void Fields(V& v) {
        v("MC_RevivePosition", MC_RevivePosition);
        v("PathSpawnedPosition", PathSpawnedPosition);
        v("MC_ReviveSpeed", MC_ReviveSpeed);
        v("ReviveDisplayDuration", ReviveDisplayDuration);
        v("TimeWaitForAllowSkip", TimeWaitForAllowSkip);
        v("EmptyStageDuration", EmptyStageDuration);
        v("Price", Price);
    }

    /// Sane values of the numeric fields (positions in world units, times in seconds).
    static constexpr FieldRange kFieldRanges[] = {
        {"MC_RevivePosition", -1000, 1000},
        {"PathSpawnedPosition", -1000, 1000},
        {"MC_ReviveSpeed", 0, 1000},
        {"ReviveDisplayDuration", 0.1, 600},
        {"TimeWaitForAllowSkip", 0, 600},
        {"EmptyStageDuration", 0, 600},
        {"Price", 0, 1e9},
    };
};
