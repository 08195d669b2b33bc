#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/StoreTestSupport.h"
#include "host/object/Log.h"
#include "host/data/MemoryPrefsBackend.h"
#include "host/data/PlayerPrefs.h"
#include "host/data/SqlitePrefsBackend.h"
#include "host/object/World.h"

namespace {

using host::PlayerPrefs;
using storetest::TempDir;

// Runs one statement on a SQLite file outside the store, to prepare odd files.
void ExecOn(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // The ASSERT macros return from this helper alone; the calling test carries on after a failure
    // here.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // SQLite allocated the message, so it is copied before being freed. The connection is closed
    // before the result is asserted, so a failing statement does not leave the file open.
    std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Finds the renamed copies of a store, whose names begin with the old name plus ".bad-". Journal
// files moved along with them are left out, so one damaged store counts as one entry.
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

    // The defaults differ from the stored values, so a result shows which of the two was returned.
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
    // Deleting a key that does not exist is harmless and leaves b alone.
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
    // The raw pointer is taken before ownership moves into prefs. It stays usable as long as prefs
    // keeps this backend, so the test must not set another one while it looks at store.
    host::MemoryPrefsBackend* store = backend.get();
    prefs.SetBackend(std::move(backend));

    prefs.SetInt("HIGHSCORE", 812);
    EXPECT_TRUE(store->stored().empty());
    EXPECT_TRUE(prefs.Save());
    // Asserted rather than expected, because at() on the next line throws if the key is missing.
    ASSERT_EQ(store->stored().count("HIGHSCORE"), 1u);
    EXPECT_EQ(store->stored().at("HIGHSCORE").i, 812);

    prefs.SetString("CURRENT_CHARACTER", "DEFAULT");
    // Running a frame must not save by itself; the value arrives only with the Quit below.
    world.RunFrame(1.f / 60.f);
    EXPECT_EQ(store->stored().count("CURRENT_CHARACTER"), 0u);
    world.Quit();
    EXPECT_EQ(store->stored().count("CURRENT_CHARACTER"), 1u);
}

// Refuses writes until told otherwise; with `refusal` it says so when opened, as a read-only file does.
class FlakyBackend : public host::PrefsBackend {
public:
    bool failWrites = true;
    std::string refusal;
    // Counts attempts, including refused ones, so a test can tell a skipped save from a failed
    // one.
    int writes = 0;
    std::map<std::string, Value> stored;
    bool LoadAll(std::map<std::string, Value>& out) override {
        out = stored;
        return true;
    }
    // A refused write leaves stored as it was, and an accepted one replaces the whole map, so
    // deleted keys disappear too.
    bool WriteAll(const std::map<std::string, Value>& values) override {
        ++writes;
        if (failWrites) return false;
        stored = values;
        return true;
    }
    std::string Describe() const override { return "flaky"; }
    std::string LastError() const override { return "disk full"; }
    std::string WriteRefusal() const override { return refusal; }
};

TEST(PrefsSaving, AFailedSaveIsReportedAndRetriedByTheNextSave) {
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    auto backend = std::make_unique<FlakyBackend>();
    FlakyBackend* flaky = backend.get();
    prefs.SetBackend(std::move(backend));
    prefs.SetInt("TotalGold", 30);

    host::LogCapture log;
    // Nothing has failed yet, so saving is assumed to be possible. The first failed Save turns
    // this to false, and a later successful one turns it back.
    EXPECT_TRUE(prefs.CanSave());
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Count("disk full"), 1) << "the same cause is said once";
    EXPECT_FALSE(prefs.CanSave());
    EXPECT_EQ(prefs.GetInt("TotalGold"), 30);  // nothing lost in memory

    flaky->failWrites = false;
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.CanSave());
    EXPECT_EQ(flaky->stored.at("TotalGold").i, 30);
    // Once the retry has succeeded nothing is pending, so the next Save returns true without
    // calling the backend. The unchanged count proves it.
    int writes = flaky->writes;
    EXPECT_TRUE(prefs.Save());  // nothing changed since: no write needed
    EXPECT_EQ(flaky->writes, writes);
}

