/*
 * Parses hex colours, converts between Euler angles and quaternions, and eases floats towards a
 * target. Euler and eulerAngles share one turn order and must change together, or angles would no
 * longer survive the round trip.
 */
#include "host/object/Vector.h"

namespace host {

bool Color::FromHex(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1, so the seven-character form, which fills only three parts, comes out
    // opaque.
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = nibble(text[1 + i * 2]), lo = nibble(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    // Written only once every digit has parsed, so a failure leaves the caller's colour alone.
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // A quaternion holds half the turn: 90 degrees about z gives z and w of about 0.707.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(Vector3 d) {
    // z first, then x, then y: q = qy * qx * qz.
    Quaternion qx = AngleAxis(d.x, {1, 0, 0});
    Quaternion qy = AngleAxis(d.y, {0, 1, 0});
    Quaternion qz = AngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0.f) a += 360.f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which lies outside the range.
    if (a >= 360.f) a -= 360.f;
    // Tiny negative rounding noise should read as 0, not 359.99999.
    if (a > 359.9995f) a = 0.f;
    return a;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): the rotation matrix is R = Ry * Rx * Rz.
    float m12 = 2.f * (y * z - w * x);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.f, 1.f);
    float ex, ey, ez;
    // Beyond about 89.7 degrees of x turn, the atan2 arguments below shrink towards zero and y and
    // z can't be told apart.
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    } else {
        // Gimbal lock: fold the z turn into y.
        ex = sx > 0 ? kPi / 2 : -kPi / 2;
        // Facing up only y - z is known, facing down only y + z: Euler(90, 30, 10) reads back as
        // about (90, 20, 0).
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        ez = 0.f;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

namespace Mathf {

// Steps a critically damped spring; the caller must keep `velocity` between calls, as it carries
// the motion from one frame to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the gap the spring sees: maxSpeed 10 with smoothTime 0.5 allows a
    // gap of 5. The target then moves to match.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both sides agree when the step has reached or passed the real target, so it lands there
    // exactly with zero velocity.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0.f ? (output - originalTo) / deltaTime : 0.f;
    }
    return output;
}

// nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
// 4.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace Mathf
}  // namespace host
