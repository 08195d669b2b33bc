#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/data/FieldRange.h"
#include "host/object/AnimationCurve.h"
#include "host/object/Log.h"
#include "host/object/Vector.h"

namespace host {

/// What a record may say of one field: `v("name", name, kFieldRequired | kFieldNonEmpty)`.
enum FieldFlags : unsigned {
    /// List files: the field must be there (content records need every field anyway).
    kFieldRequired = 1u,
    /// Authored files: the text, or every text of the list, must not be empty.
    kFieldNonEmpty = 2u,
};

/// What a read expects of the text and what it does with a problem.
enum class ReadMode {
    /// Stored records: a missing field keeps its default, unknown fields are ignored, the first
    /// problem ends the read ("field 'a.b': expected ..., got ...").
    Strict,
    /// Stored records read field by field: a field that does not read keeps its default and a
    /// list entry that does not read is dropped, each noted; the read goes on.
    Lenient,
    /// Content records: every field must be there and no other, numbers within the record's
    /// `kFieldRanges`; each problem is logged with the file and field and the field keeps its
    /// default (a list its whole default); the read goes on.
    Content,
    /// Sprite and animator lists: fields may be left out unless required, unknown fields are
    /// refused, numbers within the record's `kFieldRanges`, enumerations by their `EnumNames`;
    /// the first problem is logged with the file and field and ends the read.
    List,
};

namespace detail::json {

using Json = nlohmann::ordered_json;

struct FieldProbe {
    template <class F>
    void operator()(const char*, F&, unsigned = 0) {}
};

/// A record lists its fields: `template <class V> void Fields(V& v) { v("Name", Name); ... }`.
template <class T>
concept Record = requires(T& t, FieldProbe& p) {
    t.Fields(p);
};
/// A stored record may fix itself up after reading (sorting, derived values).
template <class T>
concept AfterRead = requires(T& t) {
    t.OnAfterDeserialize();
};
template <class T>
concept HasFieldRanges = requires {
    std::span<const FieldRange>(T::kFieldRanges);
};
/// Content enumerations say how many values they have: `constexpr int EnumValueCount(E)`.
template <class E>
concept HasEnumValueCount = requires(E e) {
    EnumValueCount(e);
};
/// List enumerations are spelt by name: `std::span<const std::pair<std::string_view, E>> EnumNames(E)`.
template <class E>
concept HasEnumNames = requires(E e) {
    EnumNames(e);
};

// Stored records keep the engine's small value types as objects of their components.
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
template <class V, class Q>
requires std::is_same_v<Q, Vector4> || std::is_same_v<Q, Quaternion>
void HostFields(V& v, Q& q) {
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
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

/// Types whose numbers a FieldRange can check: numbers, vectors, rectangles and lists of them.
template <class T>
constexpr bool HoldsNumbers() {
    if constexpr (IsVector<T>::value || IsOptional<T>::value) return HoldsNumbers<typename T::value_type>();
    return (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_same_v<T, Vector2> ||
           std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Rect>;
}

/// Floats whose text reads to a different float than its double does (a double rounding on
/// the way through the parser), by the double the parser kept. Almost always empty.
using ExactFloats = std::map<double, float>;

/// A short description of a JSON value for messages ("number 3", "an object").
std::string Describe(const Json& j);
/// `v` as "%g" prints it.
std::string ShortNumber(double v);
/// "min .. max" as the list files' messages give a range.
std::string SpanText(float min, float max);
/// Every number `v` holds, in order (the parts of vectors, the entries of lists).
template <class T>
void Parts(const T& v, std::vector<double>& out) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        out.push_back(static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, Vector2>) {
        out.insert(out.end(), {v.x, v.y});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        out.insert(out.end(), {v.x, v.y, v.z});
    } else if constexpr (std::is_same_v<T, Vector4>) {
        out.insert(out.end(), {v.x, v.y, v.z, v.w});
    } else if constexpr (std::is_same_v<T, Rect>) {
        out.insert(out.end(), {v.x, v.y, v.width, v.height});
    } else if constexpr (IsVector<T>::value) {
        for (const auto& item : v) Parts(item, out);
    }
}

// Collects the names a record declares, to refuse the others.
struct NameList {
    std::vector<std::string_view> names;
    template <class F>
    void operator()(const char* name, F&, unsigned = 0) {
        names.emplace_back(name);
    }
    bool Has(std::string_view n) const {
        for (std::string_view k : names)
            if (k == n) return true;
        return false;
    }
};

}  // namespace detail::json

/// The one JSON field reader: walks a record's `Fields()` and reads each field by its type,
/// with what the mode expects (see ReadMode). Paths in messages name nested fields and list
/// entries ("sprites[2].size"). Bad values never throw.
template <ReadMode M>
class FieldReader {
public:
    using Json = nlohmann::ordered_json;

