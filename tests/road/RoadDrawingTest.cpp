/*
 * Exercises road drawing from pointer input to finished geometry, and separately the curve
 * smoothing. A test feeds one input frame at a time; the drawer turns the held pointer into world
 * samples, spends fuel on them and appends them to the current piece. Lifting the finger closes
 * that piece and puts an empty one behind it in the list. Sampling happens per frame, so the point
 * counts expected of a stroke follow from the number of held frames that were accepted. Setup has
 * to run a frame, start the run and unlock input, in that order, before a stroke can draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ActionExt.h"
#include "game/ProcessState.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/render/Camera.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/platform/Input.h"
#include "host/physics/LayerMask.h"
#include "host/render/LineRenderer.h"
#include "host/physics/Physics2D.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"
#include "road/RoadMeshGenerator.h"
#include "road/RoadPart.h"
#include "scenery/GameCamera.h"
#include "scenery/MainCameraRig.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A drawer, a camera and the run state, with a finger driven through the host's input.
struct DrawRig : ::testing::Test {
    host::World world;
    GameSetting setting;
    InGameData inGame;
    GameCamera* cam = nullptr;
    RoadMeshGenerator* drawer = nullptr;
    int roadsDrawn = 0;
    int firstRoads = 0;
    host::EventOwner listener;

    void SetUp() override {
        game::ProcessState::Reset();
        // One unit of fuel pays for one world unit of road, so the fuel figures below can be read
        // as lengths.
        setting.ValueLostByDraw = 1.f;
        setting.MaxFuel = 100.f;
        inGame.gameSetting = &setting;
        inGame.RegisterEvents();
        world.Get<host::Screen>().SetSize(1280, 720, 96.f);
        world.LoadScene([&](host::World& w) {
            cam = &AddMainCamera(w, setting);
            auto& d = w.CreateGameObject("RoadDrawer").AddComponent<RoadMeshGenerator>();
            drawer = &d;
            d.gameSetting = &setting;
            d.inGameData = &inGame;
            d.roadPartTemplate = {"RoadPiece", [](host::GameObject& o) {
                                      o.SetLayer(host::LayerMask::NameToLayer("SnowRoad"));
                                      o.AddComponent<host::LineRenderer>();
                                      o.AddComponent<host::EdgeCollider2D>();
                                      o.AddComponent<RoadPart>();
                                  }};
        });
        GameEvents::ROAD_DRAWN.Subscribe(&listener, [this] { ++roadsDrawn; });
        GameEvents::FIRST_ROAD_DRAWN.Subscribe(&listener, [this] { ++firstRoads; });
        world.RunFrame(kFrame);  // first frame: the lowest drawing row is read
        ActionExt::Raise(GameEvents::GAME_START);
        // GAME_START locks input, so the unlock has to follow it.
        ActionExt::Raise(GameEvents::UNLOCK_INPUT);
    }

    // Screen pixel (origin bottom left) of a world point at the current camera.
    host::Vector2 Px(float wx, float wy) const {
        host::Vector3 p = cam->GetCamera()->WorldToScreenPoint({wx, wy, 0.f});
        return {p.x, p.y};
    }
    // One call is one frame; the input is fed before RunFrame so that this same frame sees it.
    void Finger(bool down, host::Vector2 px) {
        host::InputFrame f;
        f.buttonHeld = down;
        f.pointer = px;
        world.Get<host::Input>().Feed(f);
        world.RunFrame(kFrame);
    }
    // Drags from (x0, y) to (x1, y) in world units over `frames` frames, then lifts.
    void Stroke(float x0, float x1, float y, int frames, bool lift = true) {
        for (int i = 0; i < frames; ++i) {
            // Both ends are sampled: 5 frames from 1 to 4 step by 0.75. The max keeps a one-frame
            // stroke from dividing by zero; it then samples x0 alone.
            float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(std::max(1, frames - 1));
            Finger(true, Px(x, y));
        }
        // The lifting frame adds no sample, so 20 held frames give 20 points.
        if (lift) Finger(false, Px(x1, y));
    }
    // Meant for use after a lift, when the last entry is the empty waiting piece and the one
    // before it is the piece just closed. Gives null with fewer than two entries.
    RoadPart* LastFinished() const {
        return drawer->roadPartList.size() >= 2 ? drawer->roadPartList[drawer->roadPartList.size() - 2] : nullptr;
    }
};

TEST_F(DrawRig, AStrokeBecomesARoadPieceTheRiderCanHit) {
    Stroke(1.f, 6.f, -1.f, 20);
    EXPECT_EQ(roadsDrawn, 1);
    EXPECT_EQ(firstRoads, 1);
    ASSERT_EQ(drawer->roadPartList.size(), 2u) << "the finished piece and a fresh empty one";
    RoadPart* piece = LastFinished();
    EXPECT_EQ(piece->roadPointsList.size(), 20u);
    EXPECT_NEAR(piece->roadPointsList.front().y, -1.f + setting.OffsetWithFinger, 1e-3f);
    EXPECT_EQ(piece->lineRenderer->positionCount(), 20);
    EXPECT_NEAR(piece->lastPositionX, 6.f, 1e-3f);
    world.RunFrame(kFrame);
    // Casts straight down from y 5 at x 3, between the stroke's ends. The mask names the layer set
    // in the piece's template.
    auto hit = world.Get<host::Physics2D>().Raycast({3.f, 5.f}, {0.f, -1.f}, 20.f,
                                                     host::LayerMask::GetMask({"SnowRoad"}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-2f);
    EXPECT_EQ(hit.collider->gameObject().GetComponent<RoadPart>(), piece);
    Stroke(7.f, 8.f, -1.f, 5);
    EXPECT_EQ(roadsDrawn, 2);
    EXPECT_EQ(firstRoads, 1) << "once per run";
}

TEST_F(DrawRig, SamplesLeftOfTheRoadEndOrWorldZeroDrawNothing) {
    Stroke(-3.f, -1.f, 0.f, 10);  // a new piece ends at x 0 until its first rebuild
    EXPECT_EQ(roadsDrawn, 0);
    EXPECT_TRUE(drawer->currentRoadPart->roadPointsList.empty());
    // The piece now ends at x 4. Later samples may equal that end but not lie left of it, so 3 is
    // dropped, 4 is taken again, and two points remain.
    Finger(true, Px(4.f, 0.f));
    Finger(true, Px(3.f, 0.f));    // backwards: dropped
    Finger(true, Px(4.f, -0.5f));  // exactly at the end: accepted
    Finger(false, Px(4.f, 0.f));
    EXPECT_EQ(LastFinished()->roadPointsList.size(), 2u);
}

TEST_F(DrawRig, ATapIsAOnePointStroke) {
    Finger(true, Px(2.f, 0.f));
    Finger(false, Px(2.f, 0.f));
    EXPECT_EQ(roadsDrawn, 1);
    RoadPart* piece = LastFinished();
    ASSERT_EQ(piece->roadPointsList.size(), 1u);
    EXPECT_EQ(piece->collider->pointCount(), 1);
    EXPECT_NEAR(piece->lastPositionX, 2.f, 1e-3f);
}

TEST_F(DrawRig, LowestRowHasNoLiftAndTheCeilingCaps) {
    Finger(true, Px(1.f, -5.f));  // below MinYToDrawRoad (-3)
    Finger(true, Px(2.f, 5.f));   // far above the ceiling (1)
    Finger(false, Px(2.f, 5.f));
    const auto& pts = LastFinished()->roadPointsList;
    // The finger offset is left out on the lowest row, otherwise this point would not sit at -3.
    EXPECT_NEAR(pts[0].y, setting.MinYToDrawRoad, 1e-3f);
    EXPECT_FLOAT_EQ(pts[1].y, setting.MaxYToDrawRoad);
    // A finger at 5 plus the offset stays below 7, so the point keeps its own height where the
    // normal ceiling would have cut it to 1.
    inGame.SetGravityType(ReverseGravityType::Up);
    Finger(true, Px(3.f, 5.f));
    Finger(false, Px(3.f, 5.f));
    EXPECT_NEAR(LastFinished()->roadPointsList[0].y, 5.f + setting.OffsetWithFinger, 1e-3f)
        << "the reversed ceiling (7) is in force at once";
}

TEST_F(DrawRig, FuelPaysForTheSampleToSampleLengthAndRunningDryStopsSampling) {
    float before = inGame.CurrentFuel();
    Stroke(1.f, 5.f, 0.f, 9);
    // Nine samples make eight steps of 0.5, so 4 units are paid; the first sample is free because
    // it has no predecessor.
    EXPECT_NEAR(before - inGame.CurrentFuel(), 4.f, 1e-3f);

    inGame.SetCurrentFuel(1.5f);
    Stroke(6.f, 9.f, 0.f, 7, /*lift=*/false);  // 0.5 per step: dry after three steps
    EXPECT_FLOAT_EQ(inGame.CurrentFuel(), 0.f);
    // The free first sample plus three paid ones at 0.5 use up the 1.5; the remaining three held
    // frames add nothing.
    EXPECT_EQ(drawer->currentRoadPart->roadPointsList.size(), 4u);
    EXPECT_TRUE(drawer->IsDrawing()) << "the stroke stays open until the finger lifts";
    Finger(false, Px(9.f, 0.f));
    EXPECT_EQ(roadsDrawn, 2);

    // The call toggles: two calls end at off, the third turns the mode on, and the 4 units drawn
    // next leave the fuel at 1.
    drawer->SetUnlimitedMode();
    drawer->SetUnlimitedMode();
    EXPECT_FALSE(drawer->unlimitedMode);
    drawer->SetUnlimitedMode();
    inGame.SetCurrentFuel(1.f);
    Stroke(10.f, 14.f, 0.f, 5);
    EXPECT_FLOAT_EQ(inGame.CurrentFuel(), 1.f);
}

