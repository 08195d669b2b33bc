/*
 * Checks and reads JSON fields one at a time, turning each failure into a false result through
 * Fail. The readers share one pattern: Missing settles whether the key is there, the value is
 * checked, and the output is written only once the whole value has passed. Paths are built up with
 * Child and Index so that a message can point at the exact field.
 */
#include "host/render/detail/RenderJson.h"

#include <cmath>

#include "host/object/Log.h"

namespace host {

bool RenderJson::Parse(std::string_view text, Json& out) {
    // The parse_error handler has to come first: it derives from exception, and the general
    // handler would swallow the byte offset.
    try {
        out = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        return Fail("(file)", "not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::exception&) {
        return Fail("(file)", "not valid JSON");
    }
    return true;
}

bool RenderJson::Fail(const std::string& field, const std::string& problem) {
    // Only the first problem is logged; later calls still return false but stay silent.
    if (!m_failed) Log::Error(m_file + ": " + field + ": " + problem);
    m_failed = true;
    return false;
}

// "sprites[2]" and "size" give "sprites[2].size"; at the top level the path is empty and the key
// stands alone, without a leading dot.
std::string RenderJson::Child(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string RenderJson::Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Stops at the first unknown key in file order. The value must already be known to be an object,
// since key() throws on array elements. A newly supported field has to be added to the caller's
// list or it is refused here.
bool RenderJson::OnlyKnown(const Json& obj, const std::string& path,
                           std::initializer_list<std::string_view> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (std::string_view k : known) ok = ok || k == it.key();
        if (!ok) return Fail(Child(path, it.key()), "is not a known field");
    }
    return true;
}

bool RenderJson::RequireObject(const Json& j, const std::string& path) {
    return j.is_object() ? true : Fail(path.empty() ? "(top level)" : path, "must be an object");
}

bool RenderJson::RequireArray(const Json& j, const std::string& path) {
    return j.is_array() ? true : Fail(path.empty() ? "(top level)" : path, "must be a list");
}

// Gives two answers: the return value is false only for an absent required key, while `present`
// tells the caller whether there is a value to read. A key holding null counts as present and then
// fails the type check.
bool RenderJson::Missing(const Json& obj, const std::string& path, const char* key, bool required,
                         bool& present) {
    present = obj.contains(key);
    if (!present && required) return Fail(Child(path, key), "is missing");
    return true;
}

bool RenderJson::String(const Json& obj, const std::string& path, const char* key, std::string& out,
                        bool required) {
    bool present = false;
    if (!Missing(obj, path, key, required, present)) return false;
    if (!present) return true;
    const Json& j = obj.at(key);
    if (!j.is_string()) return Fail(Child(path, key), "must be a text");
    out = j.get<std::string>();
    return true;
}

bool RenderJson::NonEmptyString(const Json& obj, const std::string& path, const char* key, std::string& out,
                                bool required) {
    // Works on a copy, so an empty text in the file leaves the caller's default in place. The
    // emptiness check applies only to a present key; an empty default is accepted when the key is
    // absent.
    std::string s = out;
    if (!String(obj, path, key, s, required)) return false;
    if (obj.contains(key) && s.empty()) return Fail(Child(path, key), "must not be empty");
    out = std::move(s);
    return true;
}

bool RenderJson::Bool(const Json& obj, const std::string& path, const char* key, bool& out) {
    if (!obj.contains(key)) return true;
    const Json& j = obj.at(key);
    if (!j.is_boolean()) return Fail(Child(path, key), "must be true or false");
    out = j.get<bool>();
    return true;
}

namespace {
bool FiniteIn(const nlohmann::ordered_json& j, float min, float max, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Checked as a double before narrowing, so a number too large for the range, such as 1e300, is
    // refused rather than converted.
    if (!std::isfinite(d) || d < min || d > max) return false;
    out = static_cast<float>(d);
    return true;
}

// Formats limits for messages: 0 and 0.5 become "0 .. 0.5". Magnitudes from 1e30 up are shown as
// infinite, so callers can pass a huge limit to mean unbounded.
std::string Range(float min, float max) {
    auto num = [](float v) {
        if (std::fabs(v) >= 1e30f) return std::string(v < 0 ? "-inf" : "inf");
        std::string s = std::to_string(v);
        // "0.500000" becomes "0.5". For 100 the erase stops at the point, leaving "100.", so the
        // zeros before it survive and the next line drops the point.
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return num(min) + " .. " + num(max);
}
}  // namespace

bool RenderJson::Float(const Json& obj, const std::string& path, const char* key, float& out, bool required,
                       float min, float max) {
    bool present = false;
    if (!Missing(obj, path, key, required, present)) return false;
    if (!present) return true;
    float v = 0.f;
    if (!FiniteIn(obj.at(key), min, max, v))
        return Fail(Child(path, key), "must be a number in " + Range(min, max));
    out = v;
    return true;
}

bool RenderJson::Vec2(const Json& obj, const std::string& path, const char* key, Vector2& out, bool required,
                      float min, float max) {
    bool present = false;
    if (!Missing(obj, path, key, required, present)) return false;
    if (!present) return true;
    return Vec2Value(obj.at(key), Child(path, key), out, min, max);
}

bool RenderJson::Vec2Value(const Json& j, const std::string& path, Vector2& out, float min, float max) {
    float x = 0.f, y = 0.f;
    // The size test comes before the element reads, so j[0] and j[1] exist when they are reached.
    if (!j.is_array() || j.size() != 2 || !FiniteIn(j[0], min, max, x) || !FiniteIn(j[1], min, max, y))
        return Fail(path, "must be [x, y] with both in " + Range(min, max));
    out = {x, y};
    return true;
}

bool RenderJson::ParseHexColour(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    float parts[4] = {0, 0, 0, 1};
    // Seven characters give three rounds and leave alpha at 1; nine give a fourth round for alpha.
    // "#FF8000" yields 1, 128/255 (about 0.502) and 0.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = nibble(text[1 + i * 2]), lo = nibble(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

bool RenderJson::Colour(const Json& obj, const std::string& path, const char* key, Color& out,
                        bool required) {
    bool present = false;
    if (!Missing(obj, path, key, required, present)) return false;
    if (!present) return true;
    const Json& j = obj.at(key);
    const std::string problem = "must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] with parts in 0 .. 1";
    if (j.is_string()) {
        Color c;
        if (!ParseHexColour(j.get<std::string>(), c)) return Fail(Child(path, key), problem);
        out = c;
        return true;
    }
    // Parts are collected here first, so a bad third part leaves `out` untouched. Alpha starts at
    // 1 for the three-part form.
    float v[4] = {0, 0, 0, 1};
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return Fail(Child(path, key), problem);
    for (size_t i = 0; i < j.size(); ++i)
        if (!FiniteIn(j[i], 0.f, 1.f, v[i])) return Fail(Child(path, key), problem);
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace host