    /// `file` names the text in logged messages (content and list modes).
    explicit FieldReader(std::string file = "") : m_file(std::move(file)) {}

    /// Lenient mode notes its problems here.
    void NoteProblemsIn(std::vector<std::string>& notes) { m_notes = &notes; }
    /// Stored modes read these floats exactly as their text gave them.
    void KeepExactFloats(const detail::json::ExactFloats* exact) { m_exact = exact; }

    /// Reads `j` into `value` (a record, or any supported field type) at `path` ("" the top).
    /// False when the value itself did not read (a record with some bad fields still reads in
    /// the modes that go on); what went wrong has been reported.
    template <class T>
    bool Read(const Json& j, T& value, const std::string& path = "") {
        return Value(j, value, path, nullptr, 0);
    }

    /// Reports a problem found at `path`, in this mode's words; returns false so callers can
    /// `return reader.Problem(...)`. The stopping modes keep only the first.
    bool Problem(const std::string& path, const std::string& problem) {
        if (stopped()) return false;
        ++m_problems;
        if constexpr (M == ReadMode::Strict)
            m_error = "field '" + path + "': " + problem;
        else if constexpr (M == ReadMode::Lenient) {
            if (m_notes) m_notes->push_back("field '" + path + "': " + problem);
        } else if constexpr (M == ReadMode::Content)
            Log::Error(m_file + ": field '" + path + "' " + problem + "; using the default");
        else
            Log::Error(m_file + ": " + path + ": " + problem);
        return false;
    }

    int problems() const { return m_problems; }
    /// The stopping modes met a problem and read no further.
    bool stopped() const { return kStops && m_problems > 0; }
    /// Strict mode: the first problem, "" when none.
    const std::string& error() const { return m_error; }
    const std::string& file() const { return m_file; }

