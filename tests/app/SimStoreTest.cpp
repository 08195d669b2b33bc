// The simulator launched on damaged and unwritable stores, as a player's copy of the game would
// be: what it keeps of the saved game, and what it says on stderr.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/data/DataDir.h"
#include "host/data/PlayerPrefs.h"
#include "host/StoreTestSupport.h"
#include "host/object/World.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

// The summary stays null when nothing was printed and becomes a discarded value when the last line
// is not JSON. Neither is an object, so one is_object() check covers both.
struct Launch {
    int exitCode = -1;
    std::string out;
    std::string err;
    nlohmann::json summary;
};

// Runs the simulator for one short run on `dataDir`, as the unprivileged user when `asNobody`
// (the tests run as root, whom file modes do not stop).
Launch RunSim(const fs::path& dataDir, bool asNobody, const fs::path& scratch) {
    std::vector<std::string> all;
    // setpriv changes the user and then runs the simulator in its own place, so the exit status
    // collected below is the simulator's. Root's extra groups are cleared too, since they could
    // still grant access.
    if (asNobody) all = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    for (const char* a : {SLOPELINE_SIM_PATH, "--runs", "1", "--seconds", "1", "--json", "--data-dir"})
        all.push_back(a);
    all.push_back(dataDir.string());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must not grow or change from here until
    // the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string outPath = (scratch / "out.txt").string(), errPath = (scratch / "err.txt").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Output goes to files, so there is no pipe that could fill up while the parent waits. The
    // files are opened before setpriv runs, still with the rights of the test's own user, so the
    // unprivileged run needs no write access to the scratch folder.
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Launch r;
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (spawned != 0) {
        // The function returns a value, so the fatal ASSERT macros cannot be used in it. The
        // failure is recorded here and the caller stops on the exit code of -1.
        ADD_FAILURE() << "cannot start " << argv[0];
        return r;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A run ended by a signal has no exit status and counts as -1, which the test's check for 0
    // rejects.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = storetest::ReadFile(outPath);
    r.err = storetest::ReadFile(errPath);
    // The summary is the last line.
    const size_t end = r.out.find_last_not_of('\n');
    // Trailing newlines are skipped first, then the line start is searched backwards. For "a\nb\n"
    // the end is 2, the newline before it is at 1, and the piece from 2 with length 1 is "b".
    if (end != std::string::npos) {
        const size_t nl = r.out.rfind('\n', end);
        const size_t start = nl == std::string::npos ? 0 : nl + 1;
        r.summary = nlohmann::json::parse(r.out.substr(start, end + 1 - start), nullptr, false);
    }
    return r;
}

// The search moves on by one character after each hit, so overlapping matches count separately:
// "aa" occurs twice in "aaa".
int Occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// The HighScore in this text is 0 while the HIGHSCORE key holds 812. A run that reports 812 has
// therefore read the separate key.
const char* const kInventory =
    R"({"HighScore":0,"unlockedChars":["DEFAULT","FOX"],"TotalGold":345,"RewardGoldBag":[]})";
const char* const kTutorial = R"({"CompleteTutorialList":[0,1]})";

// A player's store: best 812 m, 345 gold, the fox owned, both guided runs done, then `filler`
// long values so that the file spans many pages.
void GoodStore(const std::string& path, int filler, const char* inventory = kInventory,
               const char* tutorial = kTutorial) {
    // The world lives only inside this function, so it is gone before the caller starts to damage
    // the file.
    host::World world;
    auto& prefs = world.Get<host::PlayerPrefs>();
    prefs.OpenFile(path);
    prefs.SetInt("HIGHSCORE", 812);
    prefs.SetString("Inventory", inventory);
    prefs.SetString("Tutorial", tutorial);
    // A hundred fillers hold 50,000 bytes of text, more than twelve pages of 4096. The leading z
    // sorts them after the three real keys.
    for (int i = 0; i < filler; ++i) prefs.SetString("zfiller" + std::to_string(i), std::string(500, 'v'));
    ASSERT_TRUE(prefs.Save());
}

// This is mode 0755: other users may list and enter the folder but not create files in it. The
// test opens the scratch folder with it, and ReadOnlyFolder uses it to keep a journal from being
// made.
constexpr fs::perms kOpenFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;

struct StoreCase {
    const char* name;
    std::function<void(const fs::path& dir, const std::string& file)> make;
    // Also picks the final check: unprivileged cases compare the file byte for byte, the others
    // reopen the store.
    bool asNobody;
    int gold;  // what the run sees
    int highScore;
    const char* said;  // the one line that must reach stderr, once
    bool foxKept;      // the stored inventory still owns the fox after the run (writable stores)
};

// The expected numbers show how much of the store survives. An unreadable file gives 0 and 0, a
// partly readable one still gives 345 and 812, and a bad JSON field costs only the value it
// belongs to. In the two cases run as nobody, foxKept is not looked at.
const StoreCase kCases[] = {
    {"RandomBytes",
     [](const fs::path&, const std::string& file) {
         std::string bytes(32768, '\0');
         uint32_t x = 99;
         // A fixed start value gives the same bytes in every run. The top eight bits are taken
         // because the low bits of such a generator repeat after short periods.
         for (char& c : bytes) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
         storetest::WriteFile(file, bytes);
     },
     false, 0, 0, "is unreadable (", false},
    {"ZeroFilled",
     [](const fs::path&, const std::string& file) {
         // A real store is written first only to get a realistic length, then every byte of it is
         // replaced by zero.
         GoodStore(file, 100);
         storetest::WriteFile(file, std::string(fs::file_size(file), '\0'));
     },
     false, 0, 0, "is unreadable (", false},
    {"Truncated",
     [](const fs::path&, const std::string& file) {
         GoodStore(file, 100);
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     false, 345, 812, "value(s) that could still be read", true},
    {"CutIndex",
     [](const fs::path&, const std::string& file) {
         GoodStore(file, 0);  // the index's page is the file's last
         // Checks the layout that the case depends on. SQLite numbers pages from 1, so an index
         // root on page 3 of a 12288-byte file is the last page, and cutting 4096 bytes removes
         // just that page. If the layout changes, this fails instead of cutting something else.
         ASSERT_EQ(static_cast<uintmax_t>(storetest::IndexRootPage(file)) * 4096u, fs::file_size(file));
         fs::resize_file(file, fs::file_size(file) - 4096);
     },
     false, 345, 812, "value(s) that could still be read", true},
    {"WrongSchema",
     [](const fs::path&, const std::string& file) {
         // The result is a well-formed SQLite database whose prefs table has other columns. The
         // trouble can be found only by looking at the table, not by opening the file.
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(k TEXT, v TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     false, 0, 0, "is unreadable (prefs table has unexpected columns)", false},
    {"InventoryBadField",
     [](const fs::path&, const std::string& file) {
         // TotalGold is a string here instead of a number. The run then sees no gold at all, yet
         // the high score survives under its own key, and the stored text with the fox must not be
         // overwritten by defaults.
         GoodStore(
             file, 0,
             R"({"HighScore":0,"unlockedChars":["DEFAULT","FOX"],"TotalGold":"345","RewardGoldBag":[]})");
     },
     false, 0, 812, "Stored \"Inventory\" has bad values (field 'TotalGold'", true},
    {"TutorialBadField",
     [](const fs::path&, const std::string& file) {
         // Only the second list entry has the wrong type, and the message must point at it by
         // index. The inventory is intact, so the gold is still 345.
         GoodStore(file, 0, kInventory, R"({"CompleteTutorialList":[0,"one"]})");
     },
     false, 345, 812, "Stored \"Tutorial\" has bad values (field 'CompleteTutorialList[1]'", true},
    {"ReadOnlyFile",
     [](const fs::path&, const std::string& file) {
         GoodStore(file, 0);
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     true, 345, 812, "cannot be written (the file is read-only); progress will not be saved", false},
    {"ReadOnlyFolder",
     [](const fs::path& dir, const std::string& file) {
         GoodStore(file, 0);
         // The file may be written, but no journal may be made beside it.
         fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
         // The unprivileged user is neither the folder's owner nor helped by its group, so mode
         // 0755 refuses new files there although the store itself is open to all.
         fs::permissions(dir, kOpenFolder);
     },
     true, 345, 812, "cannot be written (a test write failed", false},
};

class SimStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(SimStore, KeepsWhatCanBeReadAndSaysWhatWentWrongOnce) {
    const StoreCase& c = GetParam();
    storetest::TempDir scratch;
    ASSERT_FALSE(scratch.path().empty());
    fs::permissions(scratch.path(), kOpenFolder);  // the unprivileged user must reach the folder
    const fs::path dir = scratch.path() / "data";
    // The store gets a folder of its own, so the captured out.txt and err.txt do not lie beside
    // it.
    fs::create_directories(dir);
    const std::string file = (dir / host::kPrefsFileName).string();
    c.make(dir, file);
    // Read after the damage and before the launch, so the later comparison shows only what the
    // simulator changed.
    const std::string before = storetest::ReadFile(file);

    Launch r = RunSim(dir, c.asNobody, scratch.path());
    // Even a ruined store must not stop the game from starting. Without a clean exit and a summary
    // the checks below would have nothing to read, so these two are fatal.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    EXPECT_EQ(r.summary["gold"], c.gold) << r.err;
    EXPECT_EQ(r.summary["highScore"], c.highScore) << r.err;
    EXPECT_EQ(Occurrences(r.err, c.said), 1) << r.err;
    // One line for the one problem; the game's own chatter stays off.
    EXPECT_EQ(Occurrences(r.err, "\n"), 1) << r.err;
    EXPECT_EQ(Occurrences(r.err, "PushAllRewardGold"), 0) << r.err;

    if (c.asNobody) {
        EXPECT_EQ(storetest::ReadFile(file), before) << "an unwritable store is left as it was";
        return;
    }
    // A new world reads the file afresh, so this sees what the run left on disk and not what it
    // held in memory.
    host::World world;
    auto& prefs = world.Get<host::PlayerPrefs>();
    prefs.OpenFile(file);
    // Both directions are tested: the fox must still be there where it could be saved, and must be
    // absent where the old store was lost.
    EXPECT_EQ(prefs.GetString("Inventory").find("\"FOX\"") != std::string::npos, c.foxKept)
        << prefs.GetString("Inventory");
}

// GoogleTest puts these names into the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, SimStore, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