TEST(PrefsSaving, AStoreThatRefusesWritesIsSaidOnceWhenOpenedAndKeepsItsValues) {
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    auto backend = std::make_unique<FlakyBackend>();
    backend->refusal = "the file is read-only";
    // Placed in the backend before it is handed over, so reading 812 later shows that a store
    // refusing writes is still loaded.
    backend->stored["HIGHSCORE"] = {host::PrefsBackend::Value::Type::Int, 812, 0.0, ""};
    host::LogCapture log;
    prefs.SetBackend(std::move(backend));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, host::LogLevel::Warning);
    EXPECT_EQ(log.Count("flaky cannot be written (the file is read-only); progress will not be saved"), 1);
    EXPECT_FALSE(prefs.CanSave());
    EXPECT_EQ(prefs.GetInt("HIGHSCORE"), 812);
    prefs.SetInt("HIGHSCORE", 900);
    // Saving fails and the new value lives on in memory, but the log stays at one line because the
    // warning was given on opening.
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Lines().size(), 1u) << "already said when opened";
    EXPECT_EQ(prefs.GetInt("HIGHSCORE"), 900);
}

using Values = std::map<std::string, host::PrefsBackend::Value>;
using Type = host::PrefsBackend::Value::Type;

// Each of these three helpers leaves the members of the other types zero or empty, which is the
// form a fresh value has, so comparing with them also exposes leftovers of an earlier type.
host::PrefsBackend::Value Int(long long i) { return {Type::Int, i, 0.0, ""}; }
host::PrefsBackend::Value Text(std::string s) { return {Type::String, 0, 0.0, std::move(s)}; }
host::PrefsBackend::Value Real(double f) { return {Type::Float, 0, f, ""}; }

// A store saved again is made equal to the values, whatever it held, and keeps the entries
// (and their text storage) of the keys it had.
TEST(PrefsSaving, SavingAgainMakesTheStoreEqualKeepingTheEntriesOfKeysItHad) {
    const std::string longText(200, 'x');
    // Keys are sorted in the map, so the cases place removed and added keys before, between and
    // after the ones that stay, and also cover an empty map on either side.
    struct Case {
        const char* what;
        Values before, after;
    } cases[] = {
        {"into nothing", {}, {{"a", Int(1)}, {"b", Text(longText)}}},
        {"to nothing", {{"a", Int(1)}, {"b", Text(longText)}}, {}},
        {"same keys, new values and types",
         {{"a", Int(1)}, {"b", Text(longText)}, {"c", Real(0.5)}},
         {{"a", Text("now a text")}, {"b", Text("short")}, {"c", Int(-4)}}},
        {"keys gone before, between and after",
         {{"0", Int(0)}, {"a", Int(1)}, {"ab", Int(2)}, {"b", Text(longText)}, {"z", Int(9)}},
         {{"a", Int(5)}, {"b", Text(longText + "y")}}},
        {"keys new before, between and after",
         {{"b", Text(longText)}, {"d", Int(4)}},
         {{"a", Int(1)}, {"b", Text("b")}, {"c", Real(-0.0)}, {"d", Int(4)}, {"e", Text(longText)}}},
        {"every key renamed", {{"a", Int(1)}, {"c", Int(3)}}, {{"b", Int(1)}, {"d", Int(3)}}},
    };
    for (const Case& c : cases) {
        Values to = c.before;
        std::map<std::string, const host::PrefsBackend::Value*> entries;
        // Elements of a std::map stay at their address until they are erased. A different address
        // after the assignment means the entry was dropped and made anew.
        for (const auto& [key, value] : to) entries[key] = &value;
        host::AssignValuesInPlace(to, c.after);
        EXPECT_EQ(to, c.after) << c.what;
        for (const auto& [key, value] : to) {
            // Keys that are new have no earlier address to compare. Pointers to entries that went
            // away may dangle, but they are never looked up here.
            if (entries.count(key)) {
                EXPECT_EQ(&value, entries[key]) << c.what << ": entry of '" << key << "' kept";
            }
        }
    }

    // A text no longer than the one it replaces is written into the same storage.
    Values to{{"log", Text(longText)}};
    // The 150 characters fit into the room held for 200, so the text's buffer must stay the same
    // one.
    const char* storage = to.at("log").s.data();
    host::AssignValuesInPlace(to, {{"log", Text(std::string(150, 'y'))}});
    EXPECT_EQ(to.at("log").s.data(), storage);
}

