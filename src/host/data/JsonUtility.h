#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/object/Vector.h"

namespace host {

/// Outcome of reading JSON. `error` says what was wrong and where (a field path).
struct JsonResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }

    static JsonResult Success() { return {}; }
    static JsonResult Failure(std::string why) { return {false, std::move(why)}; }
};

namespace detail::json {

using Json = nlohmann::ordered_json;

struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) {}
};

/// A record lists its fields: `template <class V> void Fields(V& v) { v("Name", Name); ... }`.
template <class T>
concept Record = requires(T& t, FieldProbe& p) {
    t.Fields(p);
};
/// A record may fix itself up after reading (sorting, derived values).
template <class T>
concept AfterRead = requires(T& t) {
    t.OnAfterDeserialize();
};

// The engine's small value types, read and written as objects of their components.
template <class V>
void HostFields(V& v, Vector2& p) {
    v("x", p.x);
    v("y", p.y);
}
template <class V>
void HostFields(V& v, Vector3& p) {
    v("x", p.x);
    v("y", p.y);
    v("z", p.z);
}
template <class V>
void HostFields(V& v, Vector4& p) {
    v("x", p.x);
    v("y", p.y);
    v("z", p.z);
    v("w", p.w);
}
template <class V>
void HostFields(V& v, Quaternion& q) {
    v("x", q.x);
    v("y", q.y);
    v("z", q.z);
    v("w", q.w);
}
template <class V>
void HostFields(V& v, Color& c) {
    v("r", c.r);
    v("g", c.g);
    v("b", c.b);
    v("a", c.a);
}
template <class T>
concept HostStruct = requires(T& t, FieldProbe& p) {
    HostFields(p, t);
};

template <class T>
concept Structured = Record<T> || HostStruct<T>;

