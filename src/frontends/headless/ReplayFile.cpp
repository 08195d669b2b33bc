/*
 * Turns replay text, one JSON object per line, into runs, and writes runs back in the same form.
 * When reading, Parse sorts each line by the key it carries, lets the Read helpers check the
 * fields, and passes the finger lines to FingerScript once the whole text has been seen. When
 * writing, each call builds one object and sends it through Line, which remembers the first
 * failure until Close reports it. The two halves share their key names, so a field added or
 * renamed on one side must change on the other. RunSeed stands apart and derives a run's seed by
 * arithmetic alone.
 */
#include "frontends/headless/ReplayFile.h"

#include <cerrno>
#include <cstring>

#include "frontends/headless/ContentHash.h"
#include "game/RunReport.h"

namespace headless {

namespace {

using Json = nlohmann::json;
constexpr int kParts = static_cast<int>(host::StatePart::Count);

// A number written as 3.0 is refused, since the JSON library stores it as a float. The callers'
// ranges fit the types they read afterwards, so the later get<int>() or get<uint32_t>() cannot
// overflow.
bool WholeIn(const Json& j, double min, double max) {
    if (!j.is_number_integer() && !j.is_number_unsigned()) return false;
    double v = j.get<double>();
    return v >= min && v <= max;
}

bool ReadHash(const Json& j, const char* key, uint64_t& out) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() && ParseHashText(it->get<std::string>(), out);
}

// Header fields; an empty result means the line is good.
std::string ReadHeader(const Json& j, ReplayHeader& h) {
    // Indexing a const object needs the key to exist, so callers test contains() first; the same
    // holds for "check" and "end" below.
    const Json& format = j["replay"];
    if (!WholeIn(format, 0, 1e9)) return "\"replay\" must be the format number";
    h.format = format.get<int>();
    // The other header fields keep their defaults here, and Parse accepts the run.
    if (h.format != ReplayFile::kFormat) return "";  // the rest may mean something else: Playable says so
    auto game = j.find("game");
    if (game == j.end() || !game->is_string()) return "\"game\" must be the game version";
    h.game = game->get<std::string>();
    auto seed = j.find("seed");
    if (seed == j.end() || !WholeIn(*seed, 0, 4294967295.0)) return "\"seed\" must be a whole number from 0";
    h.seed = seed->get<uint32_t>();
    if (!ReadHash(j, "content", h.content)) return "\"content\" must be 16 hex digits";
    auto screen = j.find("screen");
    if (screen == j.end() || !screen->is_array() || screen->size() != 2 ||
        !WholeIn((*screen)[0], 16, 16384) || !WholeIn((*screen)[1], 16, 16384))
        return "\"screen\" must be [width, height] in pixels";
    h.width = (*screen)[0].get<int>();
    h.height = (*screen)[1].get<int>();
    auto seconds = j.find("seconds");
    if (seconds == j.end() || !seconds->is_number() || seconds->get<double>() < 0.1 ||
        seconds->get<double>() > 86400)
        return "\"seconds\" must be a number from 0.1 to 86400";
    h.seconds = seconds->get<double>();
    if (auto bot = j.find("bot"); bot != j.end()) {
        if (!bot->is_number() || bot->get<double>() < 0 || bot->get<double>() > 1)
            return "\"bot\" must be a skill from 0 to 1";
        h.bot = bot->get<double>();
    }
    if (auto fresh = j.find("newPlayer"); fresh != j.end()) {
        if (!fresh->is_boolean()) return "\"newPlayer\" must be true or false";
        h.newPlayer = fresh->get<bool>();
    }
    return "";
}

// The part names come from the same Name() that AddHashFields writes with, and each part is
// required. Renaming or adding a part therefore makes check lines recorded earlier fail here.
std::string ReadCheck(const Json& j, ReplayCheck& c) {
    if (!WholeIn(j["check"], 0, 1e9)) return "\"check\" must be a frame number";
    c.frame = j["check"].get<long>();
    if (!ReadHash(j, "hash", c.hash.whole)) return "\"hash\" must be 16 hex digits";
    for (int i = 0; i < kParts; ++i) {
        const char* name = host::StateHashParts::Name(static_cast<host::StatePart>(i));
        if (!ReadHash(j, name, c.hash.part[i])) return std::string("\"") + name + "\" must be 16 hex digits";
    }
    return "";
}

std::string ReadEnd(const Json& j, ReplayEnd& e) {
    if (!WholeIn(j["end"], 0, 1e9)) return "\"end\" must be the run's frame count";
    e.frames = j["end"].get<long>();
    for (auto [key, out] : {std::pair{"score", &e.score}, std::pair{"perfectLandings", &e.perfectLandings},
                            std::pair{"flights", &e.flights}}) {
        auto it = j.find(key);
        if (it == j.end() || !WholeIn(*it, -1e9, 1e9))
            return std::string("\"") + key + "\" must be a whole number";
        *out = it->get<int>();
    }
    auto dead = j.find("deadBy");
    if (dead == j.end() || !dead->is_string()) return "\"deadBy\" must be a cause";
    e.deadBy = dead->get<std::string>();
    if (!ReadHash(j, "hash", e.hash)) return "\"hash\" must be 16 hex digits";
    return "";
}

}  // namespace

