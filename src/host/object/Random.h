#pragma once

#include <cstdint>

#include "host/object/Vector.h"

namespace host {

/// Seeded pseudo-random source (xoshiro128**). Same seed, same sequence, on every platform.
class Random {
public:
    explicit Random(uint32_t seed = 1) { InitState(seed); }
    void InitState(uint32_t seed);

    // The draws made most often are defined here, so that the effects drawing several per
    // particle call nothing.
    uint32_t NextUInt() {
        uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
        uint32_t t = m_s[1] << 9;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = Rotl(m_s[3], 11);
        return result;
    }
    /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Float in [min, max] (either order).
    float Range(float minInclusive, float maxInclusive) {
        return minInclusive + (maxInclusive - minInclusive) * value();
    }
    /// Float in [0, 1].
    float value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF); }
    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();
    uint64_t StateHash() const;

private:
    static constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t m_s[4] = {};
};

}  // namespace host
