#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "core/FieldRange.h"
#include "host/object/AnimationCurve.h"
#include "host/object/Log.h"
#include "host/object/Vector.h"

namespace game {

namespace detail {
struct FieldProbe {
    template <class T>
    void operator()(const char*, T&) {}
};
template <class T>
concept HasFields = requires(T& t, FieldProbe& p) { t.Fields(p); };
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
concept HasFieldRanges = requires {
    std::span<const FieldRange>(T::kFieldRanges);
};
/// Types whose numbers a FieldRange can check: numbers, vectors, rectangles and lists of them.
template <class T>
constexpr bool HoldsNumbers() {
    if constexpr (IsVector<T>::value) return HoldsNumbers<typename T::value_type>();
    return (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_same_v<T, host::Vector2> ||
           std::is_same_v<T, host::Vector3> || std::is_same_v<T, host::Vector4> ||
           std::is_same_v<T, host::Rect>;
}
template <class E>
concept HasEnumValueCount = requires(E e) {
    EnumValueCount(e);
};
}  // namespace detail

/// Reads a content record field by field from JSON. A missing, mistyped or unknown
/// field is an authoring error: it is logged with the file and field, and the field
/// keeps its default. So is a number outside the record's `kFieldRanges` row, an
/// enumeration value the enumeration lacks, a colour part outside 0..1 and a curve whose
/// keys are not in time order. Never throws.
class ContentReader {
public:
    using Json = nlohmann::ordered_json;

    explicit ContentReader(std::string file) : m_file(std::move(file)) {}

    /// Fills `record` from the JSON object `j`.
    template <class T>
    void Read(const Json& j, T& record, const std::string& path = "") {
        if (!j.is_object()) {
            Error(path.empty() ? "(top level)" : path, "expected an object");
            return;
        }
        std::vector<std::string> known;
        auto visit = [&](const char* name, auto& field) {
            known.emplace_back(name);
            std::string fieldPath = path.empty() ? std::string(name) : path + "." + name;
            auto it = j.find(name);
            if (it == j.end()) {
                Error(fieldPath, "is missing");
                return;
            }
            using F = std::decay_t<decltype(field)>;
            if constexpr (detail::HasFieldRanges<T> && detail::HoldsNumbers<F>()) {
                if (const FieldRange* range = FindFieldRange(T::kFieldRanges, name)) {
                    F before = field;
                    int errorsBefore = m_errors;
                    ReadValue(*it, field, fieldPath);
                    std::string why;
                    if (m_errors == errorsBefore && !InRange(field, *range, why)) {
                        field = std::move(before);
                        Error(fieldPath, why);
                    }
                    return;
                }
            }
            ReadValue(*it, field, fieldPath);
        };
        Visitor<decltype(visit)> v{visit};
        record.Fields(v);
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool isKnown = false;
            for (const auto& k : known) isKnown = isKnown || k == it.key();
            if (!isKnown) Error(path.empty() ? it.key() : path + "." + it.key(), "is not a known field");
        }
    }

    /// Reports an authoring error that the caller found (a value out of range...).
    void Error(const std::string& field, const std::string& problem) {
        ++m_errors;
        host::Log::Error(m_file + ": field '" + field + "' " + problem + "; using the default");
    }
    int errors() const { return m_errors; }
    const std::string& file() const { return m_file; }

private:
    template <class F>
    struct Visitor {
        F& f;
        template <class T>
        void operator()(const char* name, T& field) {
            f(name, field);
        }
    };

    static bool Num(const Json& j, float& out) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(d);
        return true;
    }

