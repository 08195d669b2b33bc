/*
 * Splits marked-up text into runs of uniform style. Parse scans once, gathering characters in a
 * pending string and flushing it as a run whenever a valid tag changes the style. Colours and
 * sizes sit on stacks so that a closing tag restores the outer value, while bold and italic are
 * nesting counters. Anything that is not a valid tag stays in the text as written.
 */
#include "host/ui/RichText.h"

#include <charconv>

#include "host/object/Vector.h"

namespace host {

// Names match exactly, in lower case. An unknown name returns false and leaves out untouched.
bool RichText::ParseColour(std::string_view v, Color& out) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') return Color::FromHex(v, out);
    struct Named {
        std::string_view name;
        Color c;
    };
    static const Named names[] = {
        {"white", {1, 1, 1, 1}},    {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}}, {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},   {"orange", {1, 0.647f, 0, 1}},   {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& n : names)
        if (n.name == v) {
            out = n.c;
            return true;
        }
    return false;
}

namespace {
// The whole value must be an integer from 1 to 1000, optionally quoted, so "12px" and "1.5" are
// refused. Overflow is reported through ec.
bool ParseSize(std::string_view v, float& out) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    int n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || p != v.data() + v.size() || n <= 0 || n > 1000) return false;
    out = static_cast<float>(n);
    return true;
}
}  // namespace

std::vector<RichText::Run> RichText::Parse(std::string_view text, Color baseColor, float baseSize) {
    std::vector<Run> runs;
    std::vector<Color> colours;
    std::vector<float> sizes;
    struct {
        // Counters rather than flags, so in "<b><b>x</b>y</b>" the y is still bold.
        int bold = 0, italic = 0;
    } style;
    std::string pending;

    auto current = [&]() {
        return Run{"", colours.empty() ? baseColor : colours.back(), sizes.empty() ? baseSize : sizes.back(),
                   style.bold > 0, style.italic > 0};
    };
    auto flush = [&]() {
        if (pending.empty()) return;
        Run r = current();
        r.text = std::move(pending);
        // A moved-from string has unspecified content, so it is cleared before reuse.
        pending.clear();
        // Joins text whose style did not really change: "a<b></b>b" ends as the single run "ab".
        if (!runs.empty()) {
            Run& last = runs.back();
            if (last.color == r.color && last.size == r.size && last.bold == r.bold &&
                last.italic == r.italic) {
                last.text += r.text;
                return;
            }
        }
        runs.push_back(std::move(r));
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            pending += text[i++];
            continue;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool ok = true;
        auto apply = [&](auto&& change) {
            // The flush must precede the change, because the pending text belongs to the style
            // before the tag.
            flush();
            change();
        };
        if (tag == "b") {
            apply([&] { ++style.bold; });
        } else if (tag == "/b" && style.bold > 0) {
            // A closing tag with nothing open fails its condition, reaches the final else and is
            // kept as text.
            apply([&] { --style.bold; });
        } else if (tag == "i") {
            apply([&] { ++style.italic; });
        } else if (tag == "/i" && style.italic > 0) {
            apply([&] { --style.italic; });
        } else if (tag.substr(0, 6) == "color=") {
            Color c;
            // A bad value clears ok and pushes nothing, so the tag is shown literally.
            if ((ok = ParseColour(tag.substr(6), c))) apply([&] { colours.push_back(c); });
        } else if (tag == "/color" && !colours.empty()) {
            apply([&] { colours.pop_back(); });
        } else if (tag.substr(0, 5) == "size=") {
            float s = 0.f;
            if ((ok = ParseSize(tag.substr(5), s))) apply([&] { sizes.push_back(s); });
        } else if (tag == "/size" && !sizes.empty()) {
            apply([&] { sizes.pop_back(); });
        } else {
            ok = false;
        }
        if (!ok) {
            // Emits just the '<' and rescans from the next character, so a tag inside the failed
            // one still works: "<<b>x" gives a plain "<" and a bold "x".
            pending += text[i++];
            continue;
        }
        i = close + 1;
    }
    // Emits the text after the last tag; a style left open simply runs to the end.
    flush();
    return runs;
}

// Goes through Parse so that it drops exactly the tags Parse accepts; the base colour and size do
// not affect the result.
std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const Run& r : Parse(text, Color::white(), 1.f)) out += r.text;
    return out;
}

}  // namespace host