// With spare entries, keys leaving the store wait there and new keys take them: whatever an
// entry held before, the store is equal to the values after each save, and the entries made
// ahead are used before any new one.
TEST(PrefsSaving, EntriesTakenFromSparesHoldOnlyTheirNewValues) {
    const std::string longText(200, 'x');
    host::SpareEntries spare;
    // Two entries are made ahead; the waiting counts in the steps below all follow from this
    // number.
    spare.Make(2);
    ASSERT_EQ(spare.waiting(), 2u);
    // The steps run on one map and depend on each other. For instance, going from a, c, e to a, f,
    // g frees two entries and needs two, so none wait before or after; cutting that down to g
    // alone then leaves the two of a and f waiting.
    struct Step {
        const char* what;
        Values after;
        size_t waiting;  // spare entries left after the step
    } steps[] = {
        {"two new keys take the two made ahead", {{"b", Text(longText)}, {"d", Real(0.5)}}, 0},
        {"every key leaves", {}, 2},
        {"new keys take the entries that held a long text and a number",
         {{"a", Int(3)}, {"c", Int(4)}},
         0},
        {"a key past the spares is made", {{"a", Int(3)}, {"c", Text("c")}, {"e", Int(5)}}, 0},
        {"renamed keys take the entries of the ones gone",
         {{"a", Int(3)}, {"f", Real(-0.0)}, {"g", Text("")}},
         0},
        {"a shorter store leaves its entries waiting", {{"g", Int(1)}}, 2},
    };
    Values to;
    for (const Step& step : steps) {
        host::AssignValuesInPlace(to, step.after, &spare);
        EXPECT_EQ(to, step.after) << step.what;
        EXPECT_EQ(spare.waiting(), step.waiting) << step.what;
    }

    // A text that does not fit takes the room of the text it copies.
    Values from{{"log", Text("")}};
    // The source has room for 5000 characters but holds 200. The copy must match the room and not
    // just the length, so that later growth of the text need not allocate again.
    from.at("log").s.reserve(5000);
    from.at("log").s = longText;
    Values copy;
    // Two spares are still waiting from the last step, so this entry is taken from one that held
    // something else before.
    host::AssignValuesInPlace(copy, from, &spare);
    EXPECT_EQ(copy.at("log").s, longText);
    EXPECT_GE(copy.at("log").s.capacity(), from.at("log").s.capacity());
}

// Room reserved for a key's text stores nothing: the key is not there, not saved and not
// listed until it is set; once set, the text and the store's copy have the room, and a text
// past it gets room for twice its length. A key set meanwhile does not take that room.
TEST(PrefsSaving, ReservingATextStoresNothingAndGivesItsTextTheRoom) {
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    auto backend = std::make_unique<host::MemoryPrefsBackend>();
    host::MemoryPrefsBackend* store = backend.get();
    prefs.SetBackend(std::move(backend));

    prefs.ReserveText("log", 4096);
    EXPECT_FALSE(prefs.HasKey("log"));
    EXPECT_EQ(prefs.GetString("log", "none"), "none");
    // Set between the reservation and the first use of log; its small capacity in the store below
    // shows that the reserved room was not given away.
    prefs.SetString("other", "a text longer than a short string");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.Keys(), std::vector<std::string>{"other"});
    EXPECT_EQ(store->stored().count("log"), 0u);
    EXPECT_LT(store->stored().at("other").s.capacity(), 4096u);

    prefs.SetString("log", "first run");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.GetString("log"), "first run");
    EXPECT_EQ(store->stored().at("log"), Text("first run"));
    EXPECT_GE(store->stored().at("log").s.capacity(), 4096u);

    // 5000 characters exceed the 4096 reserved, so the store's copy must have room for at least
    // 10000 afterwards.
    const std::string longer(5000, 'z');
    prefs.SetString("log", longer);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(store->stored().at("log"), Text(longer));
    EXPECT_GE(store->stored().at("log").s.capacity(), 2 * longer.size());

    // Reserving for a key that is stored keeps its value.
    prefs.ReserveText("other", 20000);
    prefs.SetString("other", std::string(15000, 'o'));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(store->stored().at("other"), Text(std::string(15000, 'o')));
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"log", "other"}));
}

