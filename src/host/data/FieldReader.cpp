/*
 * Turns JSON values, numbers and ranges into the short texts that problem messages quote; nothing
 * here reads a field or reports a problem.
 */
#include "host/data/FieldReader.h"

#include <cstdio>

namespace host::detail::json {

std::string Describe(const Json& j) {
    if (j.is_object()) return "an object";
    if (j.is_array()) return "an array";
    if (j.is_null()) return "null";
    std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Counted in bytes: a 41-byte dump becomes 37 bytes and three dots.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    const char* kind = j.is_string() ? "string " : j.is_boolean() ? "" : "number ";
    return kind + text;
}

std::string ShortNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string SpanText(float min, float max) {
    auto num = [](float v) {
        if (std::fabs(v) >= 1e30f) return std::string(v < 0 ? "-inf" : "inf");
        std::string s = std::to_string(v);
        // With six decimals from to_string, "0.500000" becomes "0.5" and "2.000000" becomes "2.".
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return num(min) + " .. " + num(max);
}

}  // namespace host::detail::json