TEST_F(DrawRig, LockedInputAndResetsGateDrawing) {
    ActionExt::Raise(GameEvents::LOCK_INPUT);
    Stroke(1.f, 3.f, 0.f, 5);
    EXPECT_EQ(roadsDrawn, 0);
    ActionExt::Raise(GameEvents::FREEZE_TO_INPUT);  // outside a tutorial this opens the gate
    Stroke(1.f, 3.f, 0.f, 5);
    EXPECT_EQ(roadsDrawn, 1);
    ActionExt::Raise(GameEvents::GAME_START);  // a new run locks again
    Stroke(1.f, 3.f, 0.f, 5);
    EXPECT_EQ(roadsDrawn, 1);
    // The restart also cuts the list down to one piece, although a finished one was in it.
    EXPECT_EQ(drawer->roadPartList.size(), 1u);
}

TEST_F(DrawRig, NoDrawZonesCutTheRoad) {
    inGame.AddNoDrawRect({3.f, -2.f, 2.f, 4.f});  // x 3..5
    // Samples step by 0.5: 1 to 2.5 form the first piece, 3 to 5 fall in the zone, and 5.5 to 7
    // form the second, with no lift in between.
    Stroke(1.f, 7.f, -1.f, 13);
    EXPECT_EQ(roadsDrawn, 2) << "the stroke ends at the zone and starts again after it";
    for (RoadPart* piece : drawer->roadPartList)
        for (auto p : piece->roadPointsList) EXPECT_FALSE(p.x >= 3.f && p.x <= 5.f) << p.x;
}