// Whatever a key held before, a setter leaves exactly what a fresh value of its type is, in
// memory and in what the backend is given.
TEST(PrefsSaving, ASetterOverAnotherValueLeavesOnlyTheNewOne) {
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    auto backend = std::make_unique<host::MemoryPrefsBackend>();
    host::MemoryPrefsBackend* store = backend.get();
    prefs.SetBackend(std::move(backend));
    const std::string longText(64, 'q');
    // Too long for the inline buffer of common string implementations, so the key owns heap
    // storage just as the long text does.
    const std::string key = "A_KEY_LONGER_THAN_A_SHORT_STRING";

    prefs.SetString(key, longText);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(store->stored().at(key), Text(longText));
    prefs.SetInt(key, 7);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(store->stored().at(key), Int(7));
    EXPECT_EQ(prefs.GetString(key, "none"), "none");
    prefs.SetFloat(key, 0.25f);
    ASSERT_TRUE(prefs.Save());
    // 0.25 is exact in both float and double, so widening the value for the store does not change
    // it.
    EXPECT_EQ(store->stored().at(key), Real(0.25));
    EXPECT_EQ(prefs.GetInt(key, -1), -1);
    prefs.SetString(key, "s");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(store->stored().at(key), Text("s"));
    EXPECT_EQ(prefs.GetFloat(key, 2.f), 2.f);
    EXPECT_EQ(prefs.GetString(key), "s");
    // Four saves under changing types have left one entry, not one for each type.
    EXPECT_EQ(store->stored().size(), 1u);

    // A key given as a view of part of a longer text is only that part.
    const std::string text = "HIGHSCORE_AND_MORE";
    // The view covers the first nine characters and has no zero byte after them. Code that treated
    // it as a C string would run on into the rest and store the wrong key.
    prefs.SetInt(std::string_view(text).substr(0, 9), 3);
    EXPECT_EQ(prefs.GetInt("HIGHSCORE"), 3);
    EXPECT_FALSE(prefs.HasKey(text));
    prefs.DeleteKey(std::string_view(text).substr(0, 9));
    EXPECT_FALSE(prefs.HasKey("HIGHSCORE"));
}

// ---- the SQLite file -------------------------------------------------------------------

TEST(PrefsFile, ValuesSurviveIntoTheNextWorld) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    const std::string big(100000, 'x');
    // The length is given because the literal alone would end at the zero byte.
    const std::string withNul("a\0b", 3);
    {
        // The inner scope ends this World before the second one opens the file, so nothing can be
        // answered from its memory.
        host::World world;
        auto& prefs = world.Get<PlayerPrefs>();
        prefs.OpenFile(path);
        ASSERT_FALSE(prefs.InMemory());
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        // The smallest float above zero; it is lost if the value is rounded or written with too
        // few digits.
        prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        prefs.SetFloat("third", 1.f / 3.f);
        prefs.SetFloat("inf", -std::numeric_limits<float>::infinity());
        // SQLite turns a NaN bound as a double into NULL, so this value does not come back from a
        // plain number column by itself.
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("empty", "");
        prefs.SetString("utf8", "ภาษาไทย – ✓");
        prefs.SetString("nul", withNul);
        prefs.SetString("big", big);
        // The quote and the SQL in this key must be stored as data; pasted into a statement, they
        // would end it early.
        prefs.SetString("Robert'); DROP TABLE prefs;--", "quotes");
        // Saved once and deleted afterwards, so its row is in the file and has to be removed by
        // the quit, not merely left unwritten.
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
    // The default is 0, so a NaN here can only have come from the file.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 0.f)));
    EXPECT_TRUE(prefs.HasKey("empty"));
    // With a different default, the empty result shows that the key exists with an empty text.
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
    // The saved value is there, while the one set after the save went away with the World:
    // destroying a World does not save, only Quit does.
    EXPECT_EQ(prefs.GetInt("kept"), 1);
    EXPECT_FALSE(prefs.HasKey("lost"));
}

