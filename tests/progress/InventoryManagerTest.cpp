/*
 * Checks how the saved record of gold, high score and owned characters is loaded, repaired,
 * changed and written back. InventoryManager reads the JSON text under the "Inventory" key as soon
 * as it is added to an object, so a test that wants a stored record must write it first. The two
 * table tests build a new world for each case, while the others wake one manager in the fixture's
 * world. Results are read from the manager, the stored text, the log and the two events the
 * fixture counts.
 */
#include <gtest/gtest.h>

#include "character/CharacterProfile.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "host/data/JsonUtility.h"
#include "host/object/Log.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/World.h"
#include "progress/InventoryManager.h"

namespace {

// The test framework builds a new fixture for each test, so both counters start at zero.
struct Inventory : ::testing::Test {
    host::World world;
    int goldChanges = 0;
    int bought = 0;
    host::EventOwner listener;

    // Subscribes before a test body can wake the manager, so events raised during loading are
    // counted too.
    void SetUp() override {
        GameEvents::GOLD_CHANGE.Subscribe(&listener, [this] { ++goldChanges; });
        GameEvents::CHARACTER_BOUGHT.Subscribe(&listener, [this](CharacterProfile*) { ++bought; });
    }
    host::PlayerPrefs& prefs() { return world.Get<host::PlayerPrefs>(); }
    // Loading is finished when this returns: the tests read the totals straight away without
    // running a frame.
    InventoryManager& Wake() { return world.CreateGameObject("Inventory").AddComponent<InventoryManager>(); }
    static CharacterProfile Character(const char* id, int price) {
        CharacterProfile p;
        p.CharacterID = id;
        p.Price = price;
        return p;
    }
};

TEST_F(Inventory, FirstStartIsAFreshRecordWithoutEvents) {
    InventoryManager& inv = Wake();
    EXPECT_EQ(InventoryManager::Instance, &inv);
    EXPECT_EQ(inv.TotalGold(), 0);
    EXPECT_EQ(inv.CharacterBought(), (std::vector<std::string>{"DEFAULT"}));
    EXPECT_EQ(goldChanges, 0);
    // Compares the whole text, so field names, their order and the spacing are all fixed here.
    // Renaming a field would also leave its value in existing saves unread.
    EXPECT_EQ(inv.GetSaveString(),
              R"({"HighScore":0,"unlockedChars":["DEFAULT"],"TotalGold":0,"RewardGoldBag":[]})");
}

// Each save stores the record as it is then, also after a longer one was stored.
TEST_F(Inventory, EachSaveStoresExactlyTheRecordAsItIsThen) {
    InventoryManager& inv = Wake();
    // 500 less the price of 100 leaves the 400 expected in the stored text.
    inv.IncreaseGold(500);
    CharacterProfile fox = Character("A_FOX_WITH_A_LONG_NAME", 100);
    ASSERT_TRUE(inv.BuyCharacter(fox));  // saves
    EXPECT_EQ(prefs().GetString("Inventory"),
              R"({"HighScore":0,"unlockedChars":["DEFAULT","A_FOX_WITH_A_LONG_NAME"],"TotalGold":400,)"
              R"("RewardGoldBag":[]})");
    // Makes the record shorter than the stored one. If the old text were overwritten only in part,
    // its tail would remain and the comparison would fail.
    inv.ResetSave();
    inv.Save();
    EXPECT_EQ(prefs().GetString("Inventory"),
              R"({"HighScore":0,"unlockedChars":["DEFAULT"],"TotalGold":0,"RewardGoldBag":[]})");
    EXPECT_EQ(prefs().GetString("Inventory"), inv.GetSaveString());
}

TEST_F(Inventory, StoredRecordsLoadRepairedAndPayTheRewardBag) {
    struct Case {
        const char* stored;
        int gold;
        std::vector<std::string> owned;
        // How many GOLD_CHANGE events loading raises. A reward bag is paid as one sum, so two
        // entries still make one event.
        int goldEvents;
        bool logsAProblem;
    };
    // In the first case the bag is added to the gold: 40 + 30 + 20 = 90. An empty character list
    // is filled with DEFAULT without any complaint, while unreadable text, a wrong type or
    // negative gold falls back to 0 and is logged.
    const Case cases[] = {
        {R"({"HighScore":5,"unlockedChars":["DEFAULT","FOX"],"TotalGold":40,"RewardGoldBag":[30,20]})",
         90,
         {"DEFAULT", "FOX"},
         1,
         false},
        {R"({"HighScore":0,"unlockedChars":[],"TotalGold":7,"RewardGoldBag":[]})", 7, {"DEFAULT"}, 0, false},
        {"not json at all {", 0, {"DEFAULT"}, 0, true},
        {R"({"TotalGold":"lots"})", 0, {"DEFAULT"}, 0, true},
        {R"({"HighScore":0,"unlockedChars":["DEFAULT"],"TotalGold":-50,"RewardGoldBag":[]})",
         0,
         {"DEFAULT"},
         0,
         true},
    };
    for (const Case& c : cases) {
        host::World w;
        w.Get<host::PlayerPrefs>().SetString("Inventory", c.stored);
        // The fixture's listener stays subscribed across the cases, so the count must start again
        // before each load.
        goldChanges = 0;
        // Has to exist before the manager is added, because the problems are logged during
        // loading.
        host::LogCapture log;
        auto& inv = w.CreateGameObject("Inventory").AddComponent<InventoryManager>();
        EXPECT_EQ(inv.TotalGold(), c.gold) << c.stored;
        EXPECT_EQ(inv.CharacterBought(), c.owned) << c.stored;
        // A paid bag must be emptied, or the next save and load would pay it again.
        EXPECT_TRUE(inv.data().RewardGoldBag.empty());
        EXPECT_EQ(goldChanges, c.goldEvents) << c.stored;
        bool problem = false;
        for (auto& l : log.Lines()) problem = problem || l.level != host::LogLevel::Info;
        EXPECT_EQ(problem, c.logsAProblem) << c.stored;
        // Whatever was stored, the next save writes a record that reads back the same.
        inv.Save();
        InventoryManager::InventorySave back;
        // Emptied so that entries the list may hold by default can't mix with those read back.
        back.unlockedChars.clear();
        EXPECT_TRUE(host::JsonUtility::FromJson(w.Get<host::PlayerPrefs>().GetString("Inventory"), back));
        EXPECT_EQ(back.TotalGold, c.gold);
    }
}

TEST_F(Inventory, ABadFieldKeepsTheRestAndTheStoredTextIsKeptAside) {
    struct Case {
        const char* stored;
        int gold;
        int highScore;
        std::vector<std::string> owned;
        std::vector<const char*> named;  // fields the warning names
    };
    // Each case damages a single field, and the others must come through unchanged. 1e20 is a
    // valid JSON number but far beyond an int, so it counts as bad and gives 0. In a list only the
    // bad entries are dropped: [30,"x",-5] still pays 30, making 70. A list of the wrong type is
    // lost as a whole, leaving just DEFAULT.
    const Case cases[] = {
        {R"({"HighScore":5,"unlockedChars":["DEFAULT","FOX"],"TotalGold":"lots","RewardGoldBag":[]})",
         0,
         5,
         {"DEFAULT", "FOX"},
         {"'TotalGold'"}},
        {R"({"HighScore":5,"unlockedChars":["DEFAULT","FOX"],"TotalGold":1e20,"RewardGoldBag":[]})",
         0,
         5,
         {"DEFAULT", "FOX"},
         {"'TotalGold'"}},
        {R"({"HighScore":"best","unlockedChars":["DEFAULT","FOX"],"TotalGold":40,"RewardGoldBag":[]})",
         40,
         0,
         {"DEFAULT", "FOX"},
         {"'HighScore'"}},
        {R"({"HighScore":5,"unlockedChars":["DEFAULT",7,"FOX"],"TotalGold":40,"RewardGoldBag":[]})",
         40,
         5,
         {"DEFAULT", "FOX"},
         {"'unlockedChars[1]'"}},
        {R"({"HighScore":5,"unlockedChars":{"a":1},"TotalGold":40,"RewardGoldBag":[]})",
         40,
         5,
         {"DEFAULT"},
         {"'unlockedChars'"}},
        {R"({"HighScore":5,"unlockedChars":["DEFAULT","FOX"],"TotalGold":40,"RewardGoldBag":[30,"x",-5]})",
         70,
         5,
         {"DEFAULT", "FOX"},
         {"'RewardGoldBag[1]'", "'RewardGoldBag': -5"}},
        {R"({"HighScore":5,"unlockedChars":["DEFAULT","FOX"],"TotalGold":-50,"RewardGoldBag":[]})",
         0,
         5,
         {"DEFAULT", "FOX"},
         {"'TotalGold'"}},
    };
    for (const Case& c : cases) {
        host::World w;
        auto& store = w.Get<host::PlayerPrefs>();
        store.SetString("Inventory", c.stored);
        host::LogCapture log;
        auto& inv = w.CreateGameObject("Inventory").AddComponent<InventoryManager>();
        EXPECT_EQ(inv.TotalGold(), c.gold) << c.stored;
        EXPECT_EQ(inv.HighScore(), c.highScore) << c.stored;
        EXPECT_EQ(inv.CharacterBought(), c.owned) << c.stored;

        int warnings = 0;
        std::string said;
        for (auto& l : log.Lines())
            if (l.level != host::LogLevel::Info) {
                // Keeps the text of the last warning; as exactly one is allowed, that is the one
                // examined below. Two bad entries in the same bag must therefore share a single
                // message.
                ++warnings;
                said = l.text;
            }
        EXPECT_EQ(warnings, 1) << c.stored;
        EXPECT_NE(said.find("\"Inventory\""), std::string::npos) << said;
        for (const char* field : c.named) EXPECT_NE(said.find(field), std::string::npos) << said;

        // The text as it was is kept under a side key that the warning names, and a save leaves it.
        std::vector<std::string> aside;
        // rfind with position 0 can match only at the start, so this is a prefix test. The rest of
        // the key is left open, and the warning has to spell it out.
        for (const std::string& key : store.Keys())
            if (key.rfind("Inventory.bad-", 0) == 0) aside.push_back(key);
        // Stops the test here on failure, since aside[0] is read next.
        ASSERT_EQ(aside.size(), 1u) << c.stored;
        EXPECT_NE(said.find(aside[0]), std::string::npos) << said;
        // Writes the repaired record over the main key, while the damaged text under the side key
        // has to stay byte for byte.
        inv.Save();
        EXPECT_EQ(store.GetString(aside[0]), c.stored);
        EXPECT_EQ(store.GetString("Inventory"), inv.GetSaveString());
    }
}

TEST_F(Inventory, GoldIsRefusedForBadAmountsAndOverspending) {
    InventoryManager& inv = Wake();
    host::LogCapture log;
    // Zero is ignored, whereas a negative amount is also logged. Neither raises an event.
    inv.IncreaseGold(0);
    inv.IncreaseGold(-5);
    EXPECT_EQ(log.Count("Inventory Invalid gold increase: -5"), 1);
    EXPECT_EQ(goldChanges, 0);
    inv.IncreaseGold(10);
    EXPECT_FALSE(inv.SpendGold(11));
    EXPECT_TRUE(log.Contains("Inventory Not enough gold!"));
    // Without this refusal, spending -1 would add a coin.
    EXPECT_FALSE(inv.SpendGold(-1));
    EXPECT_TRUE(inv.SpendGold(10));
    EXPECT_EQ(inv.TotalGold(), 0);
    // One event for the 10 gained and one for the 10 spent; the refused calls add none.
    EXPECT_EQ(goldChanges, 2);
    // The manager listens to COIN_DROP itself, so picked-up coins reach the total without a direct
    // call.
    ActionExt::Raise(GameEvents::COIN_DROP, 3);
    EXPECT_EQ(inv.TotalGold(), 3);
    // Revive pays its argument from the gold: the 3 coins cover it once, and the next call fails
    // at 0.
    EXPECT_TRUE(inv.Revive(3));
    EXPECT_EQ(inv.TotalGold(), 0);
    EXPECT_FALSE(inv.Revive(1));
    // The record still stands at 0, so an equal score is refused like a lower one.
    inv.SetHighScore(0);
    EXPECT_TRUE(log.Contains("New score is less than current high score. Can not set!"));
}

TEST_F(Inventory, BuyingNeedsTheFullPriceAndSavesAtOnce) {
    InventoryManager& inv = Wake();
    CharacterProfile fox = Character("FOX", 100);
    inv.IncreaseGold(99);
    EXPECT_FALSE(inv.BuyCharacter(fox));
    // Neither the refused purchase nor the gold gained before it has written anything; only the
    // successful purchase below saves.
    EXPECT_FALSE(prefs().HasKey("Inventory"));
    inv.IncreaseGold(1);
    EXPECT_TRUE(inv.BuyCharacter(fox));
    EXPECT_EQ(inv.TotalGold(), 0);
    EXPECT_TRUE(inv.IsCharacterInBag(fox));
    EXPECT_EQ(bought, 1);
    EXPECT_NE(prefs().GetString("Inventory").find("FOX"), std::string::npos);
    // Gives far more than the price, so the refusal that follows can only come from the fox being
    // owned already.
    inv.IncreaseGold(500);
    EXPECT_FALSE(inv.BuyCharacter(fox)) << "already owned";
    // A price of 0 is a valid purchase that leaves the gold at 500.
    CharacterProfile freebie = Character("FREE", 0);
    EXPECT_TRUE(inv.BuyCharacter(freebie));
    EXPECT_EQ(inv.TotalGold(), 500);
}

TEST_F(Inventory, RewardBagWaitsForTheNextLoadAndClearWipesEverything) {
    InventoryManager& inv = Wake();
    inv.IncreaseGold(5);
    // Goes into the bag and not into the total, which stays at 5 until the record is loaded again.
    inv.EarnRewardGold(30);
    inv.EarnRewardGold(0);
    EXPECT_EQ(inv.TotalGold(), 5);
    // The bag must be stored before LoadSave, which takes the record from the stored text: 5 + 30
    // = 35.
    inv.Save();
    inv.LoadSave();
    EXPECT_EQ(inv.TotalGold(), 35);
    // Forgets the events of the steps above, so the final check sees only the one raised by
    // clearing.
    goldChanges = 0;
    inv.ClearInventory();
    EXPECT_EQ(inv.TotalGold(), 0);
    EXPECT_EQ(inv.CharacterBought(), (std::vector<std::string>{"DEFAULT"}));
    EXPECT_EQ(prefs().GetString("Inventory", "x"), "");
    EXPECT_EQ(goldChanges, 1);
}

}  // namespace
