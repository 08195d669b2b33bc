/*
 * Reads JSON text into a document and writes strings and numbers as JSON. Reading goes through
 * plain scans first, for blank text and bracket depth, then repairs the UTF-8, and only then runs
 * the library's parser, whose exceptions become error texts. One sequence check serves both
 * directions, so broken bytes turn into U+FFFD on reading and on writing alike. Non-finite numbers
 * are written as quoted words, the same ones the field reader's stored modes accept.
 */
#include "host/data/JsonUtility.h"

#include <algorithm>

namespace host {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at text[i], or 0 when it is not one. `consumed` is the
// length of the longest prefix that could still have started a valid sequence (at least 1),
// so each broken sequence becomes one replacement character.
size_t ValidSequence(std::string_view text, size_t i, size_t& consumed) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons below.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    consumed = 1;
    if (b0 < 0x80) return 1;
    size_t need;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 could only begin overlong forms, so they are refused with stray continuation bytes
    // and everything above F4.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 3;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 4;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    for (size_t k = 1; k < need; ++k) {
        if (i + k >= text.size()) return 0;
        unsigned char b = byte(i + k);
        unsigned char l = k == 1 ? lo : 0x80;
        unsigned char h = k == 1 ? hi : 0xBF;
        if (b < l || b > h) return 0;
        // For E2 82 41 this reaches 2 before 41 fails, so the caller replaces two bytes and
        // resumes at 41.
        consumed = k + 1;
    }
    return need;
}

// Counts open brackets without parsing, skipping those inside strings: [{"a":"]"}] gives 2. Kinds
// of bracket are not matched against each other; that is left to the parser.
size_t MaxDepth(std::string_view text) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// The callers deal with NaN and infinity first, as those would get ".0" too. "3" becomes "3.0",
// while "1e+20" stays as it is.
void AppendWhole(std::string& out, const char* begin, const char* end) {
    std::string_view s(begin, static_cast<size_t>(end - begin));
    out += s;
    // Keep whole values visibly floating ("1.0"), as readers of these files expect.
    if (s.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

}  // namespace

namespace detail::json {

void AppendString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Declared outside the loop because `s` may end up viewing it until the last character is
    // written.
    std::string clean;
    size_t consumed = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80 && ValidSequence(s, i, consumed) == 0) {
            clean = JsonUtility::SanitizeUtf8(s);
            s = clean;
            break;
        }
    out += '"';
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void AppendFloat(std::string& out, float f) {
    if (std::isnan(f)) {
        out += "\"NaN\"";
    } else if (std::isinf(f)) {
        out += f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        char buf[32];
        // Gives the shortest text that reads back to the same float: 0.1f is "0.1", where going
        // through double would show its extra digits.
        auto r = std::to_chars(buf, buf + sizeof buf, f);
        AppendWhole(out, buf, r.ptr);
    }
}

void AppendDouble(std::string& out, double d) {
    if (std::isnan(d)) {
        out += "\"NaN\"";
    } else if (std::isinf(d)) {
        out += d > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        char buf[40];
        auto r = std::to_chars(buf, buf + sizeof buf, d);
        AppendWhole(out, buf, r.ptr);
    }
}

namespace {

// Builds the document as usual and notes the few floats that a trip through double would change.
class ExactFloatSax : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    ExactFloatSax(Json& root, ExactFloats* exact) : json_sax_dom_parser(root, true), m_exact(exact) {}

    // Hides the base method rather than overriding it; it is reached because sax_parse is a
    // template on the handler's own type.
    bool number_float(number_float_t val, const string_t& text) {
        if (m_exact) {
            float f = 0.f;
            auto r = std::from_chars(text.data(), text.data() + text.size(), f);
            // A text just above the midpoint of two floats can round to exactly that midpoint as a
            // double, and then to the lower float instead of the upper. The double is the key
            // because it is all the document keeps of the number.
            if (r.ec == std::errc() && static_cast<float>(val) != f) (*m_exact)[val] = f;
        }
        return json_sax_dom_parser::number_float(val, text);
    }

private:
    ExactFloats* m_exact;
};

}  // namespace

// `out` changes only on success and `error` only on failure. Entries already noted in `exact` stay
// there even when the parse fails later.
bool ParseText(std::string_view text, Json& out, ExactFloats* exact, std::string& error) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        error = "empty JSON text";
        return false;
    }
    if (size_t depth = MaxDepth(text); depth > static_cast<size_t>(JsonUtility::kMaxDepth)) {
        error = "JSON nested " + std::to_string(depth) + " levels deep (at most " +
                std::to_string(JsonUtility::kMaxDepth) + ")";
        return false;
    }
    // The parser refuses ill-formed UTF-8, so it is repaired first. Only bytes from 0x80 up are
    // replaced, so the depth measured on the raw text still holds.
    std::string clean = JsonUtility::SanitizeUtf8(text);
    try {
        Json root;
        ExactFloatSax sax(root, exact);
        if (!Json::sax_parse(clean, &sax)) {
            error = "malformed JSON";
            return false;
        }
        out = std::move(root);
        return true;
    } catch (const Json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        std::string what = e.what();
        if (size_t close = what.find("] ");
            what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        error = "malformed JSON: " + what;
    } catch (const std::exception& e) {
        error = std::string("malformed JSON: ") + e.what();
    } catch (...) {
        error = "malformed JSON";
    }
    return false;
}

}  // namespace detail::json

// `consumed` is at least 1, so the loop moves on even over broken bytes. The result can outgrow
// the reserve: one bad byte becomes three.
std::string JsonUtility::SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t consumed = 0;
        size_t n = ValidSequence(text, i, consumed);
        if (n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            out += kReplacement;
            i += consumed;
        }
    }
    return out;
}

// Passes no table, so floats changed by the trip through double go unnoted here; callers that need
// them use ParseText.
JsonResult JsonUtility::Parse(std::string_view text, nlohmann::ordered_json& out) {
    std::string error;
    if (!detail::json::ParseText(text, out, nullptr, error)) return JsonResult::Failure(std::move(error));
    return JsonResult::Success();
}

}  // namespace host
