#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/GameContent.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/World.h"

namespace fs = std::filesystem;

namespace {

TEST(Content, ShippedContentLoadsWithoutAuthoringErrors) {
    host::World world;
    game::GameContent content;
    host::LogCapture log;
    EXPECT_EQ(game::LoadGameContent(world.Get<host::Resources>(), content), 0);
    for (auto& l : log.Lines()) ADD_FAILURE() << l.text;
    ASSERT_GE(content.characters.size(), 6u);
    EXPECT_EQ(content.characters.front()->CharacterID, "DEFAULT");
    EXPECT_EQ(content.characters.front()->Price, 0);
    int abilities = 0;
    for (auto& c : content.characters) {
        abilities += c->HaveMagnet() || c->HaveShield();
        EXPECT_FLOAT_EQ(c->MaxFuel, content.gameSetting.MaxFuel + c->MaxFuel_Modifier) << "derived total";
    }
    EXPECT_GE(abilities, 4);
    EXPECT_GT(content.gameSetting.ClimbUpSlopeAccelerateCurve.length(), 1);
    EXPECT_EQ(content.gameSetting.Tutorial, &content.tutorialSettings);
}

struct BadContent : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("slopeline-content-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir / "Settings");
        fs::create_directories(dir / "Characters");
        fs::create_directories(dir / "UI");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
};

TEST_F(BadContent, MistypedMissingAndInvalidFieldsNameFileAndFieldAndKeepDefaults) {
    Write("Settings/GameSetting.json", R"({"MaxFuel": "full", "MC_MinSpeed": 50, "Bogus": 1})");
    Write("Settings/ReviveSystemSetting.json", R"({"Price": -5})");
    Write("Settings/TutorialSettings.json", "{ not json");
    Write("Characters/CharacterList.json", R"({"characters": ["A", "A2"]})");
    Write("Characters/A.json", R"({"CharacterID": "A", "Price": 10, "MagnetRadius": [1]})");
    Write("Characters/A2.json", R"({"CharacterID": "A"})");
    Write("UI/UISetting.json", R"({"webHost": "http://plain.example"})");
    host::World world;
    world.Get<host::Resources>().SetRoot(dir.string());
    game::GameContent content;
    host::LogCapture log;
    int errors = game::LoadGameContent(world.Get<host::Resources>(), content);
    EXPECT_GT(errors, 5);
    EXPECT_TRUE(log.Contains("Settings/GameSetting: field 'MaxFuel' must be a number"));
    EXPECT_TRUE(log.Contains("field 'Bogus' is not a known field"));
    EXPECT_TRUE(log.Contains("field 'MC_MinSpeed' must not exceed MC_MaxSpeed"));
    EXPECT_TRUE(log.Contains("ReviveSystemSetting: field 'Price' must not be negative"));
    EXPECT_TRUE(log.Contains("Settings/TutorialSettings: not valid JSON"));
    EXPECT_TRUE(log.Contains("Characters/A: field 'MagnetRadius' must be a number"));
    EXPECT_TRUE(log.Contains("is used by another character"));
    EXPECT_TRUE(log.Contains("no \"DEFAULT\" character"));
    EXPECT_TRUE(log.Contains("UI/UISetting: field 'webHost' must be an https address"));
    EXPECT_EQ(content.uiSetting.webHost, UISetting{}.webHost);
    EXPECT_FLOAT_EQ(content.gameSetting.MaxFuel, GameSetting{}.MaxFuel);
    EXPECT_FLOAT_EQ(content.gameSetting.MC_MinSpeed, GameSetting{}.MC_MinSpeed);
    EXPECT_EQ(content.reviveSetting.Price, ReviveSystemSetting{}.Price);
    ASSERT_EQ(content.characters.size(), 2u);  // DEFAULT added, duplicate skipped
    EXPECT_EQ(content.characters[0]->CharacterID, "DEFAULT");
    EXPECT_FLOAT_EQ(content.characters[1]->MagnetRadius, 3.f);
}

}  // namespace
