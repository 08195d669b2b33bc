#pragma once

#include <vector>

namespace host {

/// One key of an AnimationCurve: a value at a time, with the slopes leaving and entering it.
struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;   // slope arriving from the previous key
    float outTangent = 0.f;  // slope leaving towards the next key

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0.f, float out = 0.f)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

/// A function of time given by keyframes, cubic Hermite between neighbours, held flat
/// before the first and after the last key. No keys evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time (keys with a non-finite time or value are dropped).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// The same value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    /// Flat at both ends, smooth in between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// The curve's value at `time`.
    float Evaluate(float time) const;

    /// Inserts a key in time order. A key at a time already used is refused (-1); otherwise its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    /// Removes the key at `index`; out-of-range indices are ignored.
    void RemoveKey(int index);

    int length() const { return static_cast<int>(m_keys.size()); }
    const std::vector<Keyframe>& keys() const { return m_keys; }
    /// Replaces every key (sorted and filtered as in the constructor).
    void SetKeys(std::vector<Keyframe> keys);
    bool operator==(const AnimationCurve&) const = default;

    template <class V>
    void Fields(V& v) {
        v("keys", m_keys);
    }
    /// Called by the JSON reader: content files may list keys out of order.
    void OnAfterDeserialize() { Normalize(); }

private:
    void Normalize();
    std::vector<Keyframe> m_keys;
};

}  // namespace host