TEST(PrefsFile, CreatesMissingFoldersAndTheDefaultStoreLivesInTheDataFolder) {
    TempDir dir;
    // Neither folder exists yet, so opening has to create both levels before SQLite can create the
    // file.
    const std::string path = (dir.path() / "a" / "b" / "prefs.sqlite3").string();
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    EXPECT_FALSE(prefs.InMemory());
    EXPECT_EQ(prefs.Describe(), path);
    prefs.SetInt("x", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(std::filesystem::is_regular_file(path));

    // Must be set before OpenDefault, which takes the data folder from it. It also keeps the test
    // away from the real user's preferences.
    storetest::ScopedEnv xdg("XDG_DATA_HOME", dir.path().c_str());
    prefs.OpenDefault();
    EXPECT_EQ(prefs.Describe(), dir.File("slopeline/prefs.sqlite3"));
    EXPECT_FALSE(prefs.HasKey("x"));  // another file, another set of values
}

// What the game keeps in a store: the values that must survive damage where they can.
const char* const kInventory =
    R"({"HighScore":0,"unlockedChars":["DEFAULT","FOX"],"TotalGold":345,"RewardGoldBag":[]})";

// A store with the game's values first and `filler` long values after them (spread over many pages).
void FillStore(const std::string& path, int filler) {
    // This World ends without a quit, so the explicit Save below is what puts the values into the
    // file.
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    prefs.SetInt("HIGHSCORE", 812);
    prefs.SetString("Inventory", kInventory);
    // 200 of these make 100000 characters, more than 24 pages of 4096 bytes, so damage to part of
    // the file hits some values and spares others.
    for (int i = 0; i < filler; ++i) prefs.SetString("key" + std::to_string(i), std::string(500, 'v'));
    ASSERT_TRUE(prefs.Save());
}

// The damage cases compute byte positions from this, so it has to equal the page size of the files
// the store creates.
constexpr size_t kPage = 4096;

// How a damaged file is made, and what a fresh store keeps of it.
struct DamageCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work from
    // the path alone.
    void (*damage)(const std::string& path);
    bool gameValuesSurvive;  // HIGHSCORE and Inventory
    // 0 also fits the cases that never wrote any filler, so it does not by itself mean that values
    // were lost.
    int fillerSurvives;      // how many of the long values (-1: some, not all)
};