    template <class T>
    void ReadValue(const Json& j, T& field, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return Error(path, "must be true or false");
            field = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(detail::HasEnumValueCount<T>,
                          "declare EnumValueCount for enumerations read from content");
            if (!j.is_number_integer()) return Error(path, "must be a whole number (an enumeration value)");
            long long v = j.get<long long>();
            const long long count = EnumValueCount(T{});
            if (v < 0 || v >= count)
                return Error(path, "must be one of the enumeration's values 0 to " +
                                       std::to_string(count - 1) + ", got " + std::to_string(v));
            field = static_cast<T>(v);
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) return Error(path, "must be a whole number");
            long long v = j.get<long long>();
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                return Error(path, "is out of range");
            field = static_cast<T>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            float f = 0.f;
            if (!Num(j, f)) return Error(path, "must be a number");
            field = static_cast<T>(f);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return Error(path, "must be a text");
            field = j.get<std::string>();
        } else if constexpr (std::is_same_v<T, host::Vector2>) {
            float v[2];
            if (!Floats(j, v, 2, "xy")) return Error(path, "must be [x, y]");
            field = {v[0], v[1]};
        } else if constexpr (std::is_same_v<T, host::Vector3>) {
            float v[3];
            if (!Floats(j, v, 3, "xyz")) return Error(path, "must be [x, y, z]");
            field = {v[0], v[1], v[2]};
        } else if constexpr (std::is_same_v<T, host::Vector4>) {
            float v[4];
            if (!Floats(j, v, 4, "xyzw")) return Error(path, "must be [x, y, z, w]");
            field = {v[0], v[1], v[2], v[3]};
        } else if constexpr (std::is_same_v<T, host::Rect>) {
            float v[4];
            if (!Floats(j, v, 4, "xywh")) return Error(path, "must be [x, y, width, height]");
            if (v[2] < 0.f || v[3] < 0.f) return Error(path, "must not have a negative size");
            field = {v[0], v[1], v[2], v[3]};
        } else if constexpr (std::is_same_v<T, host::Color>) {
            float v[4] = {0, 0, 0, 1};
            bool ok = (j.is_array() && j.size() == 3) ? Floats(j, v, 3, "rgb") : Floats(j, v, 4, "rgba");
            if (!ok) return Error(path, "must be [r, g, b] or [r, g, b, a]");
            for (float part : v)
                if (part < 0.f || part > 1.f) return Error(path, "must have every part from 0 to 1");
            field = {v[0], v[1], v[2], v[3]};
        } else if constexpr (detail::IsVector<T>::value) {
            if (!j.is_array()) return Error(path, "must be a list");
            T out;
            int before = m_errors;
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type item{};
                ReadValue(j[i], item, path + "[" + std::to_string(i) + "]");
                out.push_back(std::move(item));
            }
            if (m_errors == before) field = std::move(out);
        } else if constexpr (std::is_same_v<T, host::AnimationCurve>) {
            // Evaluation walks the keys in order: out-of-order keys would bend the curve silently.
            T curve;
            int before = m_errors;
            Read(j, curve, path);
            if (m_errors != before) return;
            const auto& keys = curve.keys();
            for (size_t i = 1; i < keys.size(); ++i)
                if (!(keys[i - 1].time < keys[i].time))
                    return Error(path + ".keys[" + std::to_string(i) + "].time",
                                 "must be later than the key before it (keys in time order)");
            field = std::move(curve);
        } else if constexpr (detail::HasFields<T>) {
            Read(j, field, path);
        } else {
            static_assert(sizeof(T) == 0, "unsupported content field type");
        }
    }

    static std::string Number(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }

    // Every number the value holds, in order (the parts of vectors, the entries of lists).
    template <class T>
    static void Parts(const T& v, std::vector<double>& out) {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            out.push_back(static_cast<double>(v));
        } else if constexpr (std::is_same_v<T, host::Vector2>) {
            out.insert(out.end(), {v.x, v.y});
        } else if constexpr (std::is_same_v<T, host::Vector3>) {
            out.insert(out.end(), {v.x, v.y, v.z});
        } else if constexpr (std::is_same_v<T, host::Vector4>) {
            out.insert(out.end(), {v.x, v.y, v.z, v.w});
        } else if constexpr (std::is_same_v<T, host::Rect>) {
            out.insert(out.end(), {v.x, v.y, v.width, v.height});
        } else if constexpr (detail::IsVector<T>::value) {
            for (const auto& item : v) Parts(item, out);
        }
    }

    template <class T>
    static bool InRange(const T& v, const FieldRange& r, std::string& why) {
        if constexpr (detail::IsVector<T>::value) {
            if (r.count != 0 && v.size() != r.count) {
                why = "must have " + std::to_string(r.count) + " entries, got " + std::to_string(v.size());
                return false;
            }
        }
        std::vector<double> parts;
        Parts(v, parts);
        for (double d : parts) {
            if (d >= r.min && d <= r.max) continue;
            why = std::string(parts.size() == 1 && !detail::IsVector<T>::value ? "must be"
                                                                               : "must have every part") +
                  " from " + Number(r.min) + " to " + Number(r.max) + ", got " + Number(d);
            return false;
        }
        return true;
    }

    static bool Floats(const Json& j, float* out, size_t n, const char* names) {
        if (j.is_array()) {
            if (j.size() != n) return false;
            for (size_t i = 0; i < n; ++i)
                if (!Num(j[i], out[i])) return false;
            return true;
        }
        if (j.is_object()) {
            for (size_t i = 0; i < n; ++i) {
                auto it = j.find(std::string(1, names[i]));
                if (it == j.end() || !Num(*it, out[i])) return false;
            }
            return j.size() == n;
        }
        return false;
    }

    std::string m_file;
    int m_errors = 0;
};

}  // namespace game