// Everything is collected in locals and moved into `runs` at the very end, so a failed parse
// leaves the earlier runs as they were.
bool ReplayFile::Parse(std::string_view text, std::string& error) {
    std::vector<ReplayRun> parsed;
    // Finger lines of each run, with every other line blanked so that FingerScript's
    // messages name the file's own line numbers.
    std::vector<std::string> fingers;
    size_t lineNo = 0, start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Steps past the newline. When the last line has none, this lands beyond the end of the
        // text and stops the loop.
        start = end + 1;
        ++lineNo;
        // Runs before the blank-line test so that blank lines count too: after this, each run's
        // finger text holds exactly lineNo newlines.
        for (auto& f : fingers) f += '\n';
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        // With exceptions turned off, malformed JSON comes back as a discarded value, which the
        // next test catches.
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return bad("not a JSON object");
        if (j.contains("replay")) {
            ReplayRun run;
            if (std::string why = ReadHeader(j, run.header); !why.empty()) return bad(why);
            parsed.push_back(std::move(run));
            fingers.emplace_back(lineNo, '\n');
            continue;
        }
        if (parsed.empty()) return bad("a replay starts with a header line {\"replay\": ...}");
        ReplayRun& run = parsed.back();
        if (j.contains("f")) {
            // Takes back the newline added for this line above, puts the finger line in its place
            // and ends it again, which keeps the count at lineNo.
            fingers.back().pop_back();
            fingers.back().append(line);
            fingers.back() += '\n';
        } else if (j.contains("check")) {
            ReplayCheck c;
            if (std::string why = ReadCheck(j, c); !why.empty()) return bad(why);
            // Frames must strictly increase, so a repeated frame is refused as well.
            if (!run.checks.empty() && c.frame <= run.checks.back().frame)
                return bad("checks must go forwards");
            run.checks.push_back(c);
        } else if (j.contains("end")) {
            ReplayEnd e;
            if (std::string why = ReadEnd(j, e); !why.empty()) return bad(why);
            // The end is optional: a run without this line parses, and its `end` stays empty.
            run.end = e;
        } else {
            return bad("not a replay line (header, finger, check or end)");
        }
    }
    if (parsed.empty()) {
        error = "no header line {\"replay\": ...}: not a replay";
        return false;
    }
    // Finger lines are first checked here, so a bad check or end line further down is reported
    // before a bad finger line above it.
    for (size_t i = 0; i < parsed.size(); ++i)
        if (!parsed[i].finger.Parse(fingers[i], error)) return false;
    runs = std::move(parsed);
    return true;
}

bool ReplayFile::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadInputFile(path, kMaxBytes, text, error)) return false;
    if (!Parse(text, error)) {
        // ReadInputFile names the file in its own messages; Parse knows just the line number, so
        // the path is added here.
        error = path + ": " + error;
        return false;
    }
    return true;
}

// The format is compared first because a header of another format was not read further, and its
// content hash is still 0.
bool ReplayFile::Playable(const ReplayHeader& header, uint64_t content, std::string& error) {
    if (header.format != kFormat) {
        error = "replay format " + std::to_string(header.format) + " is not the one this game plays (" +
                std::to_string(kFormat) + ")";
        return false;
    }
    if (header.content != content) {
        error = "recorded on other content (content hash " + HashText(header.content) + ", this game's is " +
                HashText(content) + "); regenerate it with tools/regen-replays.sh";
        return false;
    }
    return true;
}

