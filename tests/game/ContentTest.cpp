/*
 * Loads and checks the game's content, first as shipped, where no error may appear, and then
 * broken on purpose, where the log must say what is wrong. Hand-written bad files go to a
 * temporary directory and through LoadGameContent, while single damages are made to a copy of the
 * shipped folder and go through CheckContent. Either way the Resources of a fresh World are
 * pointed at the directory, and a LogCapture is opened, before the call whose messages are
 * searched. One test reads no files and compares the numeric fields of the settings records with
 * their range tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ContentCheck.h"
#include "host/data/FieldReader.h"
#include "game/GameContent.h"
#include "host/StoreTestSupport.h"
#include "host/data/Resources.h"
#include "host/object/Log.h"
#include "host/object/World.h"
#include "host/render/AnimatorLibrary.h"
#include "host/render/SpriteLibrary.h"

namespace fs = std::filesystem;

namespace {

TEST(Content, ShippedContentLoadsWithoutAuthoringErrors) {
    host::World world;
    game::GameContent content;
    // Opened before the load, since the loader's complaints are read back from it afterwards.
    host::LogCapture log;
    EXPECT_EQ(game::LoadGameContent(world.Get<host::Resources>(), content), 0);
    // Turns any captured line into a failure carrying its text, so a broken file is named in the
    // test output and a line that did not raise the error count still fails the test.
    for (auto& l : log.Lines()) ADD_FAILURE() << l.text;
    // ASSERT rather than EXPECT: front() on an empty vector is undefined, so the test has to stop
    // here if nothing was loaded.
    ASSERT_GE(content.characters.size(), 6u);
    EXPECT_EQ(content.characters.front()->CharacterID, "DEFAULT");
    EXPECT_EQ(content.characters.front()->Price, 0);
    int abilities = 0;
    for (auto& c : content.characters) {
        // The || yields one bool, so a character with both a magnet and a shield adds 1, not 2:
        // this counts characters with an ability, not abilities.
        abilities += c->HaveMagnet() || c->HaveShield();
        // MaxFuel of a character is the shared tank plus that character's modifier, so a tank of
        // 10 with a modifier of -2 must come out as 8.
        EXPECT_FLOAT_EQ(c->MaxFuel, content.gameSetting.MaxFuel + c->MaxFuel_Modifier) << "derived total";
    }
    EXPECT_GE(abilities, 4);
    EXPECT_GT(content.gameSetting.ClimbUpSlopeAccelerateCurve.length(), 1);
    // Compares addresses, not values: the setting must point at the tutorial record held in this
    // same GameContent, and an equal copy elsewhere would fail.
    EXPECT_EQ(content.gameSetting.Tutorial, &content.tutorialSettings);
}

struct BadContent : ::testing::Test {
    // The process id keeps test programs running at the same time out of each other's files. Tests
    // within one process share the path, one after another, and rely on TearDown to empty it.
    fs::path dir = fs::temp_directory_path() / ("slopeline-content-" + std::to_string(::getpid()));
    void SetUp() override {
        // An ofstream does not create folders, so these must exist before Write is called; a test
        // that writes to another folder has to add it here.
        fs::create_directories(dir / "Settings");
        fs::create_directories(dir / "Characters");
        fs::create_directories(dir / "UI");
    }
    // Runs even after a failed ASSERT in the test body, so no files are left for the next test to
    // read.
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream is flushed and closed at the end of the statement, so the text is on
    // disk before the loader opens the file. A path that cannot be opened raises no error here;
    // the file is simply not written.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
};

TEST_F(BadContent, MistypedMissingAndInvalidFieldsNameFileAndFieldAndKeepDefaults) {
    // Three separate faults in one file: a wrong type, a broken rule between two fields and an
    // unknown name. MC_MaxSpeed is not given, so the 50 is measured against its default.
    Write("Settings/GameSetting.json", R"({"MaxFuel": "full", "MC_MinSpeed": 50, "Bogus": 1})");
    Write("Settings/ReviveSystemSetting.json", R"({"Price": -5})");
    Write("Settings/TutorialSettings.json", "{ not json");
    Write("Characters/CharacterList.json", R"({"characters": ["A", "A2"]})");
    Write("Characters/A.json", R"({"CharacterID": "A", "Price": 10, "MagnetRadius": [1]})");
    // Repeats the ID of A.json under another file name, which shows that uniqueness is judged by
    // CharacterID and not by the name in the list.
    Write("Characters/A2.json", R"({"CharacterID": "A"})");
    Write("UI/UISetting.json", R"({"webHost": "http://plain.example"})");
    host::World world;
    world.Get<host::Resources>().SetRoot(dir.string());
    game::GameContent content;
    host::LogCapture log;
    int errors = game::LoadGameContent(world.Get<host::Resources>(), content);
    // Only a lower bound, so a new complaint about these files does not break the test; the
    // messages that matter are looked for one by one below.
    EXPECT_GT(errors, 5);
    EXPECT_TRUE(log.Contains("Settings/GameSetting: field 'MaxFuel' must be a number"));
    EXPECT_TRUE(log.Contains("field 'Bogus' is not a known field"));
    EXPECT_TRUE(log.Contains("field 'MC_MinSpeed' must not exceed MC_MaxSpeed"));
    EXPECT_TRUE(log.Contains("ReviveSystemSetting: field 'Price' must be from 0 to 1e+09, got -5"));
    EXPECT_TRUE(log.Contains("Settings/TutorialSettings: not valid JSON"));
    EXPECT_TRUE(log.Contains("Characters/A: field 'MagnetRadius' must be a number"));
    EXPECT_TRUE(log.Contains("is used by another character"));
    EXPECT_TRUE(log.Contains("no \"DEFAULT\" character"));
    EXPECT_TRUE(log.Contains("UI/UISetting: field 'webHost' must be an https address"));
    // Compared with a freshly built record instead of a literal, so changing a default in the code
    // needs no change here.
    EXPECT_EQ(content.uiSetting.webHost, UISetting{}.webHost);
    EXPECT_FLOAT_EQ(content.gameSetting.MaxFuel, GameSetting{}.MaxFuel);
    // 50 is a well-formed number, unlike the text given for MaxFuel, yet it must not survive:
    // breaking the rule between the two speeds also puts the default back.
    EXPECT_FLOAT_EQ(content.gameSetting.MC_MinSpeed, GameSetting{}.MC_MinSpeed);
    EXPECT_EQ(content.reviveSetting.Price, ReviveSystemSetting{}.Price);
    ASSERT_EQ(content.characters.size(), 2u);  // DEFAULT added, duplicate skipped
    EXPECT_EQ(content.characters[0]->CharacterID, "DEFAULT");
    // Index 1 is character A, behind the added DEFAULT. Its MagnetRadius was written as the array
    // [1], which must be refused and leave the default 3, not be read as 1.
    EXPECT_FLOAT_EQ(content.characters[1]->MagnetRadius, 3.f);
}

// Every number a designer can set has a sane range, and every row of a table names such a field.
template <class T>
void ExpectEveryNumberRanged(const char* record) {
    // Fields is a member function that hands out references to the fields, so it needs an object
    // to walk; the values in it are not looked at.
    T r;
    std::vector<std::string> numbers;
    // Instantiated once per field type. The decay strips the reference so that the trait sees the
    // plain type, and the names of fields holding numbers are kept while other fields are passed
    // over.
    auto probe = [&](const char* name, auto& field) {
        if constexpr (host::detail::json::HoldsNumbers<std::decay_t<decltype(field)>>()) numbers.emplace_back(name);
    };
    r.Fields(probe);
    // First direction: a numeric field without a row in the table. EXPECT lets the loop go on, so
    // one run lists all the gaps of a record.
    for (const std::string& name : numbers)
        EXPECT_NE(FindFieldRange(T::kFieldRanges, name), nullptr) << record << "." << name << " has no range";
    // Second direction: a row whose field was renamed, misspelt or turned into something that
    // holds no numbers. Without this pass such a row would go unnoticed, since no lookup by a real
    // field name reaches it.
    for (const FieldRange& row : T::kFieldRanges) {
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), row.field), numbers.end())
            << record << " ranges '" << row.field << "', which holds no numbers";
        // Equal bounds are allowed and pin a field to one value; swapped bounds would leave no
        // value that fits.
        EXPECT_LE(row.min, row.max) << record << "." << row.field;
    }
}

// The record types are listed by hand, so a new one with a range table is not covered until it
// gets a line here.
TEST(Content, EveryNumberOfEverySettingsRecordHasARange) {
    ExpectEveryNumberRanged<GameSetting>("GameSetting");
    ExpectEveryNumberRanged<ReviveSystemSetting>("ReviveSystemSetting");
    ExpectEveryNumberRanged<TutorialSettings>("TutorialSettings");
    ExpectEveryNumberRanged<CharacterProfile>("CharacterProfile");
    ExpectEveryNumberRanged<game::SceneLayout>("SceneLayout");
}

// A copy of the shipped content with one damage done to it, checked as --check-content does.
struct Damage {
    const char* file;     // under content/
    // A non-empty JSON pointer starts with "/", as in "/roads/0/marks", so the two one-character
    // marks cannot be mistaken for one.
    const char* pointer;  // a JSON pointer to replace; "+" appends `value` as text; "-" removes the file
    // Parsed on its own as JSON, so a string needs inner quotes: "\"Boulder\"" is the text
    // Boulder, while a bare Boulder would throw. Not read when the file is removed.
    const char* value;    // JSON text, or the text appended
    // May be just a part of the logged line; many rows leave out the path at the front or stop
    // before the end.
    const char* message;  // what the check must say, file and field included
};

// googletest builds a new fixture for each row, so damages never add up and the shipped files are
// not written to.
class DamagedContent : public ::testing::TestWithParam<Damage> {
protected:
    // Must stay above dir: members are initialized in the order they are declared, and dir is
    // built from tmp.path().
    storetest::TempDir tmp;
    fs::path dir = tmp.path() / "content";
    // Without the recursive option the subfolders, where the damaged files live, would not be
    // copied.
    void SetUp() override { fs::copy(SLOPELINE_SOURCE_DIR "/content", dir, fs::copy_options::recursive); }
};

void Apply(const fs::path& root, const Damage& d) {
    fs::path file = root / d.file;
    std::string pointer = d.pointer;
    if (pointer == "-") {
        fs::remove(file);
    } else if (pointer == "+") {
        // Nothing is added between the old text and the new. The file must already end in a line
        // feed, or the value would join its last line, and a value brings its own feed unless the
        // missing one is the damage.
        std::ofstream(file, std::ios::app) << d.value;
    } else {
        // The ordered type keeps keys as they stood in the file, where plain json would sort them,
        // so the rewritten copy differs in the one value and in layout. The input stream closes
        // with this statement, before the file is opened for writing.
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(std::ifstream(file));
        // Assigning through a pointer creates an object key that is not there. "/Drift/WallSpeed"
        // uses this to add an unknown field, but a misspelt pointer in a row would likewise add a
        // key instead of failing at once.
        j[nlohmann::ordered_json::json_pointer(pointer)] = nlohmann::ordered_json::parse(d.value);
        std::ofstream(file, std::ios::trunc) << j.dump(2);
    }
}

TEST(Content, ShippedContentPassesTheFullCheck) {
    host::World world;
    host::LogCapture log;
    EXPECT_EQ(game::CheckContent(world), 0);
    for (auto& l : log.Lines()) ADD_FAILURE() << l.text;
    // An error count of 0 would also come from a check that read nothing, so the libraries must
    // hold something afterwards.
    EXPECT_GT(world.Get<host::SpriteLibrary>().count(), 0u);
    EXPECT_GT(world.Get<host::AnimatorLibrary>().count(), 0u);
}

TEST_P(DamagedContent, IsReportedWithItsFileAndField) {
    const Damage& d = GetParam();
    Apply(dir, d);
    host::World world;
    world.Get<host::Resources>().SetRoot(dir.string());
    host::LogCapture log;
    // At least one, not exactly one, because a single damage can lead to further complaints
    // elsewhere.
    EXPECT_GE(game::CheckContent(world), 1);
    std::string all;
    // Gathered only for the failure text, so a changed wording can be seen beside the expected
    // one.
    for (auto& l : log.Lines()) all += l.text + "\n";
    EXPECT_TRUE(log.Contains(d.message)) << "expected: " << d.message << "\ngot:\n" << all;
}

const Damage kDamages[] = {
    // A guided road needs two marks to be traced; one with fewer is left out.
    {"Tutorials/FirstRun.json", "/roads/0/marks", "[[0, 0]]",
     "content/Tutorials/FirstRun: field 'roads[0].marks' needs at least two hand marks; road left out"},
    {"Tutorials/FirstRun.json", "/roads/1/text", "\"GUI_NO_SUCH_TEXT\"",
     "content/Tutorials: road 'Jump' field 'text' names 'GUI_NO_SUCH_TEXT', which content/Localizations/English"},
    {"Tutorials/UpsideDownLesson.json", "-", "", "content/Tutorials/UpsideDownLesson: file is missing"},
    {"Settings/GameSetting.json", "/MaxFuel", "1e30",
     "content/Settings/GameSetting: field 'MaxFuel' must be from 0.01 to 10000, got 1e+30"},
    {"Settings/GameSetting.json", "/ValueLostByDraw", "-0.5",
     "content/Settings/GameSetting: field 'ValueLostByDraw' must be from 0 to 1000, got -0.5"},
    {"Settings/GameSetting.json", "/Distance2ScoreFactor", "0", "field 'Distance2ScoreFactor' must be from"},
    {"Settings/GameSetting.json", "/ScoreForUpNormalLevel", "-600",
     "field 'ScoreForUpNormalLevel' must be from 0"},
    {"Settings/GameSetting.json", "/AirTimeDurationLevel", "[]",
     "content/Settings/GameSetting: field 'AirTimeDurationLevel' must have 4 entries, got 0"},
    {"Settings/GameSetting.json", "/AirTimeDurationLevel", "[1, 2, 3, 4, 5]",
     "field 'AirTimeDurationLevel' must have 4 entries, got 5"},
    {"Settings/GameSetting.json", "/RocketSpeedRange", "[300, 800]",
     "field 'RocketSpeedRange' must be [x, y, z]"},
    {"Settings/GameSetting.json", "/RocketSpeedInit", "[7, 9, 11]",
     "field 'RocketSpeedInit' must be [x, y, z, w]"},
    {"Settings/GameSetting.json", "/RocketSpeedInit", "[7, 9, 11, -13]",
     "field 'RocketSpeedInit' must have every part from 0 to 1000, got -13"},
    {"Settings/GameSetting.json", "/ClimbUpSlopeAccelerateCurve/keys/1/time", "2",
     "field 'ClimbUpSlopeAccelerateCurve.keys[2].time' must be later than the key before it"},
    {"Settings/GameSetting.json", "/ForceZoomSize_Reverse", "7",
     "field 'ForceZoomSize_Reverse' must be one of the enumeration's values 0 to 4, got 7"},
    {"Settings/GameSetting.json", "/MC_MinSpeed", "30", "field 'MC_MinSpeed' must not exceed MC_MaxSpeed"},
    {"Settings/ReviveSystemSetting.json", "/Price", "-5",
     "content/Settings/ReviveSystemSetting: field 'Price' must be from 0"},
    {"Settings/ReviveSystemSetting.json", "/MC_RevivePosition", "[0]",
     "field 'MC_RevivePosition' must be [x, y]"},
    {"Settings/TutorialSettings.json", "/TutorialWelcomeSoftCurrency", "-100",
     "content/Settings/TutorialSettings: field 'TutorialWelcomeSoftCurrency' must be from 0"},
    {"Characters/FOX.json", "/MagnetRadius", "0",
     "content/Characters/FOX: field 'MagnetRadius' must be from 0.01"},
    {"Characters/FOX.json", "/MaxFuel_Modifier", "-6",
     "content/Characters/FOX: field 'MaxFuel_Modifier' leaves the tank"},
    {"Characters/FOX.json", "/AirBonusTrailColor", "[1, 0.6, 2, 1]",
     "content/Characters/FOX: field 'AirBonusTrailColor' must have every part from 0 to 1"},
    {"Characters/FOX.json", "/LocalizeDescriptionID", "\"CHAR_DESC_MISSING\"",
     "character 'FOX' field 'LocalizeDescriptionID' names 'CHAR_DESC_MISSING'"},
    {"Scene/Layout.json", "/riderRadius", "0", "content/Scene/Layout: field 'riderRadius' must be from 0.01"},
    {"Scene/Layout.json", "/riderStart", "[1e9, 2]",
     "field 'riderStart' must have every part from -10000 to 10000"},
    {"UI/UISetting.json", "/webHost", "\"https://slope line.example\"",
     "content/UI/UISetting: field 'webHost' is refused by the link opener"},
    {"Settings/Layers.json", "/sortingLayers/2/index", "1",
     "content/Settings/Layers: field 'layers' 1 table(s) refused by the host; using the defaults"},
    {"Settings/Layers.json", "/layers/1", "{\"index\": 5}", "content/Settings/Layers: field 'layers[1].name' is missing"},
    {"Sprites/Common.json", "/sprites/0/shape", "\"blob\"",
     "content/Sprites/Common: sprites[0].shape: 'blob' is not one of"},
    {"Animators/Laser.json", "/entry", "\"Nowhere\"",
     "content/Animators/Laser: entry: no state named 'Nowhere'"},
    {"Localizations/English.txt", "+", "PLAY=again\n",
     "[Localization] Duplicate key \"PLAY\" in Localizations/English"},
    {"Localizations/English.txt", "+", "LAST=no line feed",
     "Ignored text after the last line feed in Localizations/English"},
    {"Localizations/English.txt", "-", "", "[Localization] Missing language pack English"},
    {"GraphicProfiler/customDevice.txt", "+", "no separator here\n",
     "content/GraphicProfiler/customDevice: line 15 'no separator here' must be 'model;flag'"},
    {"GraphicProfiler/customDevice.txt", "+", "pixel 7;2\n", "customDevice: line 15 flag '2' must be 0 or 1"},
    {"GraphicProfiler/customDevice.txt", "+", "Pixel 7;1\n", "line 15 model 'Pixel 7' must be in lower case"},
    {"GraphicProfiler/customDevice.txt", "+", "xiaomi mi 9t;0\n",
     "line 15 model 'xiaomi mi 9t' is listed already on line 8"},
    {"GraphicProfiler/customDevice.txt", "-", "", "content/GraphicProfiler/customDevice: file is missing"},
    {"Stages/SubStages.json", "/ZonesFew/ObjectList/0/objectSample", "\"No_Draw\"",
     "content/Stages/SubStages: record 'ZonesFew': field 'ObjectList[0].objectSample' names 'No_Draw', which "
     "contains \"_\""},
    {"Stages/SubStages.json", "/ZonesFew/ObjectList/0/objectSample", "\"Boulder\"",
     "record 'ZonesFew': field 'ObjectList[0].objectSample' names 'Boulder', which is no object template"},
    {"Stages/SubStages.json", "/ZonesFew/ObjectList/0/MaxTimeToSpawn", "0",
     "record 'ZonesFew': field 'ObjectList[0].MaxTimeToSpawn' must be above 0 when totalObjects is above 0"},
    {"Stages/SubStages.json", "/ZonesFew/timeOfSubStage", "-1",
     "content/Stages/SubStages: record 'ZonesFew': field 'timeOfSubStage' must be above 0"},
    {"Stages/SubStages.json", "/ZonesFew/LaserList", "[{\"objectSample\": \"NoDrawZone\"}]",
     "record 'ZonesFew': field 'LaserList[0].objectSample' names 'NoDrawZone', which has no LaserItem"},
    {"Stages/SubStages.json", "/ZonesFew/ObjectList/0/MinY", "\"low\"",
     "content/Stages/SubStages: record 'ZonesFew': field 'ObjectList[0].MinY' must be a number"},
    {"Stages/Stages.json", "/Drift/SubStagesList/0", "\"Nowhere\"",
     "content/Stages/Stages: record 'Drift': field 'SubStagesList[0]' names 'Nowhere', which"},
    {"Stages/Stages.json", "/Flip/ReverseList/0/reverseType", "2",
     "record 'Flip': field 'ReverseList[0].reverseType' must be one of the enumeration's values 0 to 1"},
    {"Stages/Stages.json", "/Drift/WallSpeed", "1", "record 'Drift': field 'WallSpeed' is not a known field"},
    {"Stages/Stages.json", "/WallRun/TotalDownSlopeToEscape", "0",
     "content/Stages/Stages: record 'WallRun': field 'TotalDownSlopeToEscape' must be above 0 on a stage with "
     "ActivateWall"},
    {"Stages/Stages.json", "/WallRun/DefaultDurationWallReachMC", "-2",
     "record 'WallRun': field 'DefaultDurationWallReachMC' must be above 0 on a stage with ActivateWall"},
    {"Stages/Paterns.json", "/StagesPatern1", "{}",
     "content/Stages/Paterns: field 'StagesPatern1' has no pattern"},
    {"Stages/Paterns.json", "/StagesPatern/EasyValley/StagesList", "[]",
     "content/Stages/Paterns: record 'StagesPatern.EasyValley': field 'StagesList' has no stage"},
    {"Stages/Paterns.json", "/StagesPatern/EasyValley/StagesList/0", "\"Gone\"",
     "record 'StagesPatern.EasyValley': field 'StagesList[0]' names \"Gone\", which"},
    {"Stages/Paterns.json", "-", "", "content/Stages/Paterns: file is missing"},
};

// Makes one test per row, numbered from 0 in table order, so a row inserted in the middle shifts
// the numbers of those after it; add at the end to keep test names stable.
INSTANTIATE_TEST_SUITE_P(Table, DamagedContent, ::testing::ValuesIn(kDamages));

}  // namespace