const DamageCase kDamageCases[] = {
    {"RandomBytes",
     [](const std::string& path) {
         std::string bytes(8 * kPage, '\0');
         uint32_t x = 12345;
         // A fixed start value makes the bytes the same on each run. The unsigned arithmetic wraps
         // around by definition, and the shift takes the top eight bits of each result.
         for (char& c : bytes) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
         storetest::WriteFile(path, bytes);
     },
     false, 0},
    {"ZeroFilled",
     [](const std::string& path) {
         FillStore(path, 200);
         // Keeps the length of a real store while removing its content, header included, which
         // differs from a file of length zero that counts as new.
         storetest::WriteFile(path, std::string(std::filesystem::file_size(path), '\0'));
     },
     false, 0},
    {"Truncated",
     [](const std::string& path) {
         FillStore(path, 200);
         // Half the pages remain, with the header and the values stored first, so the game's
         // values are expected back along with part of the filler.
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
     },
     true, -1},
    {"HeaderOnly",
     [](const std::string& path) {
         FillStore(path, 200);
         // An SQLite file begins with a header of 100 bytes, so this leaves the header and not a
         // single table entry.
         std::filesystem::resize_file(path, 100);
     },
     false, 0},
    {"ScribbledPages",
     [](const std::string& path) {
         FillStore(path, 200);
         std::string bytes = storetest::ReadFile(path);
         // Starts at the second page, so the header and the schema on page 1 stay intact while the
         // pages after it have one byte in seven overwritten.
         for (size_t i = kPage; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
         storetest::WriteFile(path, bytes);
     },
     false, 0},
    {"IndexPageZeroed",
     [](const std::string& path) {
         FillStore(path, 200);
         int page = storetest::IndexRootPage(path);
         // Pages count from 1 and page 1 holds the file header, so the index must lie further on.
         // Page 3, for example, starts at byte 2 * 4096 = 8192.
         ASSERT_GT(page, 1);
         std::string bytes = storetest::ReadFile(path);
         // Only the index is lost. The rows are in the table's own pages, so all 200 fillers and
         // the game's values can be recovered.
         std::fill_n(bytes.begin() + static_cast<long>((page - 1) * kPage), kPage, '\0');
         storetest::WriteFile(path, bytes);
     },
     true, 200},
    {"IndexPageCutOff",
     [](const std::string& path) {
         FillStore(path, 0);  // the table's page, then the index's page, last
         // Confirms that the index is the last page; otherwise the cut below would remove
         // something else and the case would no longer test what it claims.
         ASSERT_EQ(static_cast<size_t>(storetest::IndexRootPage(path)) * kPage,
                   std::filesystem::file_size(path));
         std::filesystem::resize_file(path, std::filesystem::file_size(path) - kPage);
     },
     true, 0},
    {"ForeignSchema",
     [](const std::string& path) { ExecOn(path, "CREATE TABLE scores(name TEXT, points INT)"); }, false, 0},
    {"WrongColumns", [](const std::string& path) { ExecOn(path, "CREATE TABLE prefs(k TEXT, v TEXT)"); },
     false, 0},
};

// A key counts only if its text is complete, so a value recovered with wrong or missing characters
// is not taken as a survivor.
int FillerCount(const PlayerPrefs& prefs) {
    int n = 0;
    for (const std::string& key : prefs.Keys())
        if (key.rfind("key", 0) == 0 && prefs.GetString(key) == std::string(500, 'v')) ++n;
    return n;
}

class PrefsDamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PrefsDamagedFile, IsMovedAsideAndAFreshStoreKeepsWhatCanBeRead) {
    const DamageCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    c.damage(path);
    // Read before the store touches the file, to compare with the copy that is moved aside.
    const std::string damagedBytes = storetest::ReadFile(path);

    // Applied twice: to the World that repairs the store and to a later one that just opens the
    // result. Both must see the same values.
    auto expectSurvivors = [&](const PlayerPrefs& prefs) {
        EXPECT_EQ(prefs.GetInt("HIGHSCORE", 0), c.gameValuesSurvive ? 812 : 0);
        EXPECT_EQ(prefs.GetString("Inventory"), c.gameValuesSurvive ? kInventory : "");
        int filler = FillerCount(prefs);
        if (c.fillerSurvives >= 0)
            EXPECT_EQ(filler, c.fillerSurvives);
        else
            EXPECT_TRUE(filler > 0 && filler < 200) << filler;
    };
    {
        host::LogCapture log;
        host::World world;
        auto& prefs = world.Get<PlayerPrefs>();
        prefs.OpenFile(path);
        // One message has to tell the whole story: that the file was unreadable, where it went
        // and, if any values were recovered, that too.
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& said = log.Lines()[0].text;
        EXPECT_NE(said.find("is unreadable"), std::string::npos) << said;
        EXPECT_NE(said.find("moved it to"), std::string::npos) << said;
        // The message must mention recovered values exactly when the case expects the game's
        // values to survive, so no false hope is logged for a store that starts empty.
        EXPECT_EQ(said.find("could still be read") != std::string::npos, c.gameValuesSurvive) << said;
        EXPECT_FALSE(prefs.InMemory());
        EXPECT_TRUE(prefs.CanSave());
        expectSurvivors(prefs);
    }
    auto aside = MovedAside(dir, "prefs.sqlite3");
    // Counted after the World has gone, so a second rename at closing would show up as well.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(storetest::ReadFile(aside[0]), damagedBytes);  // kept for inspection, byte for byte