TEST_F(DrawRig, PiecesBehindTheCameraAreCulled) {
    Stroke(1.f, 4.f, -1.f, 5);
    ASSERT_EQ(drawer->roadPartList.size(), 2u);
    // Half the view is 5.5 * 16 / 9 = 9.8 units wide, so the left edge moves to about x 30, far
    // beyond the piece's end at 4.
    cam->transform().SetPosition({40.f, 0.f, -10.f});
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    EXPECT_EQ(drawer->roadPartList.size(), 1u) << "only the empty waiting piece is left";
    EXPECT_TRUE(drawer->currentRoadPart->roadPointsList.empty());
}

// A held stroke that ran dry while the view moved on, refuelled later (a perfect landing):
// the finger still feeds the same piece.
TEST_F(DrawRig, ThePieceBeingDrawnIsNeverCulled) {
    // Steps are 0.75 long, so the second one takes the fuel to 0.
    inGame.SetCurrentFuel(1.f);
    Stroke(1.f, 4.f, -1.f, 5, /*lift=*/false);
    ASSERT_FLOAT_EQ(inGame.CurrentFuel(), 0.f);
    RoadPart* open = drawer->currentRoadPart;
    cam->transform().SetPosition({40.f, 0.f, -10.f});
    // The piece now lies behind the view, but the drawer still writes to it; culling it would
    // leave currentRoadPart pointing at a piece that is no longer in the list.
    Finger(true, Px(44.f, -1.f));
    Finger(true, Px(44.f, -1.f));
    ASSERT_NE(std::find(drawer->roadPartList.begin(), drawer->roadPartList.end(), open),
              drawer->roadPartList.end());
    ASSERT_EQ(drawer->currentRoadPart, open);
    inGame.SetCurrentFuel(50.f);
    Finger(true, Px(45.f, -1.f));
    Finger(false, Px(45.f, -1.f));
    EXPECT_EQ(roadsDrawn, 1);
    EXPECT_EQ(LastFinished(), open);
    EXPECT_NEAR(open->roadPointsList.back().x, 45.f, 1e-3f);
}

