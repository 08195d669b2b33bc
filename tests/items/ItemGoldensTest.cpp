#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/SimProcess.h"

// The item goldens played again through the simulator: each ends the way its name says,
// and in each the player is warned of every hazard and pickup before it arrives.

namespace {

using simtest::Result;
using simtest::RunSim;

std::string Golden(const std::string& name) {
    return std::string(SLOPELINE_TEST_DATA_DIR) + "/replays/" + name + ".replay";
}

// The run line of a replay played with --json.
nlohmann::json RunLine(const Result& r) {
    for (const nlohmann::json& j : r.lines)
        if (j.contains("deadBy") && j.contains("coins") && !j.contains("summary")) return j;
    return {};
}

TEST(ItemGoldens, EachEndsAsItsNameSays) {
    struct Case {
        const char* name;
        const char* deadBy;
        int coins;  // at least
    };
    const Case cases[] = {
        {"bot-coins", "HOME", 20},
        {"bot-rocket-death", "ROCKET", 1},
        {"bot-laser-death", "LASER_STATIC", 1},
        {"bot-moving-laser-death", "LASER_MOVING", 1},
    };
    for (const Case& c : cases) {
        Result r = RunSim({"--replay", Golden(c.name), "--json"});
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        nlohmann::json run = RunLine(r);
        ASSERT_FALSE(run.is_null()) << c.name << ": " << r.out;
        EXPECT_EQ(run["deadBy"], c.deadBy) << c.name;
        EXPECT_GE(run["coins"].get<int>(), c.coins) << c.name;
    }
}

// One stay of an item out of the pool: the states it was traced in, in order, each once.
struct Stay {
    std::string kind;
    std::vector<std::string> states;
};

// Reads "frame N: items kind#id:state ..." lines; a stay ends on the first frame its item
// is missing (a pooled copy comes back as a new stay).
std::vector<Stay> Stays(const std::string& trace) {
    std::vector<Stay> done;
    std::map<std::string, Stay> open;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(": items ");
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + 8));
        std::set<std::string> seen;
        for (std::string w; words >> w;) {
            const size_t hash = w.find('#'), colon = w.find(':');
            if (hash == std::string::npos || colon == std::string::npos) continue;
            const std::string id = w.substr(0, colon), state = w.substr(colon + 1);
            seen.insert(id);
            Stay& s = open[id];
            s.kind = w.substr(0, hash);
            if (s.states.empty() || s.states.back() != state) s.states.push_back(state);
        }
        for (auto it = open.begin(); it != open.end();) {
            if (seen.count(it->first)) {
                ++it;
            } else {
                done.push_back(it->second);
                it = open.erase(it);
            }
        }
    }
    for (auto& [id, s] : open) done.push_back(s);
    return done;
}

bool Before(const std::vector<std::string>& states, const std::set<std::string>& warning,
            const std::string& hazard) {
    for (const std::string& s : states) {
        if (s == hazard) return false;
        if (warning.count(s)) return true;
    }
    return true;  // never arrived
}

TEST(ItemGoldens, EveryHazardAndPickupIsAnnouncedBeforeItArrives) {
    std::map<std::string, int> checked;
    for (const char* name : {"bot-coins", "bot-rocket-death", "bot-laser-death", "bot-moving-laser-death"}) {
        Result r = RunSim({"--replay", Golden(name), "--trace", "1"});
        ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err;
        for (const Stay& s : Stays(r.err)) {
            std::string all;
            for (const std::string& st : s.states) all += st + " ";
            if (s.kind == "rocket") {
                EXPECT_TRUE(Before(s.states, {"Indicator", "Flashing"}, "Moving")) << name << ": " << all;
                EXPECT_TRUE(Before(s.states, {"Flashing"}, "Moving"))
                    << name << ": it flashes first: " << all;
            } else if (s.kind == "laser" || s.kind == "moving-laser") {
                EXPECT_TRUE(Before(s.states, {"PREPARING"}, "FIRING")) << name << ": " << all;
            } else if (s.kind == "speed-boost" || s.kind == "speed-reduce") {
                EXPECT_TRUE(Before(s.states, {"indicator"}, "onscreen")) << name << ": " << all;
            } else {
                continue;
            }
            if (s.states.size() > 1) ++checked[s.kind];
        }
    }
    // Not a check that cannot fail: each kind was met and seen to change.
    for (const char* kind : {"rocket", "laser", "moving-laser", "speed-boost", "speed-reduce"})
        EXPECT_GE(checked[kind], 1) << kind;
}

}  // namespace