    // What was kept is in the fresh file already, with nothing left to say about it.
    host::LogCapture log;
    // Opens the replacement without having saved explicitly after the repair, so the recovered
    // values must have been written as part of the repair itself.
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    EXPECT_TRUE(log.Lines().empty());
    expectSurvivors(prefs);
    prefs.SetInt("HIGHSCORE", 900);
    EXPECT_TRUE(prefs.Save());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsDamagedFile, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsFile, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    storetest::WriteFile(path, "");
    host::LogCapture log;
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    // SQLite takes a file of length zero as a new database, so it needs neither a warning nor a
    // copy moved aside.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(prefs.InMemory());
    EXPECT_TRUE(MovedAside(dir, "prefs.sqlite3").empty());
}

TEST(PrefsFile, AStoreThatCannotBeOpenedIsLeftAloneAndMemoryIsUsed) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    std::filesystem::create_directory(path);  // a folder where the file should be

    host::LogCapture log;
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    EXPECT_EQ(log.Count("keeping preferences in memory"), 1);
    // The game goes on with a memory store. Save then returns true, since that store accepts
    // writes, even though nothing will outlive the process.
    EXPECT_TRUE(prefs.InMemory());
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(MovedAside(dir, "prefs.sqlite3").empty());
    prefs.SetInt("x", 3);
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
    // Each row breaks a different rule: type 7 is not one the store uses, a text stands where type
    // 0 needs an integer, 9000000000 does not fit an int, and a blob stands where type 2 needs a
    // text.
    ExecOn(path,
           "INSERT INTO prefs VALUES('unknown type', 7, 1);"
           "INSERT INTO prefs VALUES('int as text', 0, 'twelve');"
           "INSERT INTO prefs VALUES('too big', 0, 9000000000);"
           "INSERT INTO prefs VALUES('blob string', 2, x'00ff');");
    host::LogCapture log;
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    EXPECT_EQ(
        log.Count("skipped 4 unreadable value(s): 'unknown type', 'int as text', 'too big', 'blob string'"),
        1)
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(prefs.GetInt("good"), 9);
    EXPECT_FALSE(prefs.HasKey("unknown type"));
    EXPECT_FALSE(prefs.HasKey("int as text"));
    EXPECT_FALSE(prefs.HasKey("too big"));
    EXPECT_FALSE(prefs.HasKey("blob string"));
    // Single bad rows do not make the file a damaged one, so it stays in place and the good row is
    // read from it.
    EXPECT_TRUE(MovedAside(dir, "prefs.sqlite3").empty());
}