    static std::string Child(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string Index(const std::string& path, size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

private:
    static constexpr bool kStored = M == ReadMode::Strict || M == ReadMode::Lenient;
    static constexpr bool kStops = M == ReadMode::Strict || M == ReadMode::List;
    // Internal flag: the value is an entry of a list.
    static constexpr unsigned kEntry = 0x100u;

    template <class R>
    struct Visit {
        FieldReader& reader;
        const Json& object;
        const std::string& prefix;
        template <class F>
        void operator()(const char* name, F& field, unsigned flags = 0) {
            reader.template Field<R>(object, prefix, name, field, flags);
        }
    };

    template <class R, class F>
    void Field(const Json& object, const std::string& prefix, const char* name, F& field, unsigned flags) {
        if (stopped()) return;
        auto it = object.find(name);
        std::string path = Child(prefix, name);
        if (it == object.end()) {
            if (M == ReadMode::Content || (M == ReadMode::List && (flags & kFieldRequired)))
                Problem(path, "is missing");
            return;
        }
        const FieldRange* range = nullptr;
        if constexpr (detail::json::HasFieldRanges<R> && detail::json::HoldsNumbers<F>())
            range = FindFieldRange(R::kFieldRanges, name);
        if constexpr (M == ReadMode::Strict) {
            Value(*it, field, path, range, flags);
            return;
        }
        // Read into a copy, so a field that does not read keeps its default whole.
        F value = field;
        if (!Value(*it, value, path, range, flags)) return;
        if constexpr ((M == ReadMode::Content || (M == ReadMode::List && !RangedWhileRead<F>())) &&
                      detail::json::HoldsNumbers<F>()) {
            std::string why;
            if (range && !InRange(value, *range, why)) {
                Problem(path, why);
                return;
            }
        }
        field = std::move(value);
    }

    // List files check the range of floats and points as they read them, in their own words.
    template <class F>
    static constexpr bool RangedWhileRead() {
        using namespace detail::json;
        if constexpr (IsVector<F>::value || IsOptional<F>::value)
            return RangedWhileRead<typename F::value_type>();
        return std::is_floating_point_v<F> || std::is_same_v<F, Vector2>;
    }

    // `path` with the top of the text named.
    static std::string Where(const std::string& path) { return path.empty() ? "(top level)" : path; }

    // A value of the wrong kind: stored modes say what was wanted and what came, the authored
    // ones what the field must be.
    bool Wrong(const std::string& path, const char* wanted, const Json& j, const std::string& mustBe) {
        if constexpr (kStored)
            return Problem(path, std::string("expected ") + wanted + ", got " + detail::json::Describe(j));
        else
            return Problem(path, mustBe);
    }

    template <class T>
    bool Value(const Json& j, T& out, const std::string& path, const FieldRange* range, unsigned flags) {
        using namespace detail::json;
        if (stopped()) return false;
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return Wrong(path, "true or false", j, "must be true or false");
            out = j.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            return Enumeration(j, out, path);
        } else if constexpr (kIsInteger<T>) {
            if constexpr (kStored) return StoredInteger(j, out, path);
            if (!j.is_number_integer()) return Problem(path, "must be a whole number");
            long long v = j.get<long long>();
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                return Problem(path, "is out of range");
            out = static_cast<T>(v);
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            if constexpr (kStored) return StoredFloating(j, out, path);
            float f = 0.f;
            if constexpr (M == ReadMode::List) {
                auto [min, max] = Limits(range);
                if (!FiniteIn(j, min, max, f))
                    return Problem(path, "must be a number in " + detail::json::SpanText(min, max));
            } else if (!Num(j, f)) {
                return Problem(path, "must be a number");
            }
            out = static_cast<T>(f);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if constexpr (!kStored) {
                const bool nonEmpty = flags & kFieldNonEmpty;
                if (nonEmpty && (flags & kEntry) &&
                    !(j.is_string() && !j.get_ref<const std::string&>().empty()))
                    return Problem(path, "must be a non-empty text");
                if (j.is_string() && nonEmpty && j.get_ref<const std::string&>().empty())
                    return Problem(path, "must not be empty");
            }
            if (!j.is_string()) return Wrong(path, "a string", j, "must be a text");
            out = j.get_ref<const std::string&>();
            return true;
        } else if constexpr (IsOptional<T>::value) {
            typename T::value_type v{};
            if (!Value(j, v, path, range, flags)) return false;
            out = std::move(v);
            return true;
        } else if constexpr (IsVector<T>::value) {
            return List(j, out, path, range, flags);
        } else if constexpr (IsStringMap<T>::value) {
            if (!j.is_object()) return Wrong(path, "an object", j, "must be an object");
            T items;
            for (auto it = j.begin(); it != j.end(); ++it) {
                typename T::mapped_type item{};
                if (!Value(it.value(), item, path + "." + it.key(), nullptr, 0)) return false;
                items[it.key()] = std::move(item);
            }
            out = std::move(items);
            return true;
        } else if constexpr (!kStored && (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                                          std::is_same_v<T, Vector4> || std::is_same_v<T, Rect> ||
                                          std::is_same_v<T, Color>)) {
            return Authored(j, out, path, range);
        } else if constexpr (M == ReadMode::Content && std::is_same_v<T, AnimationCurve>) {
            // Evaluation walks the keys in order: out-of-order keys would bend the curve silently.
            T curve;
            int before = m_problems;
            Object(j, curve, path);
            if (m_problems != before) return false;
            const auto& keys = curve.keys();
            for (size_t i = 1; i < keys.size(); ++i)
                if (!(keys[i - 1].time < keys[i].time))
                    return Problem(path + ".keys[" + std::to_string(i) + "].time",
                                   "must be later than the key before it (keys in time order)");
            out = std::move(curve);
            return true;
        } else if constexpr (Record<T> || (kStored && HostStruct<T>)) {
            return Object(j, out, path);
        } else {
            static_assert(sizeof(T) == 0, "FieldReader: unsupported field type");
        }
    }

    template <class T>
    bool Object(const Json& j, T& out, const std::string& path) {
        using namespace detail::json;
        if (!j.is_object()) {
            if constexpr (kStored)
                return Wrong(path, "an object", j, "");
            else
                return Problem(Where(path), M == ReadMode::List ? "must be an object" : "expected an object");
        }
        NameList known;
        if constexpr (!kStored) VisitFields(known, out);
        if constexpr (M == ReadMode::List)
            for (auto it = j.begin(); it != j.end(); ++it)
                if (!known.Has(it.key())) return Problem(Child(path, it.key()), "is not a known field");
        Visit<T> visit{*this, j, path};
        VisitFields(visit, out);
        if constexpr (M == ReadMode::Content)
            for (auto it = j.begin(); it != j.end(); ++it)
                if (!known.Has(it.key())) Problem(Child(path, it.key()), "is not a known field");
        if (stopped()) return false;
        if constexpr (kStored && AfterRead<T>) out.OnAfterDeserialize();
        return true;
    }

    template <class T>
    bool List(const Json& j, T& out, const std::string& path, const FieldRange* range, unsigned flags) {
        if (!j.is_array()) return Wrong(path, "an array", j, "must be a list");
        T items;
        items.reserve(j.size());
        const int before = m_problems;
        const FieldRange* entryRange = M == ReadMode::List ? range : nullptr;
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            if (!Value(j[i], item, Index(path, i), entryRange, flags | kEntry)) {
                if (stopped()) return false;
                if (M == ReadMode::Lenient) continue;  // dropped, noted
            }
            items.push_back(std::move(item));
        }
        // Content keeps a list whole or not at all.
        if (M == ReadMode::Content && m_problems != before) return false;
        out = std::move(items);
        return true;
    }

