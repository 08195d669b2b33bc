// The guided runs in the assembled scene, played with a scripted finger as a new player
// plays them, and the tutorial manager's run logic on plain roads.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "game/ScriptedRun.h"
#include "host/data/PlayerPrefs.h"
#include "host/physics/BoxCollider2D.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "items/SlowmotionTrigger.h"
#include "tutorial/HandTouchCollider.h"
#include "tutorial/IntroRoadAfterTutorial.h"
#include "tutorial/LaserTutorialCheck.h"
#include "tutorial/PreDefineRoadTutorial.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialTextOverlay.h"
#include "ui/Localization.h"

namespace {

using Step = TutorialManager::TUTORIAL_STEP;
using Pairs = std::vector<std::pair<int, int>>;

// The player's own road: a short stroke a little under and ahead of the rider.
void DrawUnderTheRider(scenetest::ScriptedRun& run) {
    // Both ends are turned into pixels before the first press, so the stroke stays a straight line
    // on the screen even if the camera moves while it is drawn.
    host::Vector3 r = run.scene.rider->transform().position();
    host::Vector2 a = run.ToPixels({r.x + 0.5f, r.y - 2.f, 0.f}),
                  b = run.ToPixels({r.x + 4.f, r.y - 2.5f, 0.f});
    // Eleven presses, one a frame, from k = 0 at a to k = 10 at b; k = 5 lands half way. The
    // finger is not lifted in between, so they make one road.
    for (int k = 0; k <= 10; ++k) {
        run.Press(a.x + (b.x - a.x) * k / 10.f, a.y + (b.y - a.y) * k / 10.f);
        run.Frame();
    }
    run.Lift();
    run.Frames(2);
}

// A new player's first launch, with a finger that traces what the hand shows.
struct GuidedRun : ::testing::Test {
    // Must stay the first member: tm below is bound to an object inside run.scene, and members are
    // initialised in the order they are declared.
    scenetest::ScriptedRun run{scenetest::ScriptedRun::NewPlayer()};
    TutorialManager& tm = *run.scene.tutorialManager;
    Pairs completed;
    host::EventOwner listener;

