/*
 * Folds values into one running 64-bit hash, with typed overloads reducing to the raw byte
 * version. The order of the calls affects the result, so runs being compared must add the same
 * values in the same order.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/Vector.h"

namespace host {

/// FNV-1a over the bytes of gameplay values; used to compare runs frame by frame.
class StateHasher {
public:
    void Add(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            m_h ^= p[i];
            m_h *= 1099511628211ull;
        }
    }
    void Add(uint64_t v) { Add(&v, sizeof v); }
    void Add(int v) { Add(&v, sizeof v); }
    void Add(bool v) { Add(static_cast<int>(v)); }
    void Add(float v) {
        // The comparison is true for -0 as well, and the assignment then stores +0.
        if (v == 0.f) v = 0.f;  // -0 and +0 hash alike
        Add(&v, sizeof v);
    }
    // Narrowing means doubles that round to the same float hash alike.
    void Add(double v) { Add(static_cast<float>(v)); }
    void Add(Vector2 v) { Add(v.x), Add(v.y); }
    void Add(Vector3 v) { Add(v.x), Add(v.y), Add(v.z); }
    // Adding the length keeps "ab" then "c" distinct from "a" then "bc".
    void Add(std::string_view s) { Add(s.data(), s.size()), Add(static_cast<uint64_t>(s.size())); }
    uint64_t value() const { return m_h; }

private:
    uint64_t m_h = 1469598103934665603ull;
};

}  // namespace host