TEST_F(DrawRig, AStillFingerAddsNothingUntilTheViewMovesUnderIt) {
    // At 11 world units per 720 pixels, this pixel lies 60 * 11 / 720 = 0.92 to the right of the
    // camera's x.
    const host::Vector2 px{700.f, 300.f};
    for (int i = 0; i < 100; ++i) Finger(true, px);
    RoadPart* piece = drawer->currentRoadPart;
    ASSERT_EQ(piece->roadPointsList.size(), 1u);
    // The same pixel now maps to x 0.5 + 0.92 = 1.42, a new world position, so it counts as
    // movement.
    cam->transform().SetPosition({0.5f, 0.f, -10.f});
    Finger(true, px);
    EXPECT_EQ(piece->roadPointsList.size(), 2u);
    Finger(false, px);
    EXPECT_EQ(roadsDrawn, 1);
}

TEST_F(DrawRig, FrontTrimmingKeepsOneSampleAtOrLeftOfTheWidestView) {
    RoadPart* piece = drawer->currentRoadPart;
    float bound = cam->LeftBoundMaxX();
    // Filled by hand, without a stroke. The last sample not right of the bound becomes the front,
    // so the road still reaches the edge at full zoom-out: of these four, the first two go and the
    // one on the bound stays.
    piece->roadPointsList = {{bound - 3.f, 0.f}, {bound - 2.f, 0.f}, {bound, 0.f}, {bound + 1.f, 0.f}};
    piece->UpdateRoadWithLineRenderer();
    ASSERT_EQ(piece->roadPointsList.size(), 2u);
    EXPECT_FLOAT_EQ(piece->roadPointsList[0].x, bound);
    piece->roadPointsList = {{bound - 3.f, 0.f}, {bound - 2.f, 1.f}};
    piece->UpdateRoadWithLineRenderer();
    ASSERT_EQ(piece->roadPointsList.size(), 1u) << "all left: only the newest remains";
    EXPECT_FLOAT_EQ(piece->roadPointsList[0].y, 1.f);
}

