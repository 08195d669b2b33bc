/*
 * Turns JSON lines into a sorted list of finger steps and answers what the finger does at a given
 * frame. LoadFile reads the text through ReadInputFile, which bounds its size, and hands it to
 * Parse, which checks each line and keeps one step per frame. At then looks up the step in force,
 * and ToInput turns two neighbouring steps into the host's pointer, button and touch.
 */
#include "frontends/headless/FingerScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace headless {

namespace {
constexpr float kMaxPixels = 100000.f;
}

// Steps gather in a local list that replaces m_steps only at the end, so a bad line leaves the
// earlier script in place.
bool FingerScript::Parse(std::string_view text, std::string& error) {
    std::vector<Step> steps;
    size_t lineNo = 0, start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are skipped but still counted, which ReplayFile::Parse relies on for its
        // line numbers.
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            if (end == text.size()) break;
            continue;
        }
        auto j = nlohmann::json::parse(line, nullptr, false);
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (j.is_discarded() || !j.is_object()) return bad("not a JSON object");
        auto f = j.find("f");
        auto down = j.find("down");
        auto x = j.find("x");
        auto y = j.find("y");
        if (f == j.end() || !f->is_number_integer() || f->get<long long>() < 0 ||
            f->get<long long>() > 100000000)
            return bad("\"f\" must be a frame number from 0");
        if (down == j.end() || !down->is_boolean()) return bad("\"down\" must be true or false");
        Step s;
        s.frame = static_cast<long>(f->get<long long>());
        s.down = down->get<bool>();
        // A lifted finger may omit x and y, which then stay 0; a coordinate that is present is
        // checked either way.
        for (auto [it, out, name] : {std::tuple{x, &s.x, "x"}, std::tuple{y, &s.y, "y"}}) {
            if (it == j.end()) {
                if (s.down) return bad(std::string("\"") + name + "\" is needed while the finger is down");
                continue;
            }
            if (!it->is_number()) return bad(std::string("\"") + name + "\" must be a number");
            double v = it->get<double>();
            if (!std::isfinite(v) || std::fabs(v) > kMaxPixels)
                return bad(std::string("\"") + name + "\" is out of range");
            *out = static_cast<float>(v);
        }
        // At does a binary search, so the list must stay sorted with no frame twice.
        if (!steps.empty() && s.frame < steps.back().frame) return bad("frames must not go backwards");
        if (!steps.empty() && s.frame == steps.back().frame)
            steps.back() = s;  // the last line for a frame wins
        else
            steps.push_back(s);
        if (end == text.size()) break;
    }
    m_steps = std::move(steps);
    return true;
}

bool ReadInputFile(const std::string& path, std::uintmax_t maxBytes, std::string& text, std::string& error) {
    // Asked before opening: opening a pipe would wait for a writer, and a device never ends.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? "'" + path + "' is not a regular file"
                                                  : "cannot open '" + path + "'";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open '" + path + "'";
        return false;
    }
    // Read in pieces up to one byte past the cap, so a file that grows while read is bounded too.
    text.clear();
    char piece[1 << 16];
    // The last piece usually comes up short and fails the stream, yet gcount still reports its
    // bytes; the next read yields 0 and ends the loop.
    while (text.size() <= maxBytes && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        error = "cannot read '" + path + "'";
        return false;
    }
    if (text.size() > maxBytes) {
        error = "'" + path + "' is larger than " + std::to_string(maxBytes >> 20) + " MB";
        return false;
    }
    return true;
}

bool FingerScript::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadInputFile(path, kMaxFileBytes, text, error)) return false;
    if (!Parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

FingerScript::Step FingerScript::At(long frame) const {
    // Finds the first step after the frame; the one before it is in force. With steps at 10 and
    // 20, frame 15 gives step 10, frame 20 gives step 20, and frame 5 gives a lifted finger.
    auto it = std::upper_bound(m_steps.begin(), m_steps.end(), frame,
                               [](long f, const Step& s) { return f < s.frame; });
    if (it == m_steps.begin()) return Step{frame, false, 0.f, 0.f};
    Step s = *(it - 1);
    s.frame = frame;
    return s;
}

// The touch phase comes from comparing the two steps: up then down begins, down twice moves, down
// then up ends, and up twice gives no touch at all. On a screen 720 high, y = 100 becomes 620.
host::InputFrame FingerScript::ToInput(const Step& previous, const Step& s, float height) {
    host::InputFrame in;
    in.pointer = {s.x, height - s.y};
    in.buttonHeld = s.down;
    if (s.down)
        in.touches.push_back(
            {0, in.pointer, previous.down ? host::TouchPhase::Moved : host::TouchPhase::Began});
    else if (previous.down)
        in.touches.push_back({0, in.pointer, host::TouchPhase::Ended});
    return in;
}

}  // namespace headless
