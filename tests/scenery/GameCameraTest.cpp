/*
 * Builds a world with one rider and one game camera, steps it in frames of a sixtieth of a second
 * and checks the camera's position, zoom and state. The rider's transform steers the following,
 * SetZoomStatus picks the zoom target, and raised game events start or end a run or announce a
 * cloud hole. Following and zooming advance when a frame runs, and following also needs GAME_START
 * first. The last test asks for screen points directly and compares them with the host camera's
 * own answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "host/render/Camera.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"
#include "scenery/GameCamera.h"
#include "scenery/MainCameraRig.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct CameraRig {
    host::World world;
    GameSetting setting;
    GameCamera* gc = nullptr;
    host::GameObject* rider = nullptr;

    explicit CameraRig(int w = 1280, int h = 720) {
        // The size is set before the scene loads, so the camera's aspect correction works from w
        // and h from its first frame.
        world.Get<host::Screen>().SetSize(w, h, 96.f);
        world.LoadScene([&](host::World& wd) {
            rider = &wd.CreateGameObject("Rider");
            gc = &AddMainCamera(wd, setting, {0.f, 0.f, -10.f});
            gc->target = &rider->transform();
        });
        world.RunFrame(kFrame);  // first frame: zoom status normal
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
    host::Vector3 pos() const { return gc->transform().position(); }
};

TEST(GameCameraTest, AspectCorrectionKeepsTheVisibleWidthOfWideScreens) {
    struct Case {
        int w, h;
        float size;
    };
    // The reference is 5.5 at 16:9. At 4:3 the size grows to 5.5 * (16/9) / (4/3) = 22/3, which
    // keeps the half width at about 9.78. The 2:1 screen keeps 5.5 and simply sees more, a half
    // width of 11.
    const Case cases[] = {{1024, 768, 22.f / 3.f}, {1440, 720, 5.5f}, {1280, 720, 5.5f}};
    for (const Case& c : cases) {
        CameraRig rig(c.w, c.h);
        EXPECT_NEAR(rig.gc->OrthoSize(), c.size, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(rig.gc->DefaultTargetZoom(), c.size, 1e-4f);
        EXPECT_NEAR(rig.gc->RatioScale(), 1.f, 1e-5f);
        float aspect = static_cast<float>(c.w) / c.h;
        EXPECT_NEAR(rig.gc->GetCameraRightBoundX() - rig.gc->GetCameraLeftBoundX(), 2.f * c.size * aspect, 1e-3f);
        // 7.4 is the size ZOOM_OUT_V3 settles on at 16:9, so this half width is larger than the
        // current view's.
        EXPECT_NEAR(rig.gc->MaxHalfOfScreenWidth(), rig.gc->ConvertTargetZoom(7.4f) * aspect, 1e-4f);
    }
}

TEST(GameCameraTest, FollowsForwardOnlyAndOnlyWhileARunIsOn) {
    CameraRig rig;
    rig.rider->transform().SetPosition({5.f, 3.f, 0.f});
    rig.Frames(2);
    EXPECT_FLOAT_EQ(rig.pos().x, 0.f) << "idle before the run starts";
    ActionExt::Raise(GameEvents::GAME_START);
    int moves = 0;
    host::Vector3 last;
    GameCamera::CAMERA_MOVE_POSITION.Subscribe(rig.gc, [&](host::Vector3 p) {
        ++moves;
        last = p;
    });
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.pos().x, 5.f);
    EXPECT_FLOAT_EQ(rig.pos().y, 0.f) << "only x follows in the normal mode";
    EXPECT_FLOAT_EQ(rig.pos().z, -10.f);
    EXPECT_FLOAT_EQ(rig.gc->DeltaPositionX, 5.f);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(last, rig.pos());
    // The rider steps back from 5 to 2. The camera holds its x, and the step it reports must drop
    // to 0 rather than keep the earlier 5.
    rig.rider->transform().SetPosition({2.f, 3.f, 0.f});
    rig.Frames(3);
    EXPECT_FLOAT_EQ(rig.pos().x, 5.f) << "never dragged back";
    EXPECT_FLOAT_EQ(rig.gc->DeltaPositionX, 0.f);
    ActionExt::Raise(GameEvents::GAME_OVER);
    // No frame runs after GAME_OVER, so the return to the starting position has to happen inside
    // the event itself.
    EXPECT_EQ(rig.pos(), (host::Vector3{0.f, 0.f, -10.f}));
    EXPECT_FALSE(rig.gc->IsFollowing());
}

// Runs a zoom to its end, checking every frame: the size moves toward `to` by at most one
// step, never leaves the span between `from` and `to`, and ends on `to`.
void ExpectZoomStaysInBounds(CameraRig& rig, float from, float to) {
    // The rate is 10 size units a second, about 0.167 a frame; the extra 1e-4 absorbs float
    // rounding.
    const float step = 10.f * kFrame + 1e-4f;
    const float lo = std::min(from, to), hi = std::max(from, to);
    float size = rig.gc->OrthoSize();
    // Going from 5.5 to 7.4 takes about 12 frames at that rate. The remaining frames show that the
    // size stays put after arriving.
    for (int frame = 1; frame <= 60; ++frame) {
        rig.Frames(1);
        const float next = rig.gc->OrthoSize();
        EXPECT_GE(next, lo - 1e-5f) << "frame " << frame << " of the zoom from " << from << " to " << to;
        EXPECT_LE(next, hi + 1e-5f) << "frame " << frame << " of the zoom from " << from << " to " << to;
        EXPECT_LE(std::abs(next - size), step) << "frame " << frame;
        // The distance left may not grow from one frame to the next, which catches a swing past
        // the target even when it stays inside the outer bounds.
        EXPECT_LE(std::abs(to - next), std::abs(to - size) + 1e-5f) << "frame " << frame << ": moved away";
        size = next;
    }
    EXPECT_FLOAT_EQ(size, to) << "settles on the target, no swinging around it";
}

TEST(GameCameraTest, ZoomApproachesTheTargetAtAConstantRateWithADeadBand) {
    CameraRig rig;
    ActionExt::Raise(GameEvents::GAME_START);
    rig.gc->SetZoomStatus(GameCamera::CAMERA_STATUS::ZOOM_OUT_V3);
    rig.Frames(1);
    EXPECT_NEAR(rig.gc->OrthoSize(), 5.5f + 10.f * kFrame, 1e-4f);
    // The height changes at 7 * 0.5 = 3.5 units a second while zooming out, about 0.058 in this
    // first frame.
    EXPECT_NEAR(rig.pos().y, 0.5f * 7.f * kFrame, 1e-4f) << "zooming out raises the view";
    ExpectZoomStaysInBounds(rig, 5.5f, 7.4f);
    float size = rig.gc->OrthoSize();
    float y = rig.pos().y;
    rig.Frames(5);
    EXPECT_FLOAT_EQ(rig.gc->OrthoSize(), size) << "inside the dead band nothing moves";
    EXPECT_FLOAT_EQ(rig.pos().y, y);
    // 7.4 / 5.5 is about 1.345, so the ratio is measured against the normal size.
    EXPECT_GT(rig.gc->RatioScale(), 1.3f);
    rig.gc->SetZoomStatus(GameCamera::CAMERA_STATUS::ZOOM_NORMAL);
    rig.Frames(1);
    EXPECT_LT(rig.pos().y, y) << "zooming in lowers the view";
    ExpectZoomStaysInBounds(rig, 7.4f, 5.5f);
}

TEST(GameCameraTest, ViewLiftsAboveTheCloudsOnlyAfterARainbowInsideTheHole) {
    CameraRig rig;
    ActionExt::Raise(GameEvents::GAME_START);
    rig.rider->transform().SetPosition({10.f, 14.f, 0.f});  // above SolidCloudHeight + 5
    rig.gc->EnterRainbow(true);
    rig.Frames(1);
    EXPECT_EQ(rig.gc->FollowState(), GameCamera::State::FOLLOW_X) << "no hole announced yet (0, 0)";
    // The hole now spans x from 0 to 100, so the rider's 20 and 30 both lie inside it and the
    // rainbow flag alone decides the two checks that follow.
    ActionExt::Raise(GameEvents::CLOUD_HOLE_CHANGED, host::Vector2{0.f, 100.f});
    rig.gc->EnterRainbow(false);
    rig.rider->transform().SetPosition({20.f, 14.f, 0.f});
    rig.Frames(1);
    EXPECT_EQ(rig.gc->FollowState(), GameCamera::State::FOLLOW_X) << "no rainbow";
    rig.gc->EnterRainbow(true);
    rig.rider->transform().SetPosition({30.f, 14.f, 0.f});
    rig.Frames(1);
    EXPECT_EQ(rig.gc->FollowState(), GameCamera::State::FOLLOW_XY);
    // The rider advances one unit a frame, from 31 to 70, staying inside the hole while the view
    // closes in on height 14.
    for (int i = 0; i < 40; ++i) {
        rig.rider->transform().SetPosition({31.f + i, 14.f, 0.f});
        rig.Frames(1);
    }
    EXPECT_NEAR(rig.pos().y, 14.f, 0.5f);
    // At x 80 the rider is still inside the hole, so the drop to height 2 is what starts the way
    // back.
    rig.rider->transform().SetPosition({80.f, 2.f, 0.f});
    rig.Frames(1);
    EXPECT_EQ(rig.gc->FollowState(), GameCamera::State::TRANSITION_XY_TO_X);
    for (int i = 0; i < 40; ++i) {
        rig.rider->transform().SetPosition({81.f + i, 2.f, 0.f});
        rig.Frames(1);
    }
    EXPECT_EQ(rig.gc->FollowState(), GameCamera::State::FOLLOW_X);
    EXPECT_NEAR(rig.pos().y, 0.f, 0.3f) << "back to the height it had before the lift";
}

// The screen points of a pair are kept between asks; each change below must show in the very
// next answer, exactly as the camera itself works it out.
TEST(GameCameraTest, ScreenSpanFollowsEveryChangeOfTheViewAndThePoint) {
    CameraRig rig;
    host::GameObject& rigObj = rig.world.CreateGameObject("Rig");
    host::Camera& cam = *rig.gc->GetCamera();
    host::Vector3 point{2.5f, 1.25f, 0.f};
    float dx = 0.7f;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up on one rig, so order matters: the camera must hang under the rig before
    // moving the rig can affect it.
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"the camera moved", [&] { rig.gc->transform().Translate({0.4f, -0.3f, 0.f}); }},
        {"the camera turned", [&] { rig.gc->transform().SetLocalEulerAngles({0.f, 0.f, 3.f}); }},
        {"the camera zoomed", [&] { cam.SetOrthographicSize(6.1f); }},
        {"the screen resized", [&] { rig.world.Get<host::Screen>().SetSize(1024, 768, 96.f); }},
        {"the point moved", [&] { point.y += 0.001f; }},
        {"the point moved to -0", [&] { point = {-0.f, point.y, point.z}; }},
        {"a wider span", [&] { dx = 0.9f; }},
        {"the camera hung under a rig", [&] { rig.gc->gameObject().SetParent(&rigObj); }},
        {"the rig moved", [&] { rigObj.transform().Translate({0.f, 2.f, 0.f}); }},
        {"the game camera switched cameras", [&] {
             // The new camera differs in both place and size, so points kept from the old one
             // would not match.
             host::GameObject& other = rig.world.CreateGameObject("Other Camera");
             other.transform().SetPosition({-4.f, 1.f, -10.f});
             auto& second = other.AddComponent<host::Camera>();
             second.SetOrthographicSize(4.f);
             rig.gc->m_camera = &second;
         }},
    };
    // Comparing bit patterns demands exact equality and tells -0 from 0, which == on floats would
    // treat as equal.
    auto bits = [](host::Vector3 v) {
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                     std::bit_cast<uint32_t>(v.z)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)rig.gc->WorldToScreenSpan(point, dx);  // asked before the change
        c.change();
        // The first ask must notice the change; the second repeats it with nothing altered, so
        // points kept from the first must be just as exact.
        for (int ask = 0; ask < 2; ++ask) {
            const GameCamera::ScreenSpan span = rig.gc->WorldToScreenSpan(point, dx);
            // The camera is fetched again for every ask because one of the cases replaces it.
            const host::Camera& now = *rig.gc->GetCamera();
            EXPECT_EQ(bits(span.centre), bits(now.WorldToScreenPoint(point))) << "ask " << ask;
            EXPECT_EQ(bits(span.edge), bits(now.WorldToScreenPoint({point.x + dx, point.y, point.z})))
                << "ask " << ask;
        }
    }
    rig.gc->m_camera = nullptr;
    const GameCamera::ScreenSpan none = rig.gc->WorldToScreenSpan(point, dx);
    EXPECT_EQ(bits(none.centre), bits({})) << "no camera, no screen";
}

}  // namespace
