/*
 * Wakes a TutorialManager inside a test world and checks which steps it records, what it stores,
 * which events it raises and when a run may accept input. The fixture notes two game events, Wake
 * adds the component under test, and StartRun raises the pair of events that begins a run. The
 * record is read back from PlayerPrefs under "Tutorial" as JSON text, so the stored format is
 * pinned along with the answers. Tests that need a record at wake-up store it first and only then
 * add the component, in a world of their own.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "host/object/Log.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/World.h"
#include "progress/InventoryManager.h"
#include "road/RoadMeshGenerator.h"
#include "tutorial/TutorialManager.h"

namespace {

using Step = TutorialManager::TUTORIAL_STEP;

struct Tutorial : ::testing::Test {
    host::World world;
    // The two event arguments, in the order the events were raised. They are not the step numbers
    // that go into the stored list.
    std::vector<std::pair<int, int>> completed;
    int unlocks = 0;
    // Declared last and therefore destroyed first, while the vector and the counter that its
    // callbacks write to still exist.
    host::EventOwner listener;

    void SetUp() override {
        GameEvents::TUTORIAL_STEP_COMPLETE.Subscribe(&listener,
                                                     [this](int t, int s) { completed.emplace_back(t, s); });
        GameEvents::UNLOCK_INPUT.Subscribe(&listener, [this] { ++unlocks; });
    }
    // Not part of SetUp, so a test can put other components into the world first, as the inventory
    // test does.
    TutorialManager& Wake() { return world.CreateGameObject("Tutorial").AddComponent<TutorialManager>(); }
    // A run starts as the game manager starts it.
    static void StartRun() {
        // The order matters: GAME_START alone leaves drawing locked, as the drawer test below
        // shows, so it has to come before the event that lets the run begin.
        ActionExt::Raise(GameEvents::GAME_START);
        ActionExt::Raise(GameEvents::START_RUN_ON_INTRO_ROAD);
    }
};

// Each save stores the record as it is then, also after a longer one was stored.
TEST_F(Tutorial, EachSaveStoresExactlyTheRecordAsItIsThen) {
    TutorialManager& tm = Wake();
    // Six copies make the stored text long, and five resets, each taking one copy away, leave a
    // single 0. A save that wrote over only the front of a kept buffer would leave a tail such as
    // ",0,0]}" behind.
    for (int i = 0; i < 6; ++i) tm.SetFinishTutorial(Step::FIRST_TIME_TUTORIAL);
    EXPECT_EQ(world.Get<host::PlayerPrefs>().GetString("Tutorial"), R"({"CompleteTutorialList":[0,0,0,0,0,0]})");
    for (int i = 0; i < 5; ++i) tm.ResetTutorial(Step::FIRST_TIME_TUTORIAL);
    // Saving explicitly keeps the check independent of whether a single-step reset writes the
    // record by itself.
    tm.Save();
    EXPECT_EQ(world.Get<host::PlayerPrefs>().GetString("Tutorial"), R"({"CompleteTutorialList":[0]})");
    EXPECT_EQ(tm.GetSaveString(), R"({"CompleteTutorialList":[0]})");
}

TEST_F(Tutorial, FirstLaunchHasNothingFinishedAndNoGuidedRun) {
    TutorialManager& tm = Wake();
    for (int s = 0; s < TutorialManager::kStepCount; ++s)
        EXPECT_FALSE(tm.IsFinishTutorial(static_cast<Step>(s)));
    EXPECT_FALSE(tm.IsInTutorial());
}

TEST_F(Tutorial, FinishingStepsRecordsDuplicatesAndRaisesOnlyTheFirstTime) {
    TutorialManager& tm = Wake();
    tm.SetFinishTutorial(Step::CHARACTER_BUY_4_BUY_CHARACTER);
    tm.SetFinishTutorial(Step::CHARACTER_BUY_4_BUY_CHARACTER);
    tm.SetFinishTutorialLaser();
    tm.SetFinishTutorial(Step::FIRST_TIME_TUTORIAL);
    // Four calls give four list entries in call order, 6, 6, 2, 0, but only two events. The order
    // of the pairs counts too, since the vectors are compared element by element.
    EXPECT_EQ(completed, (std::vector<std::pair<int, int>>{{4, 0}, {3, 0}}));
    EXPECT_EQ(tm.GetSaveString(), R"({"CompleteTutorialList":[6,6,2,0]})");
    EXPECT_EQ(world.Get<host::PlayerPrefs>().GetString("Tutorial"), tm.GetSaveString());
    tm.ResetTutorial(Step::CHARACTER_BUY_4_BUY_CHARACTER);  // removes one copy only
    EXPECT_TRUE(tm.IsFinishTutorial(Step::CHARACTER_BUY_4_BUY_CHARACTER));
    tm.ResetTutorial(Step::CHARACTER_BUY_4_BUY_CHARACTER);
    EXPECT_FALSE(tm.IsFinishTutorial(Step::CHARACTER_BUY_4_BUY_CHARACTER));
    EXPECT_FALSE(tm.IsInTutorial());
}

TEST_F(Tutorial, StoredRecordsLoadOrFallBackToFresh) {
    struct Case {
        const char* stored;
        std::vector<Step> finished;
        bool warns;
    };
    // The rows range from a sound record to text that does not parse and a list with numbers that
    // are no step. In the last row 42 and -1 cost a warning, yet the 0 beside them still counts as
    // finished.
    const Case cases[] = {
        {R"({"CompleteTutorialList":[0,3,4,5,6]})",
         {Step::FIRST_TIME_TUTORIAL, Step::CHARACTER_BUY_1_RESULT, Step::CHARACTER_BUY_4_BUY_CHARACTER},
         false},
        {"", {}, false},
        {"garbage]]", {}, true},
        {R"({"CompleteTutorialList":[0,42,-1]})", {Step::FIRST_TIME_TUTORIAL}, true},
    };
    for (const Case& c : cases) {
        host::World w;
        // Must come before AddComponent, because the record is loaded as the component wakes. The
        // log capture also starts before that, or the warning would be missed.
        w.Get<host::PlayerPrefs>().SetString("Tutorial", c.stored);
        host::LogCapture log;
        auto& tm = w.CreateGameObject("T").AddComponent<TutorialManager>();
        for (Step s : c.finished) EXPECT_TRUE(tm.IsFinishTutorial(s)) << c.stored;
        EXPECT_EQ(log.Lines().empty(), !c.warns) << c.stored;
        // COUNT marks the end of the steps and is not one itself, so it must read as unfinished
        // whatever was stored.
        EXPECT_FALSE(tm.IsFinishTutorial(Step::COUNT));
    }
}

TEST_F(Tutorial, ABadEntryKeepsTheOtherStepsAndTheStoredTextIsKeptAside) {
    struct Case {
        const char* stored;
        std::vector<Step> finished;
        // The fragment the log line must contain: list name and index for an entry of the wrong
        // type, list name and value for a number that is no step, and the list name alone when the
        // value is not a list.
        const char* named;
    };
    const Case cases[] = {
        {R"({"CompleteTutorialList":[0,"x",3]})",
         {Step::FIRST_TIME_TUTORIAL, Step::CHARACTER_BUY_1_RESULT},
         "'CompleteTutorialList[1]'"},
        {R"({"CompleteTutorialList":[0,1,42]})",
         {Step::FIRST_TIME_TUTORIAL, Step::SECOND_TIME_TUTORIAL},
         "'CompleteTutorialList': 42"},
        {R"({"CompleteTutorialList":"all"})", {}, "'CompleteTutorialList'"},
    };
    for (const Case& c : cases) {
        host::World w;
        auto& store = w.Get<host::PlayerPrefs>();
        store.SetString("Tutorial", c.stored);
        host::LogCapture log;
        auto& tm = w.CreateGameObject("T").AddComponent<TutorialManager>();
        // Counting all finished steps and then checking each expected one proves that exactly
        // those are finished. For [0,"x",3] the count must be 2, with steps 0 and 3 set, so the
        // bad entry neither hides the 3 after it nor turns into a step.
        int finished = 0;
        for (int s = 0; s < TutorialManager::kStepCount; ++s)
            finished += tm.IsFinishTutorial(static_cast<Step>(s));
        EXPECT_EQ(finished, static_cast<int>(c.finished.size())) << c.stored;
        for (Step s : c.finished) EXPECT_TRUE(tm.IsFinishTutorial(s)) << c.stored;
        ASSERT_EQ(log.Lines().size(), 1u) << c.stored;
        const std::string& said = log.Lines()[0].text;
        EXPECT_NE(said.find("\"Tutorial\""), std::string::npos) << said;
        EXPECT_NE(said.find(c.named), std::string::npos) << said;

        std::string aside;
        // Only the start of the key is fixed, so it has to be searched for. Calling rfind with
        // position 0 matches at the very beginning or not at all.
        for (const std::string& key : store.Keys())
            if (key.rfind("Tutorial.bad-", 0) == 0) aside = key;
        ASSERT_FALSE(aside.empty()) << c.stored;
        tm.SetFinishTutorial(Step::REVERSE_GRAVITY);  // writes the record
        // The save has just replaced the text under the main key, so the copy set aside is now the
        // one place where the unreadable record survives.
        EXPECT_EQ(store.GetString(aside), c.stored);
        EXPECT_EQ(store.GetString("Tutorial"), tm.GetSaveString());
    }
}

TEST_F(Tutorial, GameStartUnlocksDrawingWhenNoGuidedRunCanBeShown) {
    TutorialManager& tm = Wake();
    host::GameObject& intro = world.CreateGameObject("IntroRoad");
    intro.SetActive(false);
    // Only the intro road is set and FirstTutorialRoads is left alone, so there is no guided run
    // to show. The start must then unlock input once instead of waiting for a run nobody can
    // finish.
    tm.RoadIntro = &intro;
    StartRun();
    EXPECT_TRUE(intro.activeSelf());
    EXPECT_EQ(unlocks, 1);
    EXPECT_FALSE(tm.IsInTutorial());
    EXPECT_FALSE(tm.IsFinishTutorial(Step::FIRST_TIME_TUTORIAL)) << "an untraced guided run is not finished";
}

TEST_F(Tutorial, GameStartShowsTheFirstGuidedRunUntilItIsFinished) {
    TutorialManager& tm = Wake();
    std::vector<host::GameObject*> roads;
    for (int i = 0; i < 3; ++i) roads.push_back(&world.CreateGameObject("TutorialRoad" + std::to_string(i)));
    tm.FirstTutorialRoads = roads;
    StartRun();
    // Input stays locked at this point because the guided run is showing. The count reaches 1 only
    // at the second StartRun, once the step is recorded as finished.
    EXPECT_EQ(unlocks, 0);
    EXPECT_TRUE(tm.IsInTutorial(Step::FIRST_TIME_TUTORIAL));
    EXPECT_TRUE(roads[0]->activeSelf());
    EXPECT_FALSE(roads[1]->activeSelf());
    tm.SetFinishTutorial(Step::FIRST_TIME_TUTORIAL);
    ActionExt::Raise(GameEvents::GAME_OVER);  // a finished first run hides its roads
    EXPECT_FALSE(roads[0]->activeSelf());
    StartRun();
    EXPECT_EQ(unlocks, 1);
}

TEST_F(Tutorial, DrawingIsOpenWhenTheRunStartsWhicheverOfTutorialAndDrawerWokeFirst) {
    // The order of the AddComponent calls decides which component wakes first, so both orders are
    // tried on one object. The stored 0 marks the first tutorial as finished, so no guided run
    // holds drawing back.
    for (bool drawerFirst : {true, false}) {
        host::World w;
        w.Get<host::PlayerPrefs>().SetString("Tutorial", R"({"CompleteTutorialList":[0]})");
        host::GameObject& obj = w.CreateGameObject("Managers");
        RoadMeshGenerator* drawer = drawerFirst ? &obj.AddComponent<RoadMeshGenerator>() : nullptr;
        obj.AddComponent<TutorialManager>();
        if (!drawer) drawer = &obj.AddComponent<RoadMeshGenerator>();
        StartRun();
        EXPECT_TRUE(drawer->IsAllowDraw()) << (drawerFirst ? "drawer woke first" : "tutorial woke first");
        // Going back to locked shows that the open state came from the run starting and is not
        // simply how the drawer always answers.
        ActionExt::Raise(GameEvents::GAME_START);
        EXPECT_FALSE(drawer->IsAllowDraw()) << "a game start alone still locks";
    }
}

TEST_F(Tutorial, ResetTutorialAlsoWipesTheInventory) {
    auto& inv = world.CreateGameObject("Inv").AddComponent<InventoryManager>();
    TutorialManager& tm = Wake();
    inv.IncreaseGold(50);
    tm.SetFinishTutorial(Step::FIRST_TIME_TUTORIAL);
    // The form without an argument empties the whole list and stores that empty list, where the
    // form with a step removes one copy. The inventory is never handed to the manager here, yet
    // its 50 gold must be gone as well.
    tm.ResetTutorial();
    EXPECT_FALSE(tm.IsFinishTutorial(Step::FIRST_TIME_TUTORIAL));
    EXPECT_EQ(inv.TotalGold(), 0);
    EXPECT_EQ(world.Get<host::PlayerPrefs>().GetString("Tutorial"), R"({"CompleteTutorialList":[]})");
}

}  // namespace
