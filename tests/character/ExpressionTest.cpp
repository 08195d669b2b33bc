/*
 * Checks which face a request leaves on the rider and for how long, first with the face manager
 * alone and then in the assembled scene. Requests go in through one static event, and the manager
 * weighs them against the current face, the wall and the gravity turn, then announces the face it
 * sets through another. A request takes effect during the raise, so the face can be read straight
 * after it, while a face runs out only as frames are run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/MCExpressionManager.h"
#include "character/McExpressionSetting.h"
#include "character/RiderFace.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "game/ScriptedRun.h"
#include "host/object/GameObject.h"
#include "host/object/World.h"
#include "spawn/Stage.h"
#include "wall/DeadWallManager.h"

namespace {

using E = CharacterExpression;
constexpr float kFrame = 1.f / 60.f;

// The face manager alone, on a full tank unless a case empties it; the wall and the gravity
// event are switches of the test.
struct Faces : ::testing::Test {
    host::World w;
    GameSetting setting;
    InGameData data;
    McExpressionSetting faces;
    MCExpressionManager* m = nullptr;
    bool wall = false, reverse = false;
    std::vector<E> announced;
    host::EventOwner listener;

    void SetUp() override {
        data.gameSetting = &setting;
        data.SetCurrentFuel(setting.MaxFuel);
        m = &w.CreateGameObject("Rider").AddComponent<MCExpressionManager>();
        m->inGameData = &data;
        m->setting = &faces;
        // Both lambdas read the fixture's flags at the time of the call, so a test can flip wall
        // or reverse later without wiring the manager again.
        m->deadWallActive = [this] { return wall; };
        m->reverseLaunching = [this] { return reverse; };
        // Subscribed before Init, so the announcement made by Init is recorded too; a test that
        // compares the list has to clear it first.
        GameEvents::CHARACTER_EXPRESSION_CHANGED.Subscribe(&listener,
                                                           [this](E e) { announced.push_back(e); });
        m->Init();
    }
    void Ask(E e) { GameEvents::REQUEST_CHANGE_CHARACTER_EXPRESSION.Raise(e); }
    void Seconds(float s) {
        // The sum of float steps can land just under s and add a frame, so 0.8 s may be 48 or 49
        // frames. The checks keep a margin around each duration.
        for (float t = 0.f; t < s; t += kFrame) w.RunFrame(kFrame);
    }
};

TEST_F(Faces, RequestsTakeTheirPriorities) {
    struct Case {
        const char* what;
        bool wall, reverse;
        std::vector<E> asks;
        // The face after the last request. Init leaves it NORMAL, so NORMAL in the wall and
        // gravity cases means that the request brought no smile.
        E face;
    } cases[] = {
        {"a coin during a perfect slide does not interrupt it",
         false,
         false,
         {E::PERFECT_SLIDE, E::COLLECT},
         E::PERFECT_SLIDE},
        {"a perfect landing during a coin replaces it",
         false,
         false,
         {E::COLLECT, E::PERFECT_SLIDE},
         E::PERFECT_SLIDE},
        {"low fuel waits for the coin's smile", false, false, {E::COLLECT, E::ENERGY_LOW}, E::COLLECT},
        {"normal does not cut a coin short", false, false, {E::COLLECT, E::NORMAL}, E::COLLECT},
        {"normal ends low fuel", false, false, {E::ENERGY_LOW, E::NORMAL}, E::NORMAL},
        {"with the wall chasing a coin leaves the face normal", true, false, {E::COLLECT}, E::NORMAL},
        {"with the wall chasing a perfect landing still smiles",
         true,
         false,
         {E::PERFECT_SLIDE},
         E::PERFECT_SLIDE},
        {"while gravity turns a perfect landing does not smile", false, true, {E::PERFECT_SLIDE}, E::NORMAL},
        {"while gravity turns a coin does not smile", false, true, {E::COLLECT}, E::NORMAL},
    };
    for (const Case& c : cases) {
        // Starts each case from NORMAL instead of the face the last case left. No frame runs
        // between the requests, so durations play no part in the outcome.
        m->Init();
        wall = c.wall;
        reverse = c.reverse;
        for (E e : c.asks) Ask(e);
        EXPECT_EQ(m->current_expression(), c.face) << c.what;
    }
}

TEST_F(Faces, ASecondCoinProlongsTheSmileAndItEndsAfterItsDuration) {
    Ask(E::COLLECT);
    Seconds(0.8f);
    Ask(E::COLLECT);
    // 1.6 s after the first coin but only 0.8 s after the second. The smile is still there now and
    // gone 0.3 s later, so its duration lies between 0.8 and 1.1 s and is counted from the latest
    // coin.
    Seconds(0.8f);
    EXPECT_EQ(m->current_expression(), E::COLLECT);
    Seconds(0.3f);
    EXPECT_EQ(m->current_expression(), E::NORMAL);
}

TEST_F(Faces, EverySettingOfTheFaceIsAnnouncedEvenTheSame) {
    announced.clear();
    m->Init();
    m->Init();
    // A listener cannot take an announcement for a change of face: the second Init announces
    // NORMAL over NORMAL.
    EXPECT_EQ(announced, (std::vector<E>{E::NORMAL, E::NORMAL}));
}

TEST_F(Faces, ALowTankAlternatesWorryWithOneFrameOfNormal) {
    data.SetCurrentFuel(0.f);
    announced.clear();
    std::string seen;  // one letter per frame: W worried, N normal
    // Long enough for two rounds: 31 worried frames, one normal and 31 worried put the second N at
    // index 63 at the latest.
    for (int i = 0; i < 80; ++i) {
        w.RunFrame(kFrame);
        seen += m->current_expression() == E::ENERGY_LOW ? 'W' : 'N';
    }
    // BadDuration 0.5 s: worried for 30 or 31 frames, then a single normal frame.
    auto first = seen.find('N');
    ASSERT_NE(first, std::string::npos) << seen;
    // Also shows that the worry begins on the very first frame, since an N at index 0 would fail
    // here.
    EXPECT_GE(first, 30u) << seen;
    EXPECT_EQ(seen[first + 1], 'W') << seen;
    EXPECT_NE(seen.find('N', first + 1), std::string::npos) << seen;
}

// In the assembled scene the rider's face follows, and a new face is not undone by the
// trigger of the face before it.
TEST(RiderFaceInScene, ACoinsSmileStaysOnTheFaceForItsDuration) {
    scenetest::ScriptedRun run;
    run.StartRun();
    run.Frames(5);
    RiderFace* face = run.scene.rider->gameObject().GetComponentInChildren<RiderFace>();
    ASSERT_NE(face, nullptr);
    GameEvents::REQUEST_CHANGE_CHARACTER_EXPRESSION.Raise(E::COLLECT);
    std::string shown;
    for (int i = 0; i < 20; ++i) {
        run.Frame();
        // One letter is taken per frame, so a single frame of another face breaks the match, where
        // a check at the end would miss the flicker.
        shown += face->shownExpression()[0];
    }
    EXPECT_EQ(shown, std::string(20, 'H')) << "N normal, H happy, S sad";
}

// The chasing wall is wired to the face in the assembled scene: while it chases, a coin
// brings no smile.
TEST(RiderFaceInScene, ACoinBringsNoSmileWhileTheWallChases) {
    scenetest::ScriptedRun run;
    run.StartRun();
    run.Frames(5);
    ASSERT_NE(run.scene.deadWall, nullptr);
    Stage wallStage;
    wallStage.ActivateWall = true;
    run.scene.deadWall->LaunchWall(wallStage);
    // Stops here if the wall did not start, so that a smile further down can only be put down to
    // the face.
    ASSERT_TRUE(run.scene.deadWall->LaunchingWall());
    RiderFace* face = run.scene.rider->gameObject().GetComponentInChildren<RiderFace>();
    ASSERT_NE(face, nullptr);
    GameEvents::REQUEST_CHANGE_CHARACTER_EXPRESSION.Raise(E::COLLECT);
    // The test above sees the smile after one frame, so three are enough for a wrongly accepted
    // coin to show.
    run.Frames(3);
    EXPECT_EQ(face->shownExpression()[0], 'N') << "N normal, H happy";
}

}  // namespace