// Closes a file left open without reporting errors; call Close to learn whether the recording is
// complete.
ReplayWriter::~ReplayWriter() {
    if (m_file) std::fclose(m_file);
}

bool ReplayWriter::Open(const std::string& path, std::string& error) {
    m_file = std::fopen(path.c_str(), "w");
    m_path = path;
    if (!m_file) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

void ReplayWriter::Line(const std::string& text) {
    if (!m_file) return;
    // The first error is kept, as later ones are often its consequences. EIO stands in when errno
    // is 0, because a zero m_writeError means success.
    if ((std::fputs(text.c_str(), m_file) < 0 || std::fputc('\n', m_file) == EOF) && m_writeError == 0)
        m_writeError = errno ? errno : EIO;
}

void ReplayWriter::BeginRun(const ReplayHeader& h) {
    nlohmann::ordered_json j;
    j["replay"] = h.format;
    j["game"] = h.game;
    j["seed"] = h.seed;
    j["content"] = HashText(h.content);
    j["screen"] = {h.width, h.height};
    j["seconds"] = h.seconds;
    if (h.bot) j["bot"] = *h.bot;
    if (h.newPlayer) j["newPlayer"] = true;
    Line(j.dump());
    // Makes the first finger of the new run count as a change, since each run's script is read on
    // its own.
    m_hasLast = false;
}

void ReplayWriter::Finger(long frame, const FingerScript::Step& s) {
    // Compares with the last step written, not the last frame. While the finger stays up its
    // position is ignored: up at (10, 10) and then up at (50, 10) writes one line.
    bool changed = !m_hasLast || s.down != m_last.down || (s.down && (s.x != m_last.x || s.y != m_last.y));
    if (!changed) return;
    nlohmann::ordered_json j;
    j["f"] = frame;
    j["down"] = s.down;
    j["x"] = s.x;
    j["y"] = s.y;
    Line(j.dump());
    m_last = s;
    m_hasLast = true;
}

void AddHashFields(nlohmann::ordered_json& j, const host::StateHashParts& hash) {
    j["hash"] = HashText(hash.whole);
    for (int i = 0; i < kParts; ++i)
        j[host::StateHashParts::Name(static_cast<host::StatePart>(i))] = HashText(hash.part[i]);
}

void ReplayWriter::Check(long frame, const host::StateHashParts& hash) {
    nlohmann::ordered_json j;
    j["check"] = frame;
    AddHashFields(j, hash);
    Line(j.dump());
}

void ReplayWriter::End(const ReplayEnd& e) {
    nlohmann::ordered_json j;
    j["end"] = e.frames;
    j["score"] = e.score;
    j["deadBy"] = e.deadBy;
    j["perfectLandings"] = e.perfectLandings;
    j["flights"] = e.flights;
    j["hash"] = HashText(e.hash);
    Line(j.dump());
}

bool ReplayWriter::Close(std::string& error) {
    if (!m_file) return true;
    // Output is buffered, so a full disk may first show up here or in fclose. The stream's error
    // flag has to be read before fclose, which ends the stream's life.
    if (std::fflush(m_file) != 0 && m_writeError == 0) m_writeError = errno;
    if (std::ferror(m_file) && m_writeError == 0) m_writeError = EIO;
    if (std::fclose(m_file) != 0 && m_writeError == 0) m_writeError = errno;
    m_file = nullptr;
    if (m_writeError == 0) return true;
    // A recording cut short is never taken for a good one.
    error = "cannot write '" + m_path + "': " + std::strerror(m_writeError);
    return false;
}

ReplayEnd ReplayEnd::Of(const game::RunReport& report, uint64_t hash) {
    ReplayEnd e;
    e.frames = report.frames();
    e.score = report.score();
    e.deadBy = report.deadBy();
    e.perfectLandings = report.perfectLandings();
    e.flights = report.flights();
    e.hash = hash;
    return e;
}

// The seed fills the upper 32 bits and the run the lower: seed 1, run 2 gives 0x0000000100000002
// before the constant is added. The cast of `run` keeps a negative value from spilling into the
// seed's half.
uint32_t RunSeed(uint32_t processSeed, long run) {
    // SplitMix64 of the pair: neighbouring seeds and runs give unrelated streams.
    uint64_t z =
        (static_cast<uint64_t>(processSeed) << 32 | static_cast<uint32_t>(run)) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The mixing keeps different pairs apart in 64 bits, but the result is the upper half, so two
    // runs can still share a seed by chance.
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace headless
