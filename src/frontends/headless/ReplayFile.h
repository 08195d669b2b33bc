#pragma once

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/FingerScript.h"
#include "host/object/StateHasher.h"

namespace game {
class RunReport;
}

namespace headless {

/// What a run was played on: one header line per run in a replay file.
struct ReplayHeader {
    int format = 0;
    std::string game;      // the game version that recorded it
    uint32_t seed = 0;     // the run's own random seed
    uint64_t content = 0;  // HashContent of the content it was recorded on
    int width = 1280;      // screen pixels
    int height = 720;
    double seconds = 30.0;      // the run goes home after this long
    std::optional<double> bot;  // the skill of the bot that played it, if one did
    bool newPlayer = false;     // played from an empty save (the guided first run), not a played one
};

/// The state expected at one frame of the run.
struct ReplayCheck {
    long frame = 0;
    host::StateHashParts hash;
};

/// How the run ended.
struct ReplayEnd {
    long frames = 0;
    int score = 0;
    std::string deadBy;
    int perfectLandings = 0;
    int flights = 0;
    uint64_t hash = 0;

    /// The end of a run as its report has it, with the state hash it ended on.
    static ReplayEnd Of(const game::RunReport& report, uint64_t hash);
};

struct ReplayRun {
    ReplayHeader header;
    FingerScript finger;
    std::vector<ReplayCheck> checks;
    std::optional<ReplayEnd> end;
};

/// A replay: JSON lines, each run a header line {"replay": format, "game", "seed",
/// "content", "screen": [w, h], "seconds"[, "bot"]} followed by its finger lines (as
/// FingerScript reads them, frames counted from the run's start), the expected state
/// {"check": frame, "hash", and one hash per part} and the run's end {"end": frames,
/// "score", "deadBy", "perfectLandings", "flights", "hash"}.
class ReplayFile {
public:
    static constexpr int kFormat = 1;
    /// Files larger than this are refused unread.
    static constexpr uintmax_t kMaxBytes = 64u << 20;

    /// Parses the text; on the first bad line returns false with a message naming it.
    bool Parse(std::string_view text, std::string& error);
    bool Load(const std::string& path, std::string& error);
    /// Whether this game can play the run: the format it reads, the content it has.
    static bool Playable(const ReplayHeader& header, uint64_t content, std::string& error);

    std::vector<ReplayRun> runs;
};

/// Writes runs as ReplayFile reads them. Write errors are kept and reported by Close.
class ReplayWriter {
public:
    ReplayWriter() = default;
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;
    ~ReplayWriter();

    bool Open(const std::string& path, std::string& error);
    bool isOpen() const { return m_file != nullptr; }
    void BeginRun(const ReplayHeader& header);
    /// The finger at a frame of the run; only changes are written.
    void Finger(long frame, const FingerScript::Step& s);
    void Check(long frame, const host::StateHashParts& hash);
    void End(const ReplayEnd& end);
    /// Flushes and closes; false with a message when anything could not be written.
    bool Close(std::string& error);

private:
    void Line(const std::string& text);

    std::FILE* m_file = nullptr;
    std::string m_path;
    int m_writeError = 0;  // errno of the first failed write
    FingerScript::Step m_last;
    bool m_hasLast = false;
};

/// The seed of run `run` (from 1) of a process started with `processSeed`: each run
/// draws from its own, so that a replay can start it afresh.
uint32_t RunSeed(uint32_t processSeed, long run);

/// The hashes of a check line as JSON members ("hash" and one per part).
void AddHashFields(nlohmann::ordered_json& j, const host::StateHashParts& hash);

}  // namespace headless
