/*
 * Exercises the loading of language packs, text files of KEY=text lines, into the shared
 * Localization object, and the lookup of texts by key. Most tests write a pack into a temporary
 * folder, call SetLanguage with a World whose resources read from there, then compare texts, entry
 * count and log lines. The Localization instance is shared across the process, so process state is
 * reset around those tests. A log capture has to exist before the load it watches. The shipped
 * pack is tested without the temporary folder.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/object/Log.h"
#include "game/ProcessState.h"
#include "host/data/Resources.h"
#include "host/StoreTestSupport.h"
#include "host/object/World.h"
#include "ui/Localization.h"

namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// A World whose resources read from a private content folder.
class LocalizationTest : public ::testing::Test {
protected:
    // The root must point at the temporary folder before a test loads a language, or the written
    // packs would not be found.
    void SetUp() override {
        game::ProcessState::Reset();
        resources.SetRoot(dir.path().string());
    }
    void TearDown() override { game::ProcessState::Reset(); }

    // The file name is the language's name plus ".txt", so `language` has to match the name
    // Localization looks up, such as "English". A second call for the same language replaces the
    // pack, which the reload test relies on.
    void WritePack(const std::string& language, const std::string& text) {
        storetest::WriteFile(dir.path() / "Localizations" / (language + ".txt"), text);
    }
    // Returns the shared instance, not a copy, so a later SetLanguage or DestroyInstance affects
    // what the caller holds. Write the pack first, because SetLanguage reads it during this call.
    Localization& Load(Language lan = Language::English) {
        Localization& loc = Localization::Instance();
        loc.SetLanguage(world, lan);
        return loc;
    }

    // Declaration order matters: `resources` is a reference into `world` and needs it built first,
    // and the folder is destroyed only after the world that reads from it.
    storetest::TempDir dir;
    host::World world;
    host::Resources& resources = world.Get<host::Resources>();
};

// One pack's content and its outcome. `texts` must list each entry that survives parsing, because
// its size is also the expected Count().
struct ParseCase {
    const char* name;
    std::string file;
    Texts texts;                      // keys that must hold these texts
    std::vector<std::string> absent;  // keys that must not be there
    const char* warning;              // expected log text; nullptr: the file loads without a word
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class LanguageFileParse : public LocalizationTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(LanguageFileParse, YieldsTheAuthoredTexts) {
    const ParseCase& c = GetParam();
    WritePack("English", c.file);
    host::LogCapture log;
    Localization& loc = Load();

    for (const auto& [key, text] : c.texts) EXPECT_EQ(loc.GetString(key), text) << key;
    // An unknown key comes back as itself, so getting the key back is the sign that no text is
    // stored under it.
    for (const std::string& key : c.absent) EXPECT_EQ(loc.GetString(key), key) << key;
    // Catches entries the parser added beyond the listed ones, which the lookups above would miss.
    EXPECT_EQ(loc.Count(), c.texts.size());
    EXPECT_EQ(loc.LoadProblems(), c.warning ? 1 : 0) << "the content check counts each problem";
    if (c.warning) {
        EXPECT_EQ(log.Count(c.warning), 1) << "expected one line with: " << c.warning;
    } else {
        // The streamed part runs only when the expectation fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    }
}

// The first '=' splits a line, so "  GREETING = Hello = World" gives GREETING and "Hello = World".
// Each backslash followed by n becomes a line break, while other backslashes stay: two backslashes
// and an n leave one backslash and a break. "A=1\nB=2" keeps only A, since B's line has no line
// feed. The absent key "BROKEN LINE\nB" shows that the search for '=' stops at the line's end. The
// byte order mark is a separate literal because a hex escape would also take in the A that
// follows.
INSTANTIATE_TEST_SUITE_P(
    Localization, LanguageFileParse,
    ::testing::Values(
        ParseCase{"KeyIsTrimmedAndValueKeepsInnerEquals",
                  "  GREETING = Hello = World\n",
                  {{"GREETING", "Hello = World"}},
                  {},
                  nullptr},
        ParseCase{"BackslashNIsALineBreak",
                  "TWO_LINES=First\\nSecond\nPLAIN=a\\b\n",
                  {{"TWO_LINES", "First\nSecond"}, {"PLAIN", "a\\b"}},
                  {},
                  nullptr},
        ParseCase{"AdjacentBreaksAndABackslashBeforeABreak",
                  "MANY=\\n\\nmid\\\\ny\\\n",
                  {{"MANY", "\n\nmid\\\ny\\"}},
                  {},
                  nullptr},
        ParseCase{"CarriageReturnsAndBlankLinesAreIgnored",
                  "A=1\r\n\r\n   \r\nB = 2 \r\n",
                  {{"A", "1"}, {"B", "2"}},
                  {},
                  nullptr},
        ParseCase{"ByteOrderMarkIsNotPartOfTheFirstKey",
                  "\xEF\xBB\xBF"
                  "A=1\n",
                  {{"A", "1"}},
                  {},
                  nullptr},
        ParseCase{"EmptyValueIsAnEmptyText", "EMPTY=\nA=1\n", {{"EMPTY", ""}, {"A", "1"}}, {}, nullptr},
        ParseCase{
            "NoFinalLineFeedLosesTheLastEntry", "A=1\nB=2", {{"A", "1"}}, {"B"}, "after the last line feed"},
        ParseCase{"LineWithoutEqualsDoesNotSwallowTheNextKey",
                  "A=1\nBROKEN LINE\nB=2\n",
                  {{"A", "1"}, {"B", "2"}},
                  {"BROKEN LINE", "BROKEN LINE\nB"},
                  "without '='"},
        ParseCase{"TextWithoutAKeyIsSkipped", "=orphan\nA=1\n", {{"A", "1"}}, {}, "without a key"},
        ParseCase{"DuplicateKeyKeepsTheFirstText",
                  "A=first\nB=2\nA=second\n",
                  {{"A", "first"}, {"B", "2"}},
                  {},
                  "Duplicate key \"A\""},
        ParseCase{"EmptyFileHoldsNoTexts", "", {}, {"PLAY"}, "No texts in Localizations/English"},
        ParseCase{"OnlyBlankLinesHoldNoTexts", "\n\r\n  \n", {}, {}, "No texts in Localizations/English"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, MissingKeyReturnsTheKeyItself) {
    WritePack("English", "PLAY=Play\n");
    Localization& loc = Load();
    EXPECT_EQ(loc.GetString("PLAY"), "Play");
    EXPECT_EQ(loc.GetString("UI_ABOUT_7"), "UI_ABOUT_7");
    // The empty key follows the same rule: it returns itself, an empty text.
    EXPECT_EQ(loc.GetString(""), "");
}

struct MissingPackCase {
    const char* name;
    Language language;
    const char* logLine;
};

void PrintTo(const MissingPackCase& c, std::ostream* os) { *os << c.name; }

class MissingLanguagePack : public LocalizationTest, public ::testing::WithParamInterface<MissingPackCase> {};

// English is loaded first so that the switch has texts to lose; from an empty start, the final
// checks would pass even if old texts were kept.
TEST_P(MissingLanguagePack, IsLoggedAndLeavesOnlyKeys) {
    WritePack("English", "PLAY=Play\n");
    Localization& loc = Load();
    ASSERT_EQ(loc.GetString("PLAY"), "Play");

    // Capturing starts after the English load, so the count covers the switch alone.
    host::LogCapture log;
    loc.SetLanguage(world, GetParam().language);
    EXPECT_EQ(log.Count(GetParam().logLine), 1);
    // The language changes even though its pack could not be loaded.
    EXPECT_EQ(loc.GetCurrentLanguage(), GetParam().language);
    EXPECT_EQ(loc.Count(), 0u);
    EXPECT_EQ(loc.GetString("PLAY"), "PLAY");
}

// The value 42 has no name in the enumeration, so the log line is expected to show the number
// instead.
INSTANTIATE_TEST_SUITE_P(Localization, MissingLanguagePack,
                         ::testing::Values(MissingPackCase{"NotShipped", Language::French,
                                                           "[Localization] Missing language pack French"},
                                           MissingPackCase{"OutsideTheEnumeration", static_cast<Language>(42),
                                                           "[Localization] Missing language pack 42"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, ReloadRefreshesTextsAndReleasesTheFile) {
    WritePack("English", "A=old\n");
    Localization& loc = Load();
    // The file is released once parsed; a copy still held by the resources could hand the old
    // content to the reload below.
    EXPECT_FALSE(resources.IsLoaded("Localizations/English"));

    WritePack("English", "A=new\nB=added\n");
    host::LogCapture log;
    loc.ReLoadData(world, Language::English);
    EXPECT_EQ(loc.GetString("A"), "new");
    EXPECT_EQ(loc.GetString("B"), "added");
    // Old texts must be dropped before the reload. The first text of a key wins, so a leftover
    // "A=old" would turn "A=new" into a reported duplicate and stay in place.
    EXPECT_FALSE(log.Contains("Duplicate"));
}

TEST_F(LocalizationTest, SetLanguageDropsTextsOfTheLanguageBefore) {
    WritePack("English", "ONLY_EN=en\nSHARED=en\n");
    WritePack("German", "SHARED=de\n");
    Localization& loc = Load(Language::English);
    loc.SetLanguage(world, Language::German);
    EXPECT_EQ(loc.GetCurrentLanguage(), Language::German);
    EXPECT_EQ(loc.GetString("SHARED"), "de");
    // Falling back to the key, not to the English text, proves that the two packs are not merged.
    EXPECT_EQ(loc.GetString("ONLY_EN"), "ONLY_EN");
}

TEST_F(LocalizationTest, InstanceIsSharedUntilDestroyed) {
    WritePack("English", "A=1\n");
    Localization& first = Load();
    EXPECT_EQ(&Localization::Instance(), &first);
    // From here on `first` refers to a destroyed object, so the checks below ask Instance() again
    // and get a new, empty one.
    Localization::DestroyInstance();
    EXPECT_EQ(Localization::Instance().Count(), 0u);
    EXPECT_EQ(Localization::Instance().GetString("A"), "A");
}

TEST(LocalizationNumbers, NumberToStringCoversEveryInt64) {
    Localization loc;
    // LLONG_MIN is the hard case: its magnitude is one more than LLONG_MAX, so a conversion that
    // negates the value first would overflow.
    const std::vector<std::pair<long long, std::string>> cases = {{0, "0"},
                                                                  {-1, "-1"},
                                                                  {812, "812"},
                                                                  {LLONG_MAX, "9223372036854775807"},
                                                                  {LLONG_MIN, "-9223372036854775808"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(loc.NumberToString(value), text);
}

// The English pack that ships with the game loads cleanly and holds the texts screens ask for.
TEST(ShippedEnglish, LoadsWithoutWarningsAndHasTheScreenTexts) {
    game::ProcessState::Reset();
    // No SetRoot here: this world reads from its default content location, not from a test folder.
    host::World world;
    host::LogCapture log;
    Localization& loc = Localization::Instance();
    loc.SetLanguage(world, Language::English);
    // Each logged line becomes its own failure, so one run lists every problem in the pack.
    for (const host::LogLine& line : log.Lines()) ADD_FAILURE() << line.text;

    const char* keys[] = {"PLAY",
                          "PAUSE",
                          "RESUME",
                          "HOME",
                          "SCORE",
                          "BEST",
                          "REVIVE",
                          "SKIP",
                          "GAME_OVER",
                          "OK",
                          "YES",
                          "NO",
                          "UI_GAMEOVER",
                          "UI_RESTART",
                          "UI_NEW_CHAR_POPUP",
                          "UI_RESULT_SHOP",
                          "UI_RATE_GAME_DES",
                          "GUI_EVENT_START_1",
                          "GUI_EVENT_END_1",
                          "GUI_EVENT_START_2",
                          "GUI_EVENT_END_2",
                          "GUI_TUTO_1_3",
                          "GUI_TUTO_UNLOCK_CHAR_1",
                          "GUI_TUTO_UNLOCK_CHAR_2",
                          "GUI_TUTO_UNLOCK_CHAR_3",
                          "SPEECH_CAKE_WALL_25",
                          "SPEECH_CAKE_WALL_75",
                          "UI_ABOUT_VERSION",
                          "UI_ABOUT_1",
                          "CHAR_DESC_DEFAULT",
                          "CHAR_DESC_1",
                          "CHAR_DESC_2",
                          "CHAR_DESC_3",
                          "CHAR_DESC_4",
                          "CHAR_DESC_5",
                          "CHAR_DESC_6"};
    for (const char* key : keys) {
        // HasString is needed because GetString returns the key for a missing text, which is not
        // empty. The second check catches a key written with nothing after '='.
        EXPECT_TRUE(loc.HasString(key)) << key << " has no text";
        EXPECT_FALSE(loc.GetString(key).empty()) << key;
    }
    // These two texts must keep their "{0}" placeholder; a translation edit that drops it leaves
    // no place for the inserted value.
    EXPECT_NE(loc.GetString("GUI_TUTO_UNLOCK_CHAR_2").find("{0}"), std::string::npos);
    EXPECT_NE(loc.GetString("UI_ABOUT_VERSION").find("{0}"), std::string::npos);
    game::ProcessState::Reset();
}

}  // namespace