template <class V, class T>
void VisitFields(V& v, T& t) {
    if constexpr (Record<T>)
        t.Fields(v);
    else
        HostFields(v, t);
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Compact text helpers (JsonUtility.cpp).
void AppendString(std::string& out, std::string_view s);
void AppendFloat(std::string& out, float f);
void AppendDouble(std::string& out, double d);
std::string Describe(const Json& j);
/// Floats whose text reads to a different float than its double does (a double rounding on
/// the way through the parser), by the double the parser kept. Almost always empty.
using ExactFloats = std::map<double, float>;
/// Parses with the depth and UTF-8 rules of JsonUtility::Parse; fills `exact` when given.
bool ParseText(std::string_view text, Json& out, ExactFloats* exact, std::string& error);

/// What a read carries along: the first error and the exact floats of the text.
struct ReadContext {
    std::string error;
    const ExactFloats* exact = nullptr;
    /// When set, a field or list entry that does not read is noted here and left out, and the
    /// read goes on.
    std::vector<std::string>* problems = nullptr;

    /// Moves a lenient read's error into `problems`; false when the read is strict.
    bool NoteProblem() {
        if (!problems) return false;
        problems->push_back(std::move(error));
        error.clear();
        return true;
    }
};

template <class T>
void AppendInteger(std::string& out, T v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

class Writer {
public:
    explicit Writer(std::string& out) : m_out(out) {}

    template <class F>
    void operator()(const char* name, F& field) {
        if (!m_first) m_out += ',';
        m_first = false;
        AppendString(m_out, name);
        m_out += ':';
        Write(field);
    }

    template <class T>
    void Write(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            m_out += value ? "true" : "false";
        } else if constexpr (kIsInteger<T>) {
            AppendInteger(m_out, value);
        } else if constexpr (std::is_enum_v<T>) {
            AppendInteger(m_out, static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            AppendFloat(m_out, value);
        } else if constexpr (std::is_same_v<T, double>) {
            AppendDouble(m_out, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            AppendString(m_out, value);
        } else if constexpr (IsVector<T>::value) {
            m_out += '[';
            bool first = true;
            for (const auto& e : value) {
                if (!first) m_out += ',';
                first = false;
                Write(static_cast<const typename T::value_type&>(e));
            }
            m_out += ']';
        } else if constexpr (IsStringMap<T>::value) {
            m_out += '{';
            bool first = true;
            for (const auto& [k, e] : value) {
                if (!first) m_out += ',';
                first = false;
                AppendString(m_out, k);
                m_out += ':';
                Write(e);
            }
            m_out += '}';
        } else if constexpr (Structured<T>) {
            m_out += '{';
            bool outerFirst = m_first;
            m_first = true;
            // Fields() is one template for reading and writing; the writer only reads through it.
            VisitFields(*this, const_cast<T&>(value));
            m_first = outerFirst;
            m_out += '}';
        } else {
            static_assert(sizeof(T) == 0, "JsonUtility: unsupported field type");
        }
    }

private:
    std::string& m_out;
    bool m_first = true;
};

class Reader {
public:
    Reader(const Json& object, std::string prefix, ReadContext& ctx)
        : m_object(object), m_prefix(std::move(prefix)), m_ctx(ctx) {}

    template <class F>
    void operator()(const char* name, F& field) {
        if (!m_ctx.error.empty()) return;
        auto it = m_object.find(name);
        if (it == m_object.end()) return;
        std::string where = m_prefix.empty() ? std::string(name) : m_prefix + "." + name;
        if (!m_ctx.problems) {
            Read(*it, field, where, m_ctx);
            return;
        }
        // Read into a copy, so a field that does not read keeps its default whole.
        F value = field;
        if (Read(*it, value, where, m_ctx))
            field = std::move(value);
        else
            m_ctx.NoteProblem();
    }

    template <class T>
    static bool Read(const Json& j, T& out, const std::string& where, ReadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return Mismatch(where, "true or false", j, ctx);
            out = j.get<bool>();
            return true;
        } else if constexpr (kIsInteger<T>) {
            return ReadInteger(j, out, where, ctx);
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (!ReadInteger(j, raw, where, ctx)) return false;
            out = static_cast<T>(raw);
            return true;
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            return ReadFloating(j, out, where, ctx);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return Mismatch(where, "a string", j, ctx);
            out = j.get_ref<const std::string&>();
            return true;
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) return Mismatch(where, "an array", j, ctx);
            T items;
            items.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type item{};
                if (!Read(j[i], item, where + "[" + std::to_string(i) + "]", ctx)) {
                    if (ctx.NoteProblem()) continue;
                    return false;
                }
                items.push_back(std::move(item));
            }
            out = std::move(items);
            return true;
        } else if constexpr (IsStringMap<T>::value) {
            if (!j.is_object()) return Mismatch(where, "an object", j, ctx);
            T items;
            for (auto it = j.begin(); it != j.end(); ++it) {
                typename T::mapped_type item{};
                if (!Read(it.value(), item, where + "." + it.key(), ctx)) return false;
                items[it.key()] = std::move(item);
            }
            out = std::move(items);
            return true;
        } else if constexpr (Structured<T>) {
            if (!j.is_object()) return Mismatch(where, "an object", j, ctx);
            Reader sub(j, where, ctx);
            VisitFields(sub, out);
            if (!ctx.error.empty()) return false;
            if constexpr (AfterRead<T>) out.OnAfterDeserialize();
            return true;
        } else {
            static_assert(sizeof(T) == 0, "JsonUtility: unsupported field type");
        }
    }

private:
    static bool Mismatch(const std::string& where, const char* wanted, const Json& j, ReadContext& ctx) {
        ctx.error = "field '" + where + "': expected " + wanted + ", got " + Describe(j);
        return false;
    }
    static bool OutOfRange(const std::string& where, const Json& j, ReadContext& ctx) {
        ctx.error = "field '" + where + "': " + Describe(j) + " is out of range";
        return false;
    }

    template <class T>
    static bool ReadInteger(const Json& j, T& out, const std::string& where, ReadContext& ctx) {
        using L = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            auto v = j.get<unsigned long long>();
            if (v > static_cast<unsigned long long>(L::max())) return OutOfRange(where, j, ctx);
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_integer()) {
            auto v = j.get<long long>();
            bool fits;
            if constexpr (std::is_signed_v<T>)
                fits = v >= static_cast<long long>(L::min()) && v <= static_cast<long long>(L::max());
            else
                fits =
                    v >= 0 && static_cast<unsigned long long>(v) <= static_cast<unsigned long long>(L::max());
            if (!fits) return OutOfRange(where, j, ctx);
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_float()) {
            // Whole numbers written with a fraction ("3.0") are still whole numbers.
            double d = j.get<double>();
            if (!std::isfinite(d) || std::trunc(d) != d) return Mismatch(where, "a whole number", j, ctx);
            double upper = std::ldexp(1.0, L::digits);
            double lower = std::is_signed_v<T> ? -upper : 0.0;
            if (d < lower || d >= upper) return OutOfRange(where, j, ctx);
            out = static_cast<T>(d);
            return true;
        }
        return Mismatch(where, "a whole number", j, ctx);
    }

    template <class T>
    static bool ReadFloating(const Json& j, T& out, const std::string& where, ReadContext& ctx) {
        if (j.is_number_unsigned()) {
            out = static_cast<T>(j.get<unsigned long long>());
            return true;
        }
        if (j.is_number_integer()) {
            out = static_cast<T>(j.get<long long>());
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            if constexpr (std::is_same_v<T, float>) {
                // From half an ulp above the largest float on, the value would round to infinity.
                if (std::fabs(d) >= std::ldexp(1.0, 128) - std::ldexp(1.0, 103))
                    return OutOfRange(where, j, ctx);
                if (ctx.exact) {
                    if (auto it = ctx.exact->find(d); it != ctx.exact->end()) {
                        out = it->second;
                        return true;
                    }
                }
            }
            out = static_cast<T>(d);
            return true;
        }
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if (s == "NaN") {
                out = std::numeric_limits<T>::quiet_NaN();
                return true;
            }
            if (s == "Infinity" || s == "-Infinity") {
                out = s[0] == '-' ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
                return true;
            }
        }
        return Mismatch(where, "a number", j, ctx);
    }

    const Json& m_object;
    std::string m_prefix;
    ReadContext& m_ctx;
};

}  // namespace detail::json

