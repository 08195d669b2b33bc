#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace host {

constexpr float kPi = 3.14159265358979323846f;
// The standard trigonometric functions take radians: 90 degrees becomes about 1.5708.
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Vector2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Divides without a check, so `s` must not be 0; normalized() tests the length before it
    // divides.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison per component: results that differ by rounding are unequal, and a NaN never
    // equals itself.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths: (3, 4) gives 25, to be tested against a
    // radius of 5 as 25.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; zero for a (near) zero vector.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    /// Unsigned angle between two vectors in degrees (0..180).
    static float Angle(Vector2 from, Vector2 to) {
        // One root covers both lengths: (3, 0) and (0, 2) give sqrt(9 * 4) = 6.
        float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // Without a usable length there is no direction, so the angle reads as 0 instead of
        // dividing by 0.
        if (d < 1e-15f) return 0.f;
        // Rounding can lift the cosine of parallel vectors slightly above 1, and acos would then
        // return NaN.
        float c = std::clamp(Dot(from, to) / d, -1.f, 1.f);
        return std::acos(c) * kRad2Deg;
    }
    /// Signed angle from `from` to `to` in degrees, counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to) {
        float a = Angle(from, to);
        // The sign comes from the 2D cross product: from (1, 0) to (0, -1) it is -1, giving -90.
        // Exactly opposite vectors have a cross product of 0 and give +180.
        return (from.x * to.y - from.y * to.x) < 0.f ? -a : a;
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // The clamp rules out extrapolation: between 0 and 10, a `t` of 1.5 gives 10, not 15.
        t = std::clamp(t, 0.f, 1.f);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 zero() { return {0.f, 0.f}; }
    static constexpr Vector2 one() { return {1.f, 1.f}; }
    static constexpr Vector2 up() { return {0.f, 1.f}; }
    static constexpr Vector2 down() { return {0.f, -1.f}; }
    static constexpr Vector2 right() { return {1.f, 0.f}; }
    static constexpr Vector2 left() { return {-1.f, 0.f}; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    // Together with the conversion below, 2D and 3D vectors mix without casts, but a round trip
    // loses depth: (1, 2, 3) becomes (1, 2) and then (1, 2, 0).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}  // NOLINT: implicit like the engine's
    constexpr operator Vector2() const { return {x, y}; }      // NOLINT

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        // Vectors no longer than 1e-5 become zero, so callers that need a direction must allow for
        // a zero result.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: x cross y gives +z, and swapping the arguments flips the sign. Quaternion's
    // rotation of a vector relies on this sign.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies per component, which is how Transform applies a separate scale to each axis.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 zero() { return {0.f, 0.f, 0.f}; }
    static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

/// Rotation as a unit quaternion; Euler angles in degrees, applied z, then x, then y.
namespace detail {
// Finite and not -0: what a turn by no angle gives back unchanged (Quaternion * Vector3).
inline bool KeptUnturned(float a) {
    const uint32_t bits = std::bit_cast<uint32_t>(a);
    return (bits & 0x7f800000u) != 0x7f800000u && bits != 0x80000000u;
}
}  // namespace detail

struct Quaternion {
    // The default w of 1 makes a fresh quaternion the identity rather than an all-zero value that
    // is no rotation.
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;

    static Quaternion identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    /// Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const {
        // No turn at all (the parts zero of either sign, w exactly 1) gives back a finite
        // vector to the bit: every term added below is a zero, and adding a zero changes
        // no number but -0 (to +0), so a vector with a -0 part takes the arithmetic. Most
        // objects never turn, and this is asked for every placement.
        if (x == 0.f && y == 0.f && z == 0.f && w == 1.f && detail::KeptUnturned(v.x) &&
            detail::KeptUnturned(v.y) && detail::KeptUnturned(v.z))
            return v;
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.f;
        return v + t * w + Vector3::Cross(u, t);
    }
    bool operator==(const Quaternion&) const = default;
};

/// Axis-aligned rectangle: corner (x, y) at the minimum, then width and height.
struct Rect {
    // Contains assumes sizes of 0 or more: with x 5 and width -2 a point would need to be both >=
    // 5 and <= 3, so none matches.
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inside or on the edge.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color {
    // The default is opaque black, and values outside 0 to 1 are stored as given.
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        // Alpha is blended like the other channels, independently of them, and `t` stops at both
        // ends.
        t = std::clamp(t, 0.f, 1.f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
    /// Reads "#RRGGBB" / "#RRGGBBAA"; false (and `out` untouched) when malformed.
    static bool FromHex(std::string_view text, Color& out);
};

namespace Mathf {
constexpr float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float InverseLerp(float a, float b, float v) {
    // Reversed ends work too: a 20, b 10, v 15 gives -5 / -10 = 0.5. Equal ends return 0 to avoid
    // dividing by 0.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
}
/// Moves `current` towards `target` by at most `maxDelta`.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and rounding drift: with a step of 3 towards
    // 10, 0 goes to 3 but 9 goes to 10. `maxDelta` should not be negative, as that moves away from
    // the target.
    if ((target > current ? target - current : current - target) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// `velocity` carries the motion between calls, so the caller must keep one variable per smoothed
// value and pass it back each time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
/// Same rounding as the engine: halves go to the even neighbour.
int RoundToInt(float v);
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude: near 1000 it is about 0.001. The tiny floor
    // lets two zeros pass the strict comparison, but makes a test against 0 nearly exact.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-30f * 8.f);
}
}  // namespace Mathf

}  // namespace host
