#pragma once

#include <cstdint>

#include "host/object/Vector.h"

namespace host {

/// Seeded pseudo-random source (xoshiro128**). Same seed, same sequence, on every platform.
class Random {
public:
    explicit Random(uint32_t seed = 1) { InitState(seed); }
    void InitState(uint32_t seed);

    uint32_t NextUInt();
    /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Float in [min, max] (either order).
    float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    float value();
    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();
    uint64_t StateHash() const;

private:
    uint32_t m_s[4] = {};
};

}  // namespace host
