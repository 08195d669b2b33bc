/*
 * Exercises the preference store from typed access in memory down to its SQLite file. Setters
 * change values in memory, and a save or a quit passes them to the backend. The file tests
 * therefore write in one World, let it go out of scope, and open the same path in a second World
 * to see what was kept. Helpers prepare foreign, damaged or partly unreadable files, and log
 * capture shows whether opening one was silent, skipped rows, moved the file aside or fell back to
 * memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "StoreTestSupport.h"
#include "host/Log.h"
#include "host/MemoryPrefsBackend.h"
#include "host/PlayerPrefs.h"
#include "host/SqlitePrefsBackend.h"
#include "host/World.h"

namespace {

using host::PlayerPrefs;
using storetest::TempDir;

// Runs one statement on a SQLite file outside the store, to prepare odd files.
void ExecOn(const std::string& path, const char* sql) {
    // sqlite3_open creates a missing file, so this can also build a store from nothing. A failed
    // ASSERT leaves only this helper; the calling test carries on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // sqlite3_exec runs each statement in the string in turn, so one call can insert several rows.
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // Copied before sqlite3_free releases the buffer; err stays null on success.
    std::string message = err ? err : "";
    sqlite3_free(err);
    // Closed before the result is asserted, so a failed statement does not leave the file open.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Finds files named like "prefs.sqlite3.bad-1". A name containing "-journal" is left out, so a
// store moved together with its journal still counts once.
std::vector<std::filesystem::path> MovedAside(const TempDir& dir, const std::string& name) {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        std::string f = e.path().filename().string();
        if (f.rfind(name + ".bad-", 0) == 0 && f.find("-journal") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

// ---- typed values -----------------------------------------------------------------

TEST(PrefsValues, EachTypeReadsBackOnlyAsItself) {
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.SetInt("i", 42);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "text");

    // The defaults differ from the stored values, so a lookup that misses cannot pass by accident.
    EXPECT_EQ(prefs.GetInt("i", -1), 42);
    EXPECT_EQ(prefs.GetFloat("f", -1.f), 2.5f);
    EXPECT_EQ(prefs.GetString("s", "none"), "text");
    // Reading a key through another type gives the caller's default.
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    EXPECT_EQ(prefs.GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(prefs.GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(prefs.GetString("i", "none"), "none");
    EXPECT_EQ(prefs.GetString("f", "none"), "none");
    // Missing keys give the default too.
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
    EXPECT_EQ(prefs.GetFloat("missing", 0.25f), 0.25f);
    EXPECT_EQ(prefs.GetString("missing", "d"), "d");

    // Setting another type replaces the value.
    prefs.SetString("i", "now text");
    // The old 42 must be gone, not kept beside the text under the same key.
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i"), "now text");
}

TEST(PrefsValues, HasKeyDeleteKeyAndDeleteAll) {
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    EXPECT_FALSE(prefs.HasKey("a"));
    prefs.SetInt("a", 1);
    prefs.SetString("b", "");
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));  // an empty string is still a value
    prefs.DeleteKey("a");
    // Deleting an unknown key must do nothing and leave "b" in place.
    prefs.DeleteKey("never-there");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
}

// ---- when values reach the backend -----------------------------------------------------

TEST(PrefsSaving, ValuesReachTheBackendOnlyOnSaveOrQuit) {
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    auto backend = std::make_unique<host::MemoryPrefsBackend>();
    // The raw pointer is taken before ownership moves into prefs; it is used only while the World
    // is alive.
    host::MemoryPrefsBackend* store = backend.get();
    prefs.SetBackend(std::move(backend));

    prefs.SetInt("HIGHSCORE", 812);
    EXPECT_TRUE(store->stored().empty());
    EXPECT_TRUE(prefs.Save());
    // ASSERT rather than EXPECT, because at() below throws when the key is absent.
    ASSERT_EQ(store->stored().count("HIGHSCORE"), 1u);
    EXPECT_EQ(store->stored().at("HIGHSCORE").i, 812);

    prefs.SetString("CURRENT_CHARACTER", "DEFAULT");
    // An ordinary frame must not save; only the quit below may write this key.
    world.RunFrame(1.f / 60.f);
    EXPECT_EQ(store->stored().count("CURRENT_CHARACTER"), 0u);
    world.Quit();
    EXPECT_EQ(store->stored().count("CURRENT_CHARACTER"), 1u);
}

// Refuses writes until told otherwise.
class FlakyBackend : public host::PrefsBackend {
public:
    // The test flips this through its raw pointer to let a later save succeed.
    bool failWrites = true;
    int writes = 0;
    std::map<std::string, Value> stored;
    bool LoadAll(std::map<std::string, Value>& out) override {
        // Returns what the last successful write stored, which is nothing at first.
        out = stored;
        return true;
    }
    bool WriteAll(const std::map<std::string, Value>& values) override {
        // Counted before the failure check, so refused attempts are included.
        ++writes;
        if (failWrites) return false;
        stored = values;
        return true;
    }
    std::string Describe() const override { return "flaky"; }
    // The test searches the log for this text, which shows that the backend's reason is passed on.
    std::string LastError() const override { return "disk full"; }
};

TEST(PrefsSaving, AFailedSaveIsReportedAndRetriedByTheNextSave) {
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    auto backend = std::make_unique<FlakyBackend>();
    FlakyBackend* flaky = backend.get();
    prefs.SetBackend(std::move(backend));
    prefs.SetInt("TotalGold", 30);

    host::LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Count("disk full"), 1);
    EXPECT_EQ(prefs.GetInt("TotalGold"), 30);  // nothing lost in memory

    flaky->failWrites = false;
    // No setter runs between the two saves, so the failed one must have left the value marked as
    // unsaved.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(flaky->stored.at("TotalGold").i, 30);
    // Two attempts have been made by now, one refused and one stored; a third save without changes
    // must not add another.
    int writes = flaky->writes;
    EXPECT_TRUE(prefs.Save());  // nothing changed since: no write needed
    EXPECT_EQ(flaky->writes, writes);
}

// ---- the SQLite file -------------------------------------------------------------------

TEST(PrefsFile, ValuesSurviveIntoTheNextWorld) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    const std::string big(100000, 'x');
    // The explicit length keeps the zero byte; without it the string would end after "a".
    const std::string withNul("a\0b", 3);
    {
        host::World world;
        auto& prefs = world.Get<PlayerPrefs>();
        prefs.OpenFile(path);
        ASSERT_FALSE(prefs.InMemory());
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        // The smallest positive float turns into 0 if any step flushes denormals.
        prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        prefs.SetFloat("third", 1.f / 3.f);
        prefs.SetFloat("inf", -std::numeric_limits<float>::infinity());
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("empty", "");
        prefs.SetString("utf8", "ภาษาไทย – ✓");
        prefs.SetString("nul", withNul);
        prefs.SetString("big", big);
        // The key holds a quote and SQL text, and must be stored and found as plain data.
        prefs.SetString("Robert'); DROP TABLE prefs;--", "quotes");
        // Saved first and deleted afterwards, so the quit has to remove a row that is already in
        // the file.
        prefs.SetInt("gone", 1);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("gone");
        world.Quit();  // a clean quit writes the deletion
    }
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    EXPECT_EQ(prefs.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(prefs.GetFloat("third"), 1.f / 3.f);
    EXPECT_EQ(prefs.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // NaN never equals itself, hence isnan; the default of 0 shows that the NaN came from the
    // file.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 0.f)));
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("utf8"), "ภาษาไทย – ✓");
    EXPECT_EQ(prefs.GetString("nul"), withNul);
    EXPECT_EQ(prefs.GetString("big"), big);
    EXPECT_EQ(prefs.GetString("Robert'); DROP TABLE prefs;--"), "quotes");
    EXPECT_FALSE(prefs.HasKey("gone"));
}

TEST(PrefsFile, ChangesWithoutSaveOrQuitAreNotWritten) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    {
        host::World world;
        auto& prefs = world.Get<PlayerPrefs>();
        prefs.OpenFile(path);
        prefs.SetInt("kept", 1);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("lost", 2);
    }  // the World goes away as in a crash: no quit
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    // Finding this value proves the file was written, so the absence of "lost" is not just an
    // empty store.
    EXPECT_EQ(prefs.GetInt("kept"), 1);
    EXPECT_FALSE(prefs.HasKey("lost"));
}

TEST(PrefsFile, CreatesMissingFoldersAndTheDefaultStoreLivesInTheDataFolder) {
    TempDir dir;
    // Neither "a" nor "b" exists yet; opening the store must create both.
    const std::string path = (dir.path() / "a" / "b" / "prefs.sqlite3").string();
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    EXPECT_FALSE(prefs.InMemory());
    EXPECT_EQ(prefs.Describe(), path);
    prefs.SetInt("x", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(std::filesystem::is_regular_file(path));

    // Points the default location into the temporary folder, so the test leaves the user's own
    // preferences alone. The old variable returns when xdg goes out of scope.
    storetest::ScopedEnv xdg("XDG_DATA_HOME", dir.path().c_str());
    // Reopening on the same object must drop the values of the first file.
    prefs.OpenDefault();
    EXPECT_EQ(prefs.Describe(), dir.File("slopeline/prefs.sqlite3"));
    EXPECT_FALSE(prefs.HasKey("x"));  // another file, another set of values
}

// How a damaged file is made, from a good store at `path`.
struct DamageCase {
    // Becomes part of the test name, so it may hold only letters, digits and underscores, and must
    // be unique.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*damage)(const std::string& path);
};

void FillStore(const std::string& path) {
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    // 200 values of 500 characters make about 100,000 bytes, enough for cuts and overwrites to hit
    // stored data. The World ends on return, before the caller alters the file.
    for (int i = 0; i < 200; ++i) prefs.SetString("key" + std::to_string(i), std::string(500, 'v'));
    ASSERT_TRUE(prefs.Save());
}

// The cases range from bytes that are no database, through real stores cut short or overwritten,
// to valid SQLite files whose tables are not the store's. The last two matter because SQLite opens
// them without complaint, so the store has to check the schema itself.
const DamageCase kDamageCases[] = {
    {"GarbageBytes",
     [](const std::string& path) {
         storetest::WriteFile(path, "this is not a database at all, just words\n");
     }},
    {"TruncatedStore",
     [](const std::string& path) {
         FillStore(path);
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
     }},
    {"HeaderOnly",
     [](const std::string& path) {
         FillStore(path);
         // 100 bytes is exactly the SQLite file header, so the file still announces itself as a
         // database but has no content.
         std::filesystem::resize_file(path, 100);
     }},
    {"ScribbledPages",
     [](const std::string& path) {
         FillStore(path);
         std::string bytes = storetest::ReadFile(path);
         // The first 4096 bytes stay intact, so the header still looks right and the damage at
         // 4096, 4103 and so on has to be noticed further in.
         for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
         storetest::WriteFile(path, bytes);
     }},
    {"ForeignSchema",
     [](const std::string& path) { ExecOn(path, "CREATE TABLE scores(name TEXT, points INT)"); }},
    {"WrongColumns", [](const std::string& path) { ExecOn(path, "CREATE TABLE prefs(k TEXT, v TEXT)"); }},
};

class PrefsDamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PrefsDamagedFile, IsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    GetParam().damage(path);
    // Read before the store is opened, because opening moves the file away.
    const std::string damagedBytes = storetest::ReadFile(path);

    {
        host::LogCapture log;
        host::World world;
        auto& prefs = world.Get<PlayerPrefs>();
        prefs.OpenFile(path);
        // One line in total: the move is reported once and nothing else is logged.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count("moved it to"), 1);
        EXPECT_FALSE(prefs.InMemory());
        // Four of the cases do not lead to a full store, but where FillStore wrote key0, none of
        // the old values may be carried over.
        EXPECT_FALSE(prefs.HasKey("key0"));
        EXPECT_EQ(prefs.GetInt("HIGHSCORE", 0), 0);
        prefs.SetInt("HIGHSCORE", 5);
        EXPECT_TRUE(prefs.Save());
    }
    auto aside = MovedAside(dir, "prefs.sqlite3");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(storetest::ReadFile(aside[0]), damagedBytes);  // kept for inspection, byte for byte

    // A second World must open the replacement silently and read the 5 back, which shows that the
    // new file is itself a valid store.
    host::LogCapture log;
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(prefs.GetInt("HIGHSCORE"), 5);
}

// Names each case after its damage, such as HeaderOnly, instead of a number.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsDamagedFile, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsFile, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    // SQLite treats a file of zero length as a new database, so there is nothing to report or
    // move.
    storetest::WriteFile(path, "");
    host::LogCapture log;
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(prefs.InMemory());
    EXPECT_TRUE(MovedAside(dir, "prefs.sqlite3").empty());
}

TEST(PrefsFile, AStoreThatCannotBeOpenedIsLeftAloneAndMemoryIsUsed) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    // The path exists but cannot be opened as a file, which is a different case from damaged
    // content: nothing may be moved.
    std::filesystem::create_directory(path);  // a folder where the file should be

    host::LogCapture log;
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    EXPECT_EQ(log.Count("keeping preferences in memory"), 1);
    EXPECT_TRUE(prefs.InMemory());
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(MovedAside(dir, "prefs.sqlite3").empty());
    prefs.SetInt("x", 3);
    // Saving still reports success in memory mode, so callers need no special case.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("x"), 3);
}

TEST(PrefsFile, UnreadableRowsAreSkippedAndTheRestLoads) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    {
        host::World world;
        auto& prefs = world.Get<PlayerPrefs>();
        prefs.OpenFile(path);
        prefs.SetInt("good", 9);
        ASSERT_TRUE(prefs.Save());
    }
    // The columns are key, type code and value. The rows hold an unknown code, text under the
    // integer code, a number beyond INT_MAX (2147483647) and a blob under the string code. Cut to
    // 32 bits, 9000000000 would load as 410065408, so it must be rejected.
    ExecOn(path,
           "INSERT INTO prefs VALUES('unknown type', 7, 1);"
           "INSERT INTO prefs VALUES('int as text', 0, 'twelve');"
           "INSERT INTO prefs VALUES('too big', 0, 9000000000);"
           "INSERT INTO prefs VALUES('blob string', 2, x'00ff');");
    host::LogCapture log;
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    // One message carries the total, rather than one message per row.
    EXPECT_EQ(log.Count("skipped 4"), 1);
    EXPECT_EQ(prefs.GetInt("good"), 9);
    EXPECT_FALSE(prefs.HasKey("unknown type"));
    EXPECT_FALSE(prefs.HasKey("int as text"));
    EXPECT_FALSE(prefs.HasKey("too big"));
    EXPECT_FALSE(prefs.HasKey("blob string"));
    // Bad rows alone do not make the file damaged, so it stays in place.
    EXPECT_TRUE(MovedAside(dir, "prefs.sqlite3").empty());
}

}  // namespace