    template <class T>
    bool Enumeration(const Json& j, T& out, const std::string& path) {
        using namespace detail::json;
        if constexpr (kStored) {
            std::underlying_type_t<T> raw{};
            if (!StoredInteger(j, raw, path)) return false;
            out = static_cast<T>(raw);
            return true;
        } else if constexpr (M == ReadMode::List) {
            static_assert(HasEnumNames<T>, "declare EnumNames for enumerations read from lists");
            if (!j.is_string()) return Problem(path, "must be a text");
            const auto& s = j.get_ref<const std::string&>();
            std::string list;
            for (const auto& [name, value] : EnumNames(T{})) {
                if (name == s) {
                    out = value;
                    return true;
                }
                list += (list.empty() ? "" : ", ") + std::string(name);
            }
            return Problem(path, "'" + s + "' is not one of: " + list);
        } else {
            static_assert(HasEnumValueCount<T>, "declare EnumValueCount for enumerations read from content");
            if (!j.is_number_integer()) return Problem(path, "must be a whole number (an enumeration value)");
            long long v = j.get<long long>();
            const long long count = EnumValueCount(T{});
            if (v < 0 || v >= count)
                return Problem(path, "must be one of the enumeration's values 0 to " +
                                         std::to_string(count - 1) + ", got " + std::to_string(v));
            out = static_cast<T>(v);
            return true;
        }
    }

