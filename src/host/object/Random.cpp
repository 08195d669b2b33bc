/*
 * Turns a 32-bit seed into the generator's four words of state and shapes its raw draws into
 * bounded integers and points in the unit disc and ball. Drawing advances the shared state, so the
 * order and number of calls decide what later callers receive.
 */
#include "host/object/Random.h"

namespace host {

namespace {
uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    uint64_t x = seed;
    for (auto& s : m_s) s = SplitMix(x);
    // All-zero state would stick: NextUInt only shifts, rotates and xors these words, so it would
    // return 0 forever.
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[0] = 1;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because a span such as INT_MIN to INT_MAX does not fit an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift gives an unbiased-enough, deterministic mapping.
    uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    // For Range(0, 10), a draw of 0x80000000 times 10, shifted down 32, gives 5.
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

// Draws from the enclosing cube until a point lands in the ball, which keeps the density even but
// uses a varying number of draws.
Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

uint64_t Random::StateHash() const {
    return (static_cast<uint64_t>(m_s[0]) << 32 | m_s[1]) ^
           (static_cast<uint64_t>(m_s[2]) << 32 | m_s[3]) * 31;
}

}  // namespace host