// Every row of a store file as text: key, type code and SQLite's quoted value, in key order.
std::vector<std::string> Rows(const std::string& path) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Opened read-only, so looking at the rows cannot change the file under test.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // quote() writes a value as an SQL literal, so the kind of storage shows as well: the text
    // DEFAULT comes out in quotes and the number 812 without.
    sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM prefs ORDER BY key", -1, &st, nullptr);
    // The text pointers are valid only until the next step, so each row is copied into a string of
    // its own.
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "|" +
                       std::to_string(sqlite3_column_int(st, 1)) + "|" +
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// A store saved many times holds the same rows as one written once with the final values,
// in the format the store has always had (type 0 int, 1 float, 2 text).
TEST(PrefsFile, ManySavesLeaveTheRowsOneSaveOfTheLastValuesWrites) {
    TempDir dir;
    const std::string many = dir.File("many.sqlite3"), once = dir.File("once.sqlite3");
    {
        host::World world;
        auto& prefs = world.Get<PlayerPrefs>();
        prefs.OpenFile(many);
        prefs.SetString("SimpleTracker", std::string(300, 'a'));
        prefs.SetInt("HIGHSCORE", 5);
        prefs.SetInt("gone", 1);
        ASSERT_TRUE(prefs.Save());
        // Much shorter than the 300 characters saved before, so a row updated without its new
        // length would keep part of the old text.
        prefs.SetString("SimpleTracker", "{\"short\":1}");
        // The key changes from int to float and back to int over three saves, so the type column
        // must be rewritten together with the value.
        prefs.SetFloat("HIGHSCORE", 1.5f);
        prefs.DeleteKey("gone");
        prefs.SetString("CURRENT_CHARACTER", "DEFAULT");
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("HIGHSCORE", 812);
        ASSERT_TRUE(prefs.Save());
    }
    {
        host::World world;
        auto& prefs = world.Get<PlayerPrefs>();
        // Set here in a different order than in the first file, which does not matter because Rows
        // sorts by key.
        prefs.OpenFile(once);
        prefs.SetString("CURRENT_CHARACTER", "DEFAULT");
        prefs.SetInt("HIGHSCORE", 812);
        prefs.SetString("SimpleTracker", "{\"short\":1}");
        ASSERT_TRUE(prefs.Save());
    }
    const std::vector<std::string> expected = {"CURRENT_CHARACTER|2|'DEFAULT'", "HIGHSCORE|0|812",
                                               "SimpleTracker|2|'{\"short\":1}'"};
    EXPECT_EQ(Rows(many), expected);
    EXPECT_EQ(Rows(once), expected);
}

// A save that fails half-way (a row the file refuses) takes nothing back from the file or
// from memory, and the next save, once the file takes it, writes everything.
TEST(PrefsFile, ASaveThatFailsHalfWayChangesNothingAndTheNextOneWritesAll) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    host::LogCapture log;
    {
        host::World world;
        auto& prefs = world.Get<PlayerPrefs>();
        prefs.OpenFile(path);
        prefs.SetInt("a", 1);
        prefs.SetInt("z", 1);
        ASSERT_TRUE(prefs.Save());

        // Another program makes the file refuse one key, after the store has saved once.
        ExecOn(path,
               "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'm' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        // The refused key sorts between two others that also change, so undoing the save has to
        // cover more than the one failing row.
        prefs.SetInt("a", 2);
        prefs.SetInt("m", 2);
        prefs.SetInt("z", 2);
        // RAISE(ABORT) makes the insert of m fail; the store must then roll back the rest of the
        // save too, which the old rows of a and z confirm.
        EXPECT_FALSE(prefs.Save());
        EXPECT_EQ(log.Count("writing 'm'"), 1);
        EXPECT_FALSE(prefs.CanSave());
        EXPECT_EQ(Rows(path), (std::vector<std::string>{"a|0|1", "z|0|1"})) << "the failed save is undone";
        EXPECT_EQ(prefs.GetInt("a"), 2);
        EXPECT_EQ(prefs.GetInt("m"), 2);

        // Runs on a second connection while the store is open, so it succeeds only if the failed
        // save has not left its write transaction open.
        ExecOn(path, "DROP TRIGGER refuse");
        // The same values are saved with no setter called in between, so the failure must have
        // left them marked as unsaved.
        EXPECT_TRUE(prefs.Save());
        EXPECT_TRUE(prefs.CanSave());
        EXPECT_EQ(Rows(path), (std::vector<std::string>{"a|0|2", "m|0|2", "z|0|2"}));
        // One more change after the recovery shows that ordinary saves go on working; the next
        // World reads this 3 from the file.
        prefs.SetInt("z", 3);
        EXPECT_TRUE(prefs.Save());
    }
    host::World world;
    auto& prefs = world.Get<PlayerPrefs>();
    prefs.OpenFile(path);
    EXPECT_EQ(prefs.GetInt("a"), 2);
    EXPECT_EQ(prefs.GetInt("m"), 2);
    EXPECT_EQ(prefs.GetInt("z"), 3);
}

}  // namespace