    // The authored spellings of the engine's value types: [x, y] lists (or {"x", "y"} objects
    // in content); colours as [r, g, b(, a)], and in lists also "#RRGGBB(AA)".
    template <class T>
    bool Authored(const Json& j, T& out, const std::string& path, const FieldRange* range) {
        if constexpr (M == ReadMode::List && std::is_same_v<T, Vector2>) {
            auto [min, max] = Limits(range);
            float x = 0.f, y = 0.f;
            if (!j.is_array() || j.size() != 2 || !FiniteIn(j[0], min, max, x) ||
                !FiniteIn(j[1], min, max, y))
                return Problem(path, "must be [x, y] with both in " + detail::json::SpanText(min, max));
            out = {x, y};
            return true;
        } else if constexpr (M == ReadMode::List && std::is_same_v<T, Color>) {
            const std::string problem =
                "must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] with parts in 0 .. 1";
            if (j.is_string()) {
                Color c;
                if (!Color::FromHex(j.get_ref<const std::string&>(), c)) return Problem(path, problem);
                out = c;
                return true;
            }
            float v[4] = {0, 0, 0, 1};
            if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return Problem(path, problem);
            for (size_t i = 0; i < j.size(); ++i)
                if (!FiniteIn(j[i], 0.f, 1.f, v[i])) return Problem(path, problem);
            out = {v[0], v[1], v[2], v[3]};
            return true;
        } else if constexpr (std::is_same_v<T, Vector2>) {
            float v[2];
            if (!Floats(j, v, 2, "xy")) return Problem(path, "must be [x, y]");
            out = {v[0], v[1]};
            return true;
        } else if constexpr (std::is_same_v<T, Vector3>) {
            float v[3];
            if (!Floats(j, v, 3, "xyz")) return Problem(path, "must be [x, y, z]");
            out = {v[0], v[1], v[2]};
            return true;
        } else if constexpr (std::is_same_v<T, Vector4>) {
            float v[4];
            if (!Floats(j, v, 4, "xyzw")) return Problem(path, "must be [x, y, z, w]");
            out = {v[0], v[1], v[2], v[3]};
            return true;
        } else if constexpr (std::is_same_v<T, Rect>) {
            float v[4];
            if (!Floats(j, v, 4, "xywh")) return Problem(path, "must be [x, y, width, height]");
            if (v[2] < 0.f || v[3] < 0.f) return Problem(path, "must not have a negative size");
            out = {v[0], v[1], v[2], v[3]};
            return true;
        } else {
            float v[4] = {0, 0, 0, 1};
            bool ok = (j.is_array() && j.size() == 3) ? Floats(j, v, 3, "rgb") : Floats(j, v, 4, "rgba");
            if (!ok) return Problem(path, "must be [r, g, b] or [r, g, b, a]");
            for (float part : v)
                if (part < 0.f || part > 1.f) return Problem(path, "must have every part from 0 to 1");
            out = {v[0], v[1], v[2], v[3]};
            return true;
        }
    }

    template <class T>
    static bool InRange(const T& v, const FieldRange& r, std::string& why) {
        using namespace detail::json;
        if constexpr (IsVector<T>::value) {
            if (r.count != 0 && v.size() != r.count) {
                why = "must have " + std::to_string(r.count) + " entries, got " + std::to_string(v.size());
                return false;
            }
        }
        std::vector<double> parts;
        Parts(v, parts);
        for (double d : parts) {
            if (d >= r.min && d <= r.max) continue;
            why = std::string(parts.size() == 1 && !IsVector<T>::value ? "must be" : "must have every part") +
                  " from " + ShortNumber(r.min) + " to " + ShortNumber(r.max) + ", got " + ShortNumber(d);
            return false;
        }
        return true;
    }

    // A list file's range is kept in floats, as its numbers are.
    static std::pair<float, float> Limits(const FieldRange* range) {
        if (!range) return {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
        return {static_cast<float>(range->min), static_cast<float>(range->max)};
    }
    static bool FiniteIn(const Json& j, float min, float max, float& out) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        if (!std::isfinite(d) || d < min || d > max) return false;
        out = static_cast<float>(d);
        return true;
    }
    static bool Num(const Json& j, float& out) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(d);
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

    bool OutOfRange(const std::string& path, const Json& j) {
        return Problem(path, detail::json::Describe(j) + " is out of range");
    }

    template <class T>
    bool StoredInteger(const Json& j, T& out, const std::string& path) {
        using L = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            auto v = j.get<unsigned long long>();
            if (v > static_cast<unsigned long long>(L::max())) return OutOfRange(path, j);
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
            if (!fits) return OutOfRange(path, j);
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_float()) {
            // Whole numbers written with a fraction ("3.0") are still whole numbers.
            double d = j.get<double>();
            if (!std::isfinite(d) || std::trunc(d) != d) return Wrong(path, "a whole number", j, "");
            double upper = std::ldexp(1.0, L::digits);
            double lower = std::is_signed_v<T> ? -upper : 0.0;
            if (d < lower || d >= upper) return OutOfRange(path, j);
            out = static_cast<T>(d);
            return true;
        }
        return Wrong(path, "a whole number", j, "");
    }

    template <class T>
    bool StoredFloating(const Json& j, T& out, const std::string& path) {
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
                if (std::fabs(d) >= std::ldexp(1.0, 128) - std::ldexp(1.0, 103)) return OutOfRange(path, j);
                if (m_exact) {
                    if (auto it = m_exact->find(d); it != m_exact->end()) {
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
        return Wrong(path, "a number", j, "");
    }

    std::string m_file;
    std::string m_error;
    std::vector<std::string>* m_notes = nullptr;
    const detail::json::ExactFloats* m_exact = nullptr;
    int m_problems = 0;
};

}  // namespace host
