#pragma once

#include "spawn/ReverseGravityType.h"

constexpr int32_t EnumValueCount(ReverseGravityType) { return 2; }

/// One gravity switch of a reverse-gravity stage.
struct ReverseGravity {
    /// Seconds after the previous switch (the first: after the event's timeline starts).
    float SwitchTime = 0.f;
    ReverseGravityType reverseType = ReverseGravityType::Down;

    template <class V>
    void Fields(V& v) {
        v("SwitchTime", SwitchTime);
        v("reverseType", reverseType);
    }
};
