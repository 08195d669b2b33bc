#pragma once

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/data/FieldReader.h"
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

// Compact text helpers (JsonUtility.cpp).
void AppendString(std::string& out, std::string_view s);
void AppendFloat(std::string& out, float f);
void AppendDouble(std::string& out, double d);
/// Parses with the depth and UTF-8 rules of JsonUtility::Parse; fills `exact` when given.
bool ParseText(std::string_view text, Json& out, ExactFloats* exact, std::string& error);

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
    void operator()(const char* name, F& field, unsigned = 0) {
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

}  // namespace detail::json

/// The engine's record serializer; it reads through FieldReader's stored modes. A record
/// describes its fields once:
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

    /// The same text into `out`, replacing what it held and reusing its storage.
    template <class T>
    static void ToJson(const T& record, std::string& out) {
        out.clear();
        AppendJson(record, out);
    }

    /// The same text added at the end of `out`.
    template <class T>
    static void AppendJson(const T& record, std::string& out) {
        static_assert(detail::json::Structured<T>, "ToJson takes a record with Fields()");
        detail::json::Writer(out).Write(record);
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
        std::string error;
        try {
            if (problems) {
                FieldReader<ReadMode::Lenient> reader;
                reader.NoteProblemsIn(*problems);
                reader.KeepExactFloats(exact);
                reader.Read(root, start);
            } else {
                FieldReader<ReadMode::Strict> reader;
                reader.KeepExactFloats(exact);
                reader.Read(root, start);
                error = reader.error();
            }
        } catch (const std::exception& e) {
            error = std::string("unreadable JSON: ") + e.what();
        } catch (...) {
            error = "unreadable JSON";
        }
        if (!error.empty()) return JsonResult::Failure(std::move(error));
        record = std::move(start);
        return JsonResult::Success();
    }
};

}  // namespace host