    // Subscribes before any start so that no completed step is missed. A new player's launch may
    // already be riding, and starting again would restart that run, so StartRun is called only
    // when it is not.
    void SetUp() override {
        GameEvents::TUTORIAL_STEP_COMPLETE.Subscribe(&listener,
                                                     [this](int t, int s) { completed.emplace_back(t, s); });
        if (!run.scene.gameManager->IsState(GameManager::State::PLAYING)) run.StartRun();
    }
    // Looks the road up afresh on each call; at() throws for an index past the placed roads
    // instead of reading beyond the list.
    PreDefineRoadTutorial& Road(size_t i) {
        return *tm.FirstTutorialRoads.at(i)->GetComponent<PreDefineRoadTutorial>();
    }
    // Plays on until road i is placed and waits for the finger.
    void UntilReady(size_t i) {
        // The condition is tried for at most 900 frames, so a road that is never offered fails the
        // test instead of hanging it. The ASSERT returns from this helper only, and the test goes
        // on.
        ASSERT_TRUE(run.FramesUntil([&] { return Road(i).AllowDraw; }, 900))
            << "road " << i << " never offered";
    }
    // Presses on each listed mark in turn (a few frames each), then lifts.
    void Trace(PreDefineRoadTutorial& road, const std::vector<size_t>& marks) {
        // The finger stays down from mark to mark, so the whole list is one stroke, and leaving an
        // index out makes a gap. Each position is turned into pixels just before its press, as the
        // view may have moved since the last one. The lift at the end is what makes the road
        // settle: complete if all marks were touched, wiped if not.
        for (size_t m : marks) {
            host::Vector2 at = run.ToPixels(road.handTouchList.at(m)->transform().position());
            run.Press(at.x, at.y);
            run.Frames(3);
        }
        run.Lift();
        run.Frames(2);
    }
    void TraceAll(size_t i) {
        std::vector<size_t> all;
        for (size_t m = 0; m < Road(i).handTouchList.size(); ++m) all.push_back(m);
        Trace(Road(i), all);
    }
    float Fuel() const { return run.scene.inGameData.CurrentFuel(); }
};

// The 120 idle frames show that the lesson does not time out: the ride is still frozen and the
// hand and sentence are still up afterwards. The text is compared through Localization, so the
// test does not depend on the wording.
TEST_F(GuidedRun, ANewPlayerWhoDoesNothingWaitsAtTheFirstRoadWithTheHandAndTheSentence) {
    EXPECT_TRUE(tm.IsInTutorial(Step::FIRST_TIME_TUTORIAL));
    UntilReady(0);
    run.Frames(120);
    EXPECT_TRUE(run.Frozen());
    EXPECT_TRUE(uitest::SceneWorld::Shown(Road(0).HandTutorial));
    EXPECT_TRUE(uitest::SceneWorld::Shown(Road(0).m_display));
    EXPECT_TRUE(run.scene.textOverlay->IsShown());
    EXPECT_EQ(run.scene.textOverlay->m_text->text(), Localization::Instance().GetString("GUI_TUTO_1_1"));
    EXPECT_FALSE(run.scene.roadDrawer->IsAllowDraw()) << "free drawing stays locked in the guided run";
}

// Each traced road reports the pair (1, i + 1), but the tutorial itself is recorded only when the
// player draws a road of their own, so after three roads the run still counts as a lesson.
TEST_F(GuidedRun, TracingTheThreeRoadsThenAFreeRoadFinishesTheFirstTutorial) {
    for (size_t i = 0; i < 3; ++i) {
        UntilReady(i);
        TraceAll(i);
        EXPECT_TRUE(Road(i).IsCompleted()) << "road " << i;
        EXPECT_FALSE(run.scene.textOverlay->IsShown());
        EXPECT_FALSE(run.Frozen()) << "the rider rides on once the road is traced";
        EXPECT_EQ(run.scene.roadDrawer->IsAllowDraw(), i == 2)
            << "free drawing opens after the last road only";
    }
    EXPECT_EQ(completed, (Pairs{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_FALSE(tm.IsFinishTutorial(Step::FIRST_TIME_TUTORIAL)) << "finished only by a free road";
    EXPECT_TRUE(tm.IsInTutorial());
    // Tracing takes fuel for each mark, so a full tank here means it was filled up again when the
    // last road was done.
    EXPECT_FLOAT_EQ(Fuel(), run.scene.inGameData.CurrentMaxFuel()) << "the lesson ends on a full tank";
    // The rider's next fall asks for the player's own road.
    ASSERT_TRUE(run.FramesUntil([&] { return run.scene.textOverlay->IsShown(); }, 600));
    EXPECT_EQ(run.scene.textOverlay->m_text->text(), Localization::Instance().GetString("GUI_TUTO_1_5"));
    DrawUnderTheRider(run);
    EXPECT_TRUE(tm.IsFinishTutorial(Step::FIRST_TIME_TUTORIAL));
    EXPECT_FALSE(tm.IsInTutorial());
    EXPECT_FALSE(run.scene.textOverlay->IsShown());
    // Read from PlayerPrefs and not from the manager, which proves that the progress was stored
    // and not just kept in memory.
    EXPECT_EQ(run.world.world.Get<host::PlayerPrefs>().GetString("Tutorial"),
              R"({"CompleteTutorialList":[0]})");
}

// PercentValue counts only the unbroken row of touched marks from the first one. Of four marks,
// one or two in a row give 0, three give 2/3, and all four give 1.
TEST_F(GuidedRun, ProgressFollowsTheLeadingTouchedMarksAndALiftWithAGapWipesAndRefunds) {
    UntilReady(0);
    PreDefineRoadTutorial& road = Road(0);
    ASSERT_EQ(road.handTouchList.size(), 4u);
    // Taken before the first press, as the level that both wipes below have to restore.
    const float full = Fuel();
    auto at = [&](size_t m) { return run.ToPixels(road.handTouchList[m]->transform().position()); };
    // Marks 1 and 2 draw nothing yet; mark 3 draws 2 / (4 - 1). Back over mark 1 costs nothing more.
    for (size_t m : {0u, 1u}) {
        run.Press(at(m).x, at(m).y);
        run.Frames(2);
    }
    EXPECT_FLOAT_EQ(road.PercentValue, 0.f);
    run.Press(at(2).x, at(2).y);
    run.Frames(2);
    EXPECT_FLOAT_EQ(road.PercentValue, 2.f / 3.f);
    run.Press(at(0).x, at(0).y);
    run.Frames(2);
    // Four presses but three different marks, so three uses are charged. The expected value stops
    // at 0, as the tank does, should three uses be more than it holds.
    EXPECT_FLOAT_EQ(
        Fuel(), full - 3 * HandTouchCollider::FUEL_USE < 0.f ? 0.f : full - 3 * HandTouchCollider::FUEL_USE);
    // Lifted with mark 4 untouched: wiped, every touch's fuel back, nothing drawn.
    run.Lift();
    run.Frames(2);
    EXPECT_FALSE(road.IsCompleted());
    EXPECT_FLOAT_EQ(Fuel(), full);
    EXPECT_FLOAT_EQ(road.PercentValue, 0.f);
    for (auto* mark : road.handTouchList) EXPECT_FALSE(mark->IsTouched());
    // A gap: marks 1, 2 and 4 touched stop the progress at the gap and the lift wipes them.
    Trace(road, {0, 1, 3});
    // The last mark was touched but the third was not, so reaching the end of the road is not
    // enough to complete it.
    EXPECT_FALSE(road.IsCompleted());
    EXPECT_FLOAT_EQ(Fuel(), full);
    EXPECT_TRUE(tm.IsInTutorial(Step::FIRST_TIME_TUTORIAL));
    EXPECT_TRUE(completed.empty());
}

// Each touched mark has to remember what it really took. A refund of a fixed FUEL_USE for each of
// the three marks would leave the tank above the 1 it started with.
TEST_F(GuidedRun, AWipeGivesBackOnlyTheFuelTheTouchesTook) {
    UntilReady(0);
    run.scene.inGameData.SetCurrentFuel(1.f);  // one mark's worth is not there
    Trace(Road(0), {0, 1, 2});
    EXPECT_FLOAT_EQ(Fuel(), 1.f) << "an empty tank gave nothing, so nothing comes back for it";
}

// The road is ready before the mark is moved, so a refused touch cannot be put down to a road that
// was not yet taking any.
TEST_F(GuidedRun, AMarkUnderAnInterfaceElementIsNotTouched) {
    UntilReady(0);
    HandTouchCollider& mark = *Road(0).handTouchList[0];
    // Move the mark under the pause button and hold the finger there.
    host::Vector2 px = run.scene.hud.pauseButton->GetComponent<host::RectTransform>()->screenRect().center();
    host::Vector3 w = run.scene.camera->ScreenToWorldPoint({px.x, px.y, 0.f});
    mark.transform().SetPosition({w.x, w.y, 0.f});
    // The press point is worked out again from the moved mark, so the finger is right on it and
    // only the button above can keep the touch away.
    host::Vector2 at = run.ToPixels(mark.transform().position());
    run.Press(at.x, at.y);
    run.Frames(3);
    EXPECT_FALSE(mark.IsTouched());
    run.Lift();
    run.Frames(2);
}

TEST_F(GuidedRun, ACompletedRoadIgnoresFurtherTouches) {
    UntilReady(0);
    TraceAll(0);
    ASSERT_TRUE(Road(0).IsCompleted());
    // Taken after the road is complete, so any change found later comes from the second stroke.
    // The single pair in completed shows that the step is not reported again either.
    const float fuel = Fuel();
    Trace(Road(0), {0, 1, 2});
    EXPECT_TRUE(Road(0).IsCompleted());
    EXPECT_FLOAT_EQ(Road(0).PercentValue, 1.f);
    EXPECT_FLOAT_EQ(Fuel(), fuel);
    EXPECT_EQ(completed, (Pairs{{1, 1}}));
}

// Road 0 is complete and road 1 half traced when the run is lost, so the restart has to clear both
// a finished road and a begun one. Only these two were touched, which is why the loop stops at 2.
TEST_F(GuidedRun, AGuidedRunLostOnRoadTwoStartsAgainFromRoadZeroWithEveryRoadReset) {
    UntilReady(0);
    TraceAll(0);
    UntilReady(1);
    Trace(Road(1), {0, 1});
    run.scene.gameManager->GameOver();  // the run ends there, as a loss ends it
    EXPECT_TRUE(tm.IsInTutorial()) << "still in the guided run until the next start";
    run.StartRun();
    run.Frame();
    EXPECT_TRUE(tm.IsInTutorial(Step::FIRST_TIME_TUTORIAL));
    EXPECT_EQ(tm.currentTutorialRoadIndex, 0);
    EXPECT_TRUE(tm.FirstTutorialRoads[0]->activeSelf());
    EXPECT_FALSE(tm.FirstTutorialRoads[1]->activeSelf());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Road(i).IsCompleted()) << i;
        EXPECT_FLOAT_EQ(Road(i).PercentValue, 0.f) << i;
        for (auto* mark : Road(i).handTouchList) EXPECT_FALSE(mark->IsTouched());
    }
    // And it plays as the first time.
    UntilReady(0);
    TraceAll(0);
    EXPECT_TRUE(Road(0).IsCompleted());
}

// The second launch is seeded as a player who has already played, so it must wait in the menu. The
// 200 frames after its start give the guided roads time to show up if the lesson were wrongly
// begun.
TEST(GuidedRunNext, TheNextLaunchAfterTheFirstTutorialStartsInTheMenu) {
    scenetest::ScriptedRun run{scenetest::ScriptedRun::NewPlayer()};
    EXPECT_TRUE(run.scene.gameManager->IsState(GameManager::State::PLAYING))
        << "a new player's launch rides at once";
    uitest::SceneWorld::Seed played;
    played.consented = true;
    scenetest::ScriptedRun next{played};
    EXPECT_FALSE(next.scene.gameManager->IsState(GameManager::State::PLAYING));
    next.StartRun();
    next.Frames(200);
    EXPECT_FALSE(next.scene.tutorialManager->IsInTutorial());
    for (host::GameObject* road : next.scene.tutorialManager->FirstTutorialRoads)
        EXPECT_FALSE(road->activeSelf());
}

// Meeting reversed gravity only makes the lesson due; it is given at the next start. That is why
// the event is raised in one run, the run is ended, and the lesson is looked for in the second.
TEST(UpsideDownLesson, AfterReversedGravityTheNextRunTeachesTracingThenTheHintOpensDrawing) {
    scenetest::ScriptedRun run;
    TutorialManager& tm = *run.scene.tutorialManager;
    // A player past the first guided run only.
    tm.ResetTutorial(Step::UP_SIDE_DOWN_TUTORIAL);
    tm.ResetTutorial(Step::SECOND_TIME_TUTORIAL);
    run.StartRun();
    run.Frames(30);
    ActionExt::Raise(GameEvents::REVERSE_GRAVITY_ON);  // the run meets a reversed section
    run.scene.gameManager->GameOver();
    run.StartRun();
    ASSERT_TRUE(tm.IsInTutorial(Step::UP_SIDE_DOWN_TUTORIAL));
    auto& road = *tm.SecondTutorialRoads.at(0)->GetComponent<PreDefineRoadTutorial>();
    ASSERT_TRUE(run.FramesUntil([&] { return road.AllowDraw; }, 900));
    EXPECT_EQ(run.scene.textOverlay->m_text->text(), Localization::Instance().GetString("GUI_TUTO_2_1"));
    // All marks are pressed in one stroke without a lift between them, since a lift with marks
    // still untouched would wipe the road.
    for (HandTouchCollider* mark : road.handTouchList) {
        host::Vector2 at = run.ToPixels(mark->transform().position());
        run.Press(at.x, at.y);
        run.Frames(3);
    }
    run.Lift();
    run.Frames(2);
    ASSERT_TRUE(road.IsCompleted());
    EXPECT_TRUE(tm.IsFinishTutorial(Step::UP_SIDE_DOWN_TUTORIAL));
    EXPECT_FALSE(run.scene.roadDrawer->IsAllowDraw()) << "the hint holds drawing until it has caught up";
    // A moment later the hint follows the rider; its zone slows the ride and opens drawing.
    ASSERT_TRUE(run.FramesUntil([&] { return run.scene.roadDrawer->IsAllowDraw(); }, 180));
    EXPECT_TRUE(uitest::SceneWorld::Shown(run.scene.introHint->Display));
    EXPECT_EQ(run.scene.textOverlay->m_text->text(), Localization::Instance().GetString("GUI_TUTO_1_3"));
    DrawUnderTheRider(run);
    EXPECT_FALSE(uitest::SceneWorld::Shown(run.scene.introHint->Display))
        << "the first road puts the hint away";
    EXPECT_FALSE(run.scene.textOverlay->IsShown());
}

// The hint must not have been given before, which the first ASSERT makes sure of; the laser rig
// further down shows that a player already marked gets no slow zone. The ride goes to 0.2 of its
// speed and returns to 1 when the road is drawn.
TEST(LaserHintScene, TheFirstReversedSectionSlowsTheRideAndShowsTheHandUntilARoadIsDrawn) {
    scenetest::ScriptedRun run;
    TutorialManager& tm = *run.scene.tutorialManager;
    ASSERT_FALSE(tm.IsFinishTutorial(Step::REVERSE_GRAVITY));
    run.StartRun();
    run.Frames(60);
    ActionExt::Raise(GameEvents::REVERSE_GRAVITY_ON);
    run.Frames(3);
    EXPECT_FLOAT_EQ(run.scene.gameManager->slowMotionTimeScale(), 0.2f);
    EXPECT_TRUE(uitest::SceneWorld::Shown(run.scene.laserTutorial->HandTutorialLaser));
    DrawUnderTheRider(run);
    EXPECT_TRUE(tm.IsFinishTutorial(Step::REVERSE_GRAVITY));
    EXPECT_FALSE(uitest::SceneWorld::Shown(run.scene.laserTutorial->HandTutorialLaser));
    EXPECT_FLOAT_EQ(run.scene.gameManager->slowMotionTimeScale(), 1.f);
}

// The tutorial manager on plain roads: which road shows, what is raised, what is recorded.
struct LessonRig {
    // There is no rider or drawing here: the roads are bare objects and the tests raise the game's
    // events by hand, so only the manager's own decisions are seen.
    host::World world;
    Pairs completed;
    int unlocks = 0;
    host::EventOwner listener;
    std::vector<host::GameObject*> first, second;
    host::GameObject* hint = nullptr;

    // The stored progress and the listeners are in place before the manager exists, so it can find
    // the one and the tests miss none of its events. The handlers capture this, so the rig must
    // stay where it was made.
    TutorialManager& Wake(const char* stored) {
        world.Get<host::PlayerPrefs>().SetString("Tutorial", stored);
        GameEvents::TUTORIAL_STEP_COMPLETE.Subscribe(&listener,
                                                     [this](int t, int s) { completed.emplace_back(t, s); });
        GameEvents::UNLOCK_INPUT.Subscribe(&listener, [this] { ++unlocks; });
        auto& tm = world.CreateGameObject("Tutorial").AddComponent<TutorialManager>();
        // emplace_back returns the new element, so the same pointer goes into the rig's list and
        // the manager's, and the tests can watch exactly the roads the manager switches.
        for (int i = 0; i < 3; ++i)
            tm.FirstTutorialRoads.push_back(first.emplace_back(&world.CreateGameObject("R")));
        tm.SecondTutorialRoads.push_back(second.emplace_back(&world.CreateGameObject("S")));
        hint = &world.CreateGameObject("Hint");
        // Switched off at first, so that finding it active later can only be the lesson's doing.
        hint->SetActive(false);
        tm.IntroHandAfterTutorial = hint;
        return tm;
    }
    // Both events are needed, in this order, for what the tests treat as one run's start.
    static void Start() {
        ActionExt::Raise(GameEvents::GAME_START);
        ActionExt::Raise(GameEvents::START_RUN_ON_INTRO_ROAD);
    }
};

TEST(Lessons, TheFirstRunShowsItsRoadsInTurnAndOnlyAFreeRoadFinishesIt) {
    LessonRig t;
    // Binds every member by reference in the order of declaration, so adding, removing or moving a
    // member of LessonRig means changing this line too. The casts below only quiet warnings about
    // unused names.
    auto& [world, completed, unlocks, listener, first, second, hint] = t;
    (void)world, (void)listener, (void)second, (void)hint;
    TutorialManager& tm = t.Wake("");
    auto Start = LessonRig::Start;
    Start();
    EXPECT_EQ(unlocks, 0);
    for (int i = 0; i < 3; ++i) {
        // Roads already drawn stay visible: at i = 1 the first two are active and the third is
        // not.
        for (int j = 0; j < 3; ++j) EXPECT_EQ(first[j]->activeSelf(), j <= i) << i << j;
        ActionExt::Raise(GameEvents::TUTORIAL_ROAD_DRAWED);
    }
    EXPECT_EQ(completed, (Pairs{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(tm.IsInTutorial(Step::FIRST_TIME_TUTORIAL));
    // The first free road records the tutorial. The second must find nothing listening, or the
    // saved list would hold 0 twice.
    ActionExt::Raise(GameEvents::ROAD_DRAWN);
    ActionExt::Raise(GameEvents::ROAD_DRAWN);  // the handler went with the first
    EXPECT_EQ(tm.GetSaveString(), R"({"CompleteTutorialList":[0]})");
    EXPECT_FALSE(tm.IsInTutorial());
}

// Each case plays one run, with or without a reversal, and looks at what the second start chooses.
// COUNT stands for no tutorial; with 7 already in the stored list the lesson is not given again.
TEST(Lessons, TheUpsideDownLessonFollowsTheFirstRunThatMeetsReversedGravity) {
    auto Start = LessonRig::Start;
    struct Case {
        const char* stored;
        bool reversed;
        Step expected;  // current at the next start
    };
    const Case cases[] = {
        {R"({"CompleteTutorialList":[0]})", true, Step::UP_SIDE_DOWN_TUTORIAL},
        {R"({"CompleteTutorialList":[0]})", false, Step::COUNT},
        {R"({"CompleteTutorialList":[0,7]})", true, Step::COUNT},
        {"", true, Step::FIRST_TIME_TUTORIAL},  // the first run comes first
    };
    for (const Case& c : cases) {
        LessonRig t;
        TutorialManager& tm = t.Wake(c.stored);
        Start();
        if (c.reversed) ActionExt::Raise(GameEvents::REVERSE_GRAVITY_ON);
        ActionExt::Raise(GameEvents::GAME_OVER);
        // The first run's start may have opened drawing already, so the count begins again to
        // cover the second start alone.
        t.unlocks = 0;
        Start();
        EXPECT_EQ(tm.CurrentTutorialStep(), c.expected) << c.stored << c.reversed;
        if (c.expected != Step::UP_SIDE_DOWN_TUTORIAL) continue;
        EXPECT_TRUE(t.second[0]->activeSelf());
        EXPECT_EQ(t.unlocks, 0) << "free drawing waits for the lesson's road";
        ActionExt::Raise(GameEvents::TUTORIAL_ROAD_DRAWED);
        EXPECT_TRUE(t.hint->activeSelf());
        EXPECT_TRUE(tm.IsFinishTutorial(Step::UP_SIDE_DOWN_TUTORIAL));
        EXPECT_EQ(t.completed, (Pairs{{2, 2}}));
        // Losing the run hides the hint, and the start after it finds the lesson recorded,
        // although that run met no new reversal to ask for it.
        ActionExt::Raise(GameEvents::GAME_OVER);
        EXPECT_FALSE(t.hint->activeSelf());
        Start();
        EXPECT_FALSE(tm.IsInTutorial()) << "the lesson is given once";
    }
}

// The laser hint on a zone of its own.
struct LaserRig {
    host::World world;
    TutorialManager* tm = nullptr;
    LaserTutorialCheck* check = nullptr;
    SlowmotionTrigger* zone = nullptr;
    host::GameObject* hand = nullptr;

    // Builds the zone, its collider and the hand before the check, so that everything the check
    // works with is there when it is added.
    void Wake(const char* stored) {
        world.Get<host::PlayerPrefs>().SetString("Tutorial", stored);
        tm = &world.CreateGameObject("Tutorial").AddComponent<TutorialManager>();
        host::GameObject& o = world.CreateGameObject("LaserTutorial");
        auto& box = o.AddComponent<host::BoxCollider2D>();
        zone = &o.AddComponent<SlowmotionTrigger>();
        zone->collider = &box;
        hand = &world.CreateGameObject("Hand", &o);
        check = &o.AddComponent<LaserTutorialCheck>();
        check->HandTutorialLaser = hand;
        hand->SetActive(true);
        // HandTutorialLaser is only set after AddComponent has returned, so the object is switched
        // off and on to run the enabling once more with the hand known and visible.
        o.SetActive(false);
        o.SetActive(true);  // enabling hides the hand
    }
    // Counts repeated entries, which IsFinishTutorial cannot show: a list of [0,2,2] gives 2.
    size_t Marks() const {
        size_t n = 0;
        for (Step s : tm->data().CompleteTutorialList) n += s == Step::REVERSE_GRAVITY;
        return n;
    }
};

// A player already marked gets no slow zone, but a road drawn in the section is still recorded, so
// the count goes from 1 to 2 for that player and from 0 to 1 for a new one.
TEST(LaserHint, ArmsOnlyForAPlayerWhoHasNotDrawnInAReversedSectionAndMarksOncePerSection) {
    for (bool done : {false, true}) {
        LaserRig t;
        t.Wake(done ? R"({"CompleteTutorialList":[0,2]})" : R"({"CompleteTutorialList":[0]})");
        EXPECT_FALSE(t.hand->activeSelf());
        ActionExt::Raise(GameEvents::ROAD_DRAWN);  // before any reversal: nothing
        EXPECT_EQ(t.Marks(), done ? 1u : 0u);
        // Two reversals with no road between them belong to one section. The two roads that follow
        // must therefore add a single mark, the first one also switching the zone off.
        ActionExt::Raise(GameEvents::REVERSE_GRAVITY_ON);
        ActionExt::Raise(GameEvents::REVERSE_GRAVITY_ON);
        EXPECT_EQ(t.zone->enabled(), !done) << done;
        EXPECT_EQ(t.zone->collider->enabled(), !done) << done;
        ActionExt::Raise(GameEvents::ROAD_DRAWN);
        ActionExt::Raise(GameEvents::ROAD_DRAWN);
        EXPECT_FALSE(t.zone->enabled());
        EXPECT_FALSE(t.hand->activeSelf());
        EXPECT_TRUE(t.tm->IsFinishTutorial(Step::REVERSE_GRAVITY));
        EXPECT_EQ(t.Marks(), done ? 2u : 1u) << "one mark for the section, whatever the roads and reversals";
    }
}

}  // namespace
