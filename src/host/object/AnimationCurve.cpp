/*
 * Evaluates a keyframed function of time and keeps its keys in time order. Evaluate finds the
 * surrounding pair by binary search, so it relies on that order: the constructor and SetKeys
 * establish it through Normalize, and AddKey inserts at the right place. The factories return a
 * single key when both times are equal, which also spares Linear a division by zero.
 */
#include "host/object/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "host/object/Log.h"

namespace host {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) { Normalize(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
    float slope = (v1 - v0) / (t1 - t0);
    // The slope goes on the two tangents that face each other, which reduces the cubic to a
    // straight line.
    return AnimationCurve({Keyframe{t0, v0, 0.f, slope}, Keyframe{t1, v1, slope, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, value}});
    return AnimationCurve({Keyframe{t0, value}, Keyframe{t1, value}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
    // Both tangents default to zero, which flattens the ends: from 0 to 1, a quarter of the way
    // along gives 0.15625.
    return AnimationCurve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.f;
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    // NaN compares false everywhere; hold it at the start rather than wander into the search.
    if (!(time > first.time)) return first.value;
    if (time >= last.time) return last.value;

    // Finds the first key later than `time`. The two checks above guarantee that it exists and has
    // a key before it.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    if (!(dt > 0.f)) return k1.value;

    // An infinite tangent is how a stepped (hold) segment is authored.
    float m0 = k0.outTangent * dt;
    float m1 = k1.inTangent * dt;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

    // s runs from 0 to 1 across the segment, which is why the tangents, slopes per unit of time,
    // were multiplied by dt.
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    float h10 = s3 - 2.f * s2 + s;
    float h01 = -2.f * s3 + 3.f * s2;
    float h11 = s3 - s2;
    // For Linear(0, 0, 2, 4) at time 1, s is 0.5 and m0 and m1 are 4: 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) return -1;
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // lower_bound stops at the first key not earlier than the new one, so a key at the same time
    // can only be here.
    if (it != m_keys.end() && it->time == key.time) return -1;
    it = m_keys.insert(it, key);
    return static_cast<int>(it - m_keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    m_keys.erase(m_keys.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    m_keys = std::move(keys);
    Normalize();
}

void AnimationCurve::Normalize() {
    size_t before = m_keys.size();
    std::erase_if(m_keys,
                  [](const Keyframe& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); });
    if (m_keys.size() != before)
        Log::Warning("AnimationCurve: dropped " + std::to_string(before - m_keys.size()) +
                     " key(s) with a non-finite time or value");
    // Stable, so keys sharing a time keep the order they were given in.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace host
