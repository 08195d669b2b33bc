#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "host/Log.h"
#include "host/Vector.h"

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
}  // namespace detail

/// Reads a content record field by field from JSON. A missing, mistyped or unknown
/// field is an authoring error: it is logged with the file and field, and the field
/// keeps its default. Never throws.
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
            if (!j.is_number_integer()) return Error(path, "must be a whole number (an enumeration value)");
            long long v = j.get<long long>();
            if (v < 0 || v > 1000) return Error(path, "is not a valid enumeration value");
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
        } else if constexpr (detail::HasFields<T>) {
            Read(j, field, path);
        } else {
            static_assert(sizeof(T) == 0, "unsupported content field type");
        }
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
