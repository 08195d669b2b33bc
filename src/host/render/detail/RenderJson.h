#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/object/Vector.h"

namespace host {

/// Field reader shared by the sprite and animator loaders. Every problem becomes one log
/// error naming the file and the field path ("Items.json: sprites[2].size: ..."); the
/// first problem stops the load, so the caller only checks the bool results.
class RenderJson {
public:
    using Json = nlohmann::ordered_json;

    explicit RenderJson(std::string file) : m_file(std::move(file)) {}

    /// Parses the whole text; a syntax error is logged with its byte offset.
    bool Parse(std::string_view text, Json& out);
    /// Logs "file: field: problem" and returns false, so callers can `return Fail(...)`.
    bool Fail(const std::string& field, const std::string& problem);
    bool failed() const { return m_failed; }
    const std::string& file() const { return m_file; }

    static std::string Child(const std::string& path, std::string_view key);
    static std::string Index(const std::string& path, size_t i);

    /// The object must hold no keys other than `known` (catches misspelt fields).
    bool OnlyKnown(const Json& obj, const std::string& path, std::initializer_list<std::string_view> known);
    bool RequireObject(const Json& j, const std::string& path);
    bool RequireArray(const Json& j, const std::string& path);

    // Each reader leaves `out` unchanged when the key is absent and not required.
    bool String(const Json& obj, const std::string& path, const char* key, std::string& out, bool required);
    bool NonEmptyString(const Json& obj, const std::string& path, const char* key, std::string& out,
                        bool required);
    bool Bool(const Json& obj, const std::string& path, const char* key, bool& out);
    /// A finite number within [min, max].
    bool Float(const Json& obj, const std::string& path, const char* key, float& out, bool required,
               float min, float max);
    /// [x, y] with both parts within [min, max].
    bool Vec2(const Json& obj, const std::string& path, const char* key, Vector2& out, bool required,
              float min, float max);
    /// The value itself must be [x, y] with both parts within [min, max].
    bool Vec2Value(const Json& j, const std::string& path, Vector2& out, float min, float max);
    /// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with parts in 0..1.
    bool Colour(const Json& obj, const std::string& path, const char* key, Color& out, bool required);
    /// One of the given names (compared exactly); `out` receives the paired value.
    template <class E>
    bool Enum(const Json& obj, const std::string& path, const char* key, E& out, bool required,
              const std::vector<std::pair<std::string_view, E>>& names) {
        std::string s;
        if (!String(obj, path, key, s, required)) return false;
        if (!obj.contains(key)) return true;
        for (const auto& [n, v] : names)
            if (n == s) {
                out = v;
                return true;
            }
        std::string list;
        for (const auto& [n, v] : names) list += (list.empty() ? "" : ", ") + std::string(n);
        return Fail(Child(path, key), "'" + s + "' is not one of: " + list);
    }

    /// Parses "#RRGGBB" / "#RRGGBBAA"; false when malformed.
    static bool ParseHexColour(std::string_view text, Color& out);

private:
    bool Missing(const Json& obj, const std::string& path, const char* key, bool required, bool& present);

    std::string m_file;
    bool m_failed = false;
};

}  // namespace host