/// The engine's record serializer. A record describes its fields once:
///   template <class V> void Fields(V& v) { v("HighScore", HighScore); v("unlockedChars", unlockedChars); }
/// Supported field types: bool, integers, float, double, std::string, enums (as integers),
/// std::vector and std::map<std::string, ...> of supported types, nested records and the
/// engine's Vector2/3/4, Quaternion and Color. Output is compact, fields in declaration order.
/// Floats are written in the shortest form that reads back bit-identical; whole values keep
/// a ".0" ("1.0"); NaN and infinities are written as the strings "NaN", "Infinity", "-Infinity".
class JsonUtility {
public:
    /// Deepest nesting of arrays and objects accepted by the readers.
    static constexpr int kMaxDepth = 64;

    /// The record as compact JSON text.
    template <class T>
    static std::string ToJson(const T& record) {
        static_assert(detail::json::Structured<T>, "ToJson takes a record with Fields()");
        std::string out;
        detail::json::Writer(out).Write(record);
        return out;
    }

    /// Reads `text` into `record`: fields missing from the text get the record type's construction
    /// defaults, unknown fields are ignored. On failure `record` is left untouched.
    template <class T>
    static JsonResult FromJson(std::string_view text, T& record) {
        return ReadInto(text, record, T{});
    }

    /// As FromJson, but fields missing from the text keep the values `record` already has.
    template <class T>
    static JsonResult FromJsonOverwrite(std::string_view text, T& record) {
        return ReadInto(text, record, T(record));
    }

    /// As FromJson, but a field that does not read keeps its default and a list entry that does
    /// not read is dropped, each with one reason (naming the field) in `problems`; the rest is read.
    /// Only text that is not a JSON object fails, leaving `record` untouched.
    template <class T>
    static JsonResult FromJsonLenient(std::string_view text, T& record, std::vector<std::string>& problems) {
        return ReadInto(text, record, T{}, &problems);
    }

    /// Reads an already parsed JSON object into `record` (same rules as FromJson; floats go
    /// through the parsed double, so only text read by FromJson is guaranteed bit-exact).
    template <class T>
    static JsonResult FromJsonValue(const nlohmann::ordered_json& value, T& record) {
        T fresh{};
        return ReadValue(value, record, fresh, nullptr, nullptr);
    }

    /// Parses text into a JSON value, never throwing: invalid UTF-8 becomes U+FFFD, nesting
    /// deeper than kMaxDepth and malformed text give a failure naming the place.
    static JsonResult Parse(std::string_view text, nlohmann::ordered_json& out);

    /// `text` with every invalid UTF-8 sequence replaced by U+FFFD.
    static std::string SanitizeUtf8(std::string_view text);

private:
    template <class T>
    static JsonResult ReadInto(std::string_view text, T& record, T start,
                               std::vector<std::string>* problems = nullptr) {
        static_assert(detail::json::Structured<T>, "FromJson takes a record with Fields()");
        nlohmann::ordered_json root;
        detail::json::ExactFloats exact;
        std::string error;
        if (!detail::json::ParseText(text, root, &exact, error)) return JsonResult::Failure(std::move(error));
        return ReadValue(root, record, start, exact.empty() ? nullptr : &exact, problems);
    }

    template <class T>
    static JsonResult ReadValue(const nlohmann::ordered_json& root, T& record, T& start,
                                const detail::json::ExactFloats* exact, std::vector<std::string>* problems) {
        if (!root.is_object())
            return JsonResult::Failure("expected a JSON object at the top, got " +
                                       detail::json::Describe(root));
        detail::json::ReadContext ctx;
        ctx.exact = exact;
        ctx.problems = problems;
        try {
            detail::json::Reader::Read(root, start, std::string(), ctx);
        } catch (const std::exception& e) {
            ctx.error = std::string("unreadable JSON: ") + e.what();
        } catch (...) {
            ctx.error = "unreadable JSON";
        }
        if (!ctx.error.empty()) return JsonResult::Failure(std::move(ctx.error));
        record = std::move(start);
        return JsonResult::Success();
    }
};

}  // namespace host
