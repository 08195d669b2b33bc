/*
 * Runs a GameManager in a small world with hand-wired run state, profile and tracking data, and
 * checks which events it raises, in what order, and what reaches the stored preferences. The
 * Session fixture subscribes its loggers before the scene is loaded, then the tests drive the
 * manager by its methods, by raised events or by the world's focus and quit calls. The list of
 * events grows through a test, so it is cleared before a step that is checked alone. The last test
 * covers AutoStartAtLaunch and builds its own world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/TrackingData.h"
#include "core/ActionExt.h"
#include "core/AutoStartAtLaunch.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/object/Log.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/World.h"
#include "progress/ProfileData.h"
#include "tutorial/TutorialManager.h"

namespace {

struct Session : ::testing::Test {
    host::World world;
    GameSetting setting;
    InGameData inGame;
    ProfileData profile;
    TrackingData tracking;
    GameManager* gm = nullptr;
    std::vector<std::string> events;
    host::EventOwner listener;

    void SetUp() override {
        inGame.gameSetting = &setting;
        profile.SetStore(&world.Get<host::PlayerPrefs>());
        tracking.inGameData = &inGame;
        tracking.SetClock(&world.time());
        // Builds a handler that logs a fixed name. The name is held as a pointer, so pass a string
        // literal.
        auto log = [this](const char* n) { return [this, n] { events.push_back(n); }; };
        GameEvents::GAME_START.Subscribe(&listener, [this] {
            // Every start handler sees the fresh run state.
            events.push_back(inGame.CurrentDistance() == 0.f ? "GAME_START(fresh)" : "GAME_START(stale)");
        });
        GameEvents::START_RUN_ON_INTRO_ROAD.Subscribe(&listener, log("START_RUN_ON_INTRO_ROAD"));
        GameEvents::GAME_OVER.Subscribe(&listener, log("GAME_OVER"));
        GameEvents::GAME_SAVE.Subscribe(&listener, log("GAME_SAVE"));
        GameEvents::LOST_FOCUS.Subscribe(&listener, log("LOST_FOCUS"));
        GameEvents::LOST_FOCUS_PAUSE.Subscribe(&listener, log("LOST_FOCUS_PAUSE"));
        // The pointers are set inside the load callback, right after the component is added, so
        // they are in place by the time LoadScene returns. The first test expects the profile to
        // be loaded by then.
        world.LoadScene([&](host::World& w) {
            gm = &w.CreateGameObject("GameManager").AddComponent<GameManager>();
            gm->inGameData = &inGame;
            gm->profileData = &profile;
            gm->trackingData = &tracking;
            gm->keepLogOutput = true;
        });
    }
};

TEST_F(Session, StartUpConfiguresTheFrameRateAndLoadsTheProfile) {
    EXPECT_EQ(world.time().targetFrameRate(), 60);
    EXPECT_EQ(profile.CurrentCharacterId(), "DEFAULT");
    EXPECT_TRUE(gm->IsState(GameManager::State::INIT));
}

TEST_F(Session, StartGameResetsFirstThenRaisesInOrder) {
    // Leaves distance on the run state first. Without it, a manager that raised GAME_START before
    // its reset would still log the fresh variant.
    inGame.IncreaseDistance(50.f);
    gm->StartGame();
    EXPECT_EQ(events, (std::vector<std::string>{"GAME_START(fresh)", "START_RUN_ON_INTRO_ROAD"}));
    EXPECT_TRUE(gm->IsState(GameManager::State::PLAYING));
    EXPECT_TRUE(gm->multiplierAllowed()) << "its own intro handler allows stepping again";
}

TEST_F(Session, RiderTimeFactorFollowsSlowMotionAndFreeze) {
    gm->StartGame();
    struct Step {
        host::Event<>* event;
        float factor;
    };
    // Each row starts from what the row before left. A freeze gives 0 even in slow motion,
    // ROAD_DRAWN then goes to 1 and not back to 0.2, and SLOW_MOTION_DISABLE lifts a freeze as
    // well.
    const Step steps[] = {{&GameEvents::SLOW_MOTION_ENABLE, 0.2f},
                          {&GameEvents::FREEZE_TO_INPUT, 0.f},
                          {&GameEvents::ROAD_DRAWN, 1.f},
                          {&GameEvents::FREEZE_TO_INPUT, 0.f},
                          {&GameEvents::SLOW_MOTION_DISABLE, 1.f}};
    for (const Step& s : steps) {
        ActionExt::Raise(*s.event);
        EXPECT_FLOAT_EQ(gm->slowMotionTimeScale(), s.factor);
    }
    // Leaves the factor at 0.2, so that the new run has something to reset.
    ActionExt::Raise(GameEvents::SLOW_MOTION_ENABLE);
    gm->StartGame();
    EXPECT_FLOAT_EQ(gm->slowMotionTimeScale(), 1.f);
}

TEST_F(Session, GameOverKeepsTheBestScoreAndBackHomeSavesOnlyTheInventory) {
    struct Case {
        int stored;
        float distance;  // score = distance * 0.5
        int expected;
    };
    // 300 units make 150 points, which beats a stored 100 and equals a stored 150. 100 units make
    // 50 points, which must not lower the 150.
    const Case cases[] = {{100, 300.f, 150}, {150, 300.f, 150}, {150, 100.f, 150}};
    for (const Case& c : cases) {
        world.Get<host::PlayerPrefs>().SetInt("HIGHSCORE", c.stored);
        // Brings the profile in line with the value just stored, as it was last loaded before that
        // value was written.
        profile.Load();
        gm->StartGame();
        inGame.IncreaseDistance(c.distance);
        // Drops the events of the start, so the list holds just what GameOver raised.
        events.clear();
        gm->GameOver();
        EXPECT_EQ(events, (std::vector<std::string>{"GAME_OVER", "GAME_SAVE"}));
        EXPECT_EQ(world.Get<host::PlayerPrefs>().GetInt("HIGHSCORE"), c.expected);
        EXPECT_TRUE(gm->IsState(GameManager::State::END));
    }
    gm->StartGame();
    // 10000 units would make 5000 points, far above 150, so an unchanged HIGHSCORE shows that
    // going home does not record the score.
    inGame.IncreaseDistance(10000.f);
    events.clear();
    ActionExt::Raise(GameEvents::BACK_HOME);
    EXPECT_EQ(events, (std::vector<std::string>{"GAME_SAVE"}));
    EXPECT_EQ(world.Get<host::PlayerPrefs>().GetInt("HIGHSCORE"), 150);
    EXPECT_TRUE(gm->IsState(GameManager::State::END));
}

TEST_F(Session, FocusLossPausesOnlyARunBeingPlayed) {
    // No run has started yet, so the loss is announced without the pause event.
    world.SetApplicationFocus(false);
    EXPECT_EQ(events, (std::vector<std::string>{"LOST_FOCUS"}));
    gm->StartGame();
    events.clear();
    world.SetApplicationFocus(false);
    // Getting focus back adds nothing: the list still holds just the two events of the loss.
    world.SetApplicationFocus(true);
    EXPECT_EQ(events, (std::vector<std::string>{"LOST_FOCUS", "LOST_FOCUS_PAUSE"}));
    events.clear();
    // Quitting announces LOST_FOCUS alone, unlike the focus loss during the run above, which also
    // asks for a pause.
    world.Quit();
    EXPECT_EQ(events, (std::vector<std::string>{"LOST_FOCUS"}));
}

TEST(AutoStart, StartsOnlyUntilTheFirstGuidedRunIsFinished) {
    host::World world;
    auto& tm = world.CreateGameObject("T").AddComponent<TutorialManager>();
    auto& autoStart = world.CreateGameObject("A").AddComponent<AutoStartAtLaunch>();
    int starts = 0;
    autoStart.autoStart.Subscribe(&autoStart, [&] { ++starts; });
    autoStart.StartGame();
    EXPECT_EQ(starts, 1);
    // With this step marked as finished the same call raises nothing, so starts stays at 1.
    tm.SetFinishTutorial(TutorialManager::TUTORIAL_STEP::FIRST_TIME_TUTORIAL);
    autoStart.StartGame();
    EXPECT_EQ(starts, 1);
}

}  // namespace