TEST(RoadCurve, SmoothingFactorsAndEnds) {
    struct Case {
        float smoothness;
        int perPoint;
    };
    // Points per sample are the factor rounded to nearest, ties to even, and at least 1: 2.5 gives
    // 2, 3.5 gives 4, and 0.2 would round to 0 but gives 1. The four samples therefore yield 4, 4,
    // 8, 12 and 16 points.
    const Case cases[] = {{0.2f, 1}, {1.2f, 1}, {2.5f, 2}, {2.6f, 3}, {3.5f, 4}};
    std::vector<host::Vector3> pts{{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {4, 0.5f, 0}};
    for (const Case& c : cases) {
        auto out = RoadPart::MakeSmoothCurve(pts, c.smoothness);
        ASSERT_EQ(out.size(), pts.size() * static_cast<size_t>(c.perPoint)) << c.smoothness;
        EXPECT_EQ(out.front(), pts.front());
        EXPECT_EQ(out.back(), pts.back());
    }
    EXPECT_TRUE(RoadPart::MakeSmoothCurve({}, 1.2f).empty());
    auto one = RoadPart::MakeSmoothCurve({{3, 4, 0}}, 2.6f);
    for (auto p : one) EXPECT_EQ(p, (host::Vector3{3, 4, 0}));
    auto two = RoadPart::MakeSmoothCurve({{0, 0, 0}, {2, 2, 0}}, 3.f);
    for (auto p : two) EXPECT_NEAR(p.x, p.y, 1e-6f) << "two samples give the straight segment";
}

TEST(RoadCurve, FastEvaluationMatchesTheDirectConstruction) {
    // The fixed seed makes the curves repeatable. Braced initialisers are evaluated left to right,
    // so the order of the draws below is fixed too.
    host::Random rng(11);
    for (int n : {1, 2, 3, 7, 50, 200, 500}) {
        std::vector<host::Vector3> pts;
        float x = 0.f;
        for (int i = 0; i < n; ++i) {
            x += rng.Range(0.f, 0.3f);
            // Some curves leave the plane, so the depth is smoothed as well.
            pts.push_back({x, rng.Range(-3.f, 1.f), n % 2 ? rng.Range(-1.f, 1.f) : 0.f});
        }
        // These factors give 1 and 3 points per sample, so 200 samples are compared at up to 600
        // points.
        for (float smooth : {1.2f, 2.6f}) {
            if (n == 500 && smooth > 2.f) continue;  // the direct construction is too slow for a unit test
            auto fast = RoadPart::MakeSmoothCurve(pts, smooth);
            auto ref = RoadPart::MakeSmoothCurveReference(pts, smooth);
            ASSERT_EQ(fast.size(), ref.size());
            for (size_t i = 0; i < fast.size(); ++i) {
                ASSERT_NEAR(fast[i].x, ref[i].x, 1e-4f) << "n " << n << " i " << i;
                ASSERT_NEAR(fast[i].y, ref[i].y, 1e-4f) << "n " << n << " i " << i;
                ASSERT_NEAR(fast[i].z, ref[i].z, 1e-4f) << "n " << n << " i " << i;
            }
        }
    }
}

TEST(RoadCurve, EvenlySpacedSamplesOnALineGiveThatLineEvenlyTravelled) {
    // Too long for the direct construction in a unit test, and long enough that the weights
    // are rescaled on the way: the curve of evenly spaced collinear samples is the segment
    // itself, travelled at an even pace.
    for (int n : {599, 700}) {
        std::vector<host::Vector3> pts;
        for (int i = 0; i < n; ++i)
            pts.push_back({0.01f * static_cast<float>(i), 0.02f * static_cast<float>(i) + 1.f, 0.f});
        auto out = RoadPart::MakeSmoothCurve(pts, 1.f);
        ASSERT_EQ(out.size(), pts.size());
        const float length = pts.back().x;
        for (size_t s = 0; s < out.size(); ++s) {
            // Runs from 0 to 1 with both ends included: for 700 samples, s 350 gives 350 / 699 of
            // 6.99, which is x 3.5.
            const float t = static_cast<float>(s) / static_cast<float>(out.size() - 1);
            ASSERT_NEAR(out[s].x, t * length, 1e-4f) << "n " << n << " s " << s;
            ASSERT_NEAR(out[s].y, 2.f * out[s].x + 1.f, 1e-4f) << "n " << n << " s " << s;
        }
    }
}

}  // namespace
