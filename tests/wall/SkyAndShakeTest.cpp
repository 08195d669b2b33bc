/*
 * Checks the hole in the clouds, the light beam's mesh and the camera shake, each in a small world
 * built for the test. The hole and the shake are driven by raised events and moved on by frames,
 * and the tests read their public state in between. HoleRig also records the ranges that the hole
 * announces. ShakeRig covers both ways to shake: without a drawnView the camera's own rotation
 * tilts, with one the tilt goes to the interpolator's drawn rotation and the camera stays level.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "host/object/World.h"
#include "host/platform/Screen.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/StepInterpolator.h"
#include "scenery/CameraShake.h"
#include "scenery/MainCameraRig.h"
#include "wall/HeavenLight.h"
#include "wall/HoleOnCloud.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Compares with the identity exactly: a tilt that has faded to almost nothing is not level, and
// neither is the same rotation written with w = -1.
bool Level(host::Quaternion q) { return q.x == 0.f && q.y == 0.f && q.z == 0.f && q.w == 1.f; }

struct HoleRig {
    host::World world;
    GameSetting setting;
    GameCamera* cam = nullptr;
    HoleOnCloud* hole = nullptr;
    host::GameObject* container = nullptr;
    host::Transform* display = nullptr;
    std::vector<host::Vector2> announced;
    host::EventOwner listen;

    HoleRig() {
        world.Get<host::Screen>().SetSize(1280, 720, 96.f);
        setting.HeavenLightWidth = 30.f;
        setting.StartDistanceToShowTheHeavenLight = 100.f;
        setting.DistanceToShowTheHeavenLightAgain = 300.f;
        world.LoadScene([&](host::World& w) {
            cam = &AddMainCamera(w, setting, {0.f, 0.f, -10.f});
            host::GameObject& o = w.CreateGameObject("HoleOnCloud");
            container = &w.CreateGameObject("Container", &o);
            display = &w.CreateGameObject("Display", container).transform();
            hole = &o.AddComponent<HoleOnCloud>();
            hole->m_gameSetting = &setting;
            hole->Container = container;
            hole->DisplayTransform = display;
        });
        // Added before the first frame, so the single entry that a test expects after GAME_START
        // also shows that this frame announced no hole.
        GameEvents::CLOUD_HOLE_CHANGED.Subscribe(&listen, [this](host::Vector2 r) { announced.push_back(r); });
        world.RunFrame(kFrame);
    }
};

TEST(CloudHole, StartsEachRunAtItsDistanceAndMovesOneStepPerFrameBehindTheCamera) {
    HoleRig rig;
    EXPECT_EQ(rig.hole->HoleRangeX(), (host::Vector2{0.f, 0.f})) << "no hole before the first run";
    EXPECT_FALSE(rig.container->activeSelf());
    EXPECT_FLOAT_EQ(rig.hole->HoleWidth, 30.f);
    EXPECT_FLOAT_EQ(rig.display->localPosition().x, 15.f) << "the unit-wide display spans x .. x + width";
    EXPECT_FLOAT_EQ(rig.display->localScale().x, 30.f);
    EXPECT_FLOAT_EQ(rig.hole->transform().position().y, rig.setting.SolidCloudHeight + 1.f);

    ActionExt::Raise(GameEvents::GAME_START);
    EXPECT_TRUE(rig.container->activeSelf());
    ASSERT_EQ(rig.announced, (std::vector<host::Vector2>{{100.f, 130.f}}));
    EXPECT_FLOAT_EQ(rig.hole->transform().position().x, 100.f);
    rig.world.RunFrame(kFrame);
    EXPECT_EQ(rig.announced.size(), 1u) << "the camera has not passed it";

    // A camera far beyond the hole (left edge ~990) moves it once per frame until it is ahead.
    rig.cam->transform().SetPosition({1000.f, 0.f, -10.f});
    // Each move adds DistanceToShowTheHeavenLightAgain, 300, to the start. From 100 the hole needs
    // three frames to get past a left edge near 990; at 1000 it is ahead, so the fourth frame
    // leaves it alone.
    const float starts[] = {400.f, 700.f, 1000.f, 1000.f};
    for (float start : starts) {
        rig.world.RunFrame(kFrame);
        EXPECT_FLOAT_EQ(rig.hole->HoleRangeX().x, start);
    }
    // The GAME_START entry and three moves; the frame without a move announces nothing.
    EXPECT_EQ(rig.announced.size(), 4u);
    EXPECT_EQ(rig.announced.back(), (host::Vector2{1000.f, 1030.f}));

    ActionExt::Raise(GameEvents::GAME_OVER);
    EXPECT_FALSE(rig.container->activeSelf());
    EXPECT_EQ(rig.hole->HoleRangeX(), (host::Vector2{1000.f, 1030.f})) << "kept while hidden";
    ActionExt::Raise(GameEvents::GAME_START);
    EXPECT_EQ(rig.hole->HoleRangeX(), (host::Vector2{100.f, 130.f})) << "a new run starts it afresh";
}

TEST(CloudHole, TheBeamSlantsAndWidensBelowTheHole) {
    host::World world;
    HeavenLight* light = nullptr;
    host::MeshFilter* filter = nullptr;
    world.LoadScene([&](host::World& w) {
        host::GameObject& o = w.CreateGameObject("HeavenLight");
        host::GameObject& corner = w.CreateGameObject("Corner", &o);
        corner.transform().SetLocalPosition({-4.f, -6.f, 0.f});
        o.transform().SetLocalPosition({3.f, 2.f, 0.f});
        filter = &o.AddComponent<host::MeshFilter>();
        light = &o.AddComponent<HeavenLight>();
        light->LeftBottomCornerPosition = &corner.transform();
        light->meshFilter = filter;
    });
    light->SetHoleWidth(30.f);
    light->GenerateLightMesh();
    ASSERT_NE(filter->sharedMesh(), nullptr);
    // The vertices are local to the light, so its offset of (3, 2) does not show in them. The top
    // edge runs from 0 to 30 and the bottom edge from -4 to 28, which makes the bottom 32 wide and
    // shifts it to the left.
    EXPECT_EQ(filter->sharedMesh()->vertices(),
              (std::vector<host::Vector3>{{-4.f, -6.f, 0.f}, {0.f, 0.f, 0.f}, {30.f, 0.f, 0.f}, {28.f, -6.f, 0.f}}));
    EXPECT_EQ(filter->sharedMesh()->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // The light was created at (3, 2); by now it has been moved to the local origin.
    EXPECT_EQ(light->transform().localPosition(), (host::Vector3{0.f, 0.f, 0.f}));
}

struct ShakeRig {
    host::World world;
    CameraShake* shake = nullptr;
    host::StepInterpolator* view = nullptr;
    explicit ShakeRig(bool drawnOnly) {
        world.LoadScene([&](host::World& w) {
            host::GameObject& o = w.CreateGameObject("Main Camera");
            if (drawnOnly) view = &o.AddComponent<host::StepInterpolator>();
            shake = &o.AddComponent<CameraShake>();
            // Null unless the rig was built with drawnOnly, and that choice decides where the
            // shake puts its tilt.
            shake->drawnView = view;
        });
        world.RunFrame(kFrame);
    }
    /// Seconds until the shake ends, at 60 frames a second.
    float SecondsToLevel() {
        int frames = 0;
        // The cap of 6000 frames, 100 s, makes a shake that never ends fail the check on its
        // length instead of hanging the test.
        while (shake->IsRunning() && frames < 6000) {
            world.RunFrame(kFrame);
            ++frames;
        }
        return frames * kFrame;
    }
};

TEST(CameraShakeTest, RestartsAtFullStrengthAndDiesAwayInAboutFiveSevenSeconds) {
    ShakeRig rig(false);
    ActionExt::Raise(GameEvents::SHAKE_CAMERA);
    EXPECT_TRUE(rig.shake->IsRunning());
    // Tilted already, with no frame run since the event.
    EXPECT_FALSE(Level(rig.shake->transform().localRotation()));
    for (int i = 0; i < 120; ++i) rig.world.RunFrame(kFrame);
    EXPECT_LT(rig.shake->shakeAmount, 0.3f * CameraShake::kStartAmount) << "weaker after two seconds";
    rig.shake->ShakeCamera();
    EXPECT_FLOAT_EQ(rig.shake->startAmount, 2.f);
    EXPECT_GT(rig.shake->shakeAmount, 1.9f) << "back at full strength";
    // The first shake's two seconds do not count: the time measured here runs from the restart.
    const float seconds = rig.SecondsToLevel();
    EXPECT_NEAR(seconds, 5.7f, 0.1f);
    EXPECT_TRUE(Level(rig.shake->transform().localRotation()));
    // Each frame's decay: duration x (1 - dt).
    rig.shake->ShakeCamera();
    const float d = rig.shake->shakeDuration;
    rig.world.RunFrame(0.25f);
    // The decay multiplies once per frame, so it depends on the frame length: one frame of 0.25 s
    // leaves 0.75 of the duration, while 15 frames of 1/60 s leave about 0.777.
    EXPECT_NEAR(rig.shake->shakeDuration, d * (1.f - 0.25f), 1e-5f);
}

TEST(CameraShakeTest, StopLevelsAtOnceAndADrawnShakeLeavesTheCameraItselfLevel) {
    ShakeRig idle(false);
    idle.shake->StopShakeCamera();  // nothing running: just level
    EXPECT_FALSE(idle.shake->IsRunning());
    EXPECT_TRUE(Level(idle.shake->transform().localRotation()));
    ActionExt::Raise(GameEvents::SHAKE_CAMERA);
    idle.world.RunFrame(kFrame);
    ActionExt::Raise(GameEvents::STOP_SHAKE_CAMERA);
    EXPECT_FALSE(idle.shake->IsRunning());
    EXPECT_TRUE(Level(idle.shake->transform().localRotation()));
    idle.world.RunFrame(kFrame);
    EXPECT_TRUE(Level(idle.shake->transform().localRotation())) << "the stopped routine does not come back";

    ShakeRig drawn(true);
    drawn.shake->ShakeCamera();
    for (int i = 0; i < 5; ++i) {
        drawn.world.RunFrame(kFrame);
        EXPECT_TRUE(Level(drawn.shake->transform().rotation())) << "queries keep the level camera";
        EXPECT_FALSE(Level(drawn.view->DrawnRotation())) << "the drawn view tilts";
    }
    drawn.shake->StopShakeCamera();
    // No frame runs after the stop, so StopShakeCamera itself has to clear the drawn tilt.
    EXPECT_TRUE(Level(drawn.view->drawnTilt));
}

}  // namespace
