/*
 * Checks an orthographic camera's conversions between pixels, viewport fractions and world points,
 * its choice of main camera and the sizes it refuses. The fixture builds one camera for each
 * listed screen and pose, and its two tests compare the conversions with geometry worked out from
 * the same numbers. The plain tests then change the screen, pose, size, tag or enabled state of an
 * existing camera and ask again, so an answer left over from before the change would fail. Each
 * test makes its own World, which holds the screen and the objects, so no state passes between
 * tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/render/Camera.h"
#include "host/object/Log.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"

namespace {

using host::Vector3;

struct ViewCase {
    const char* title;
    int width, height;
    Vector3 position;
    // Half the visible height in world units: 5 on a 720 pixel high screen shows 10 units from
    // bottom to top.
    float size;
    float angle;  // degrees about z
};

class CameraView : public ::testing::TestWithParam<ViewCase> {
protected:
    // The camera lives on an object of w, so the caller has to keep that world for as long as it
    // uses the reference.
    host::Camera& Build(host::World& w) {
        const ViewCase& c = GetParam();
        w.Get<host::Screen>().SetSize(c.width, c.height, 160.f);
        host::GameObject& o = w.CreateGameObject("Camera");
        o.transform().SetPosition(c.position);
        o.transform().SetEulerAngles({0.f, 0.f, c.angle});
        auto& cam = o.AddComponent<host::Camera>();
        cam.SetOrthographicSize(c.size);
        return cam;
    }
};

TEST_P(CameraView, ScreenAndWorldAgree) {
    const ViewCase& c = GetParam();
    host::World world;
    host::Camera& cam = Build(world);
    const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    EXPECT_FLOAT_EQ(cam.aspect(), aspect);
    EXPECT_EQ(cam.pixelWidth(), c.width);
    EXPECT_EQ(cam.pixelHeight(), c.height);

    // The screen's centre is straight ahead of the camera; z is the distance in front of it.
    Vector3 centre = cam.ScreenToWorldPoint({c.width / 2.f, c.height / 2.f, 10.f});
    // The turn is about an axis through the camera itself, so the centre stays on the camera's x
    // and y in the tilted case too.
    EXPECT_NEAR(centre.x, c.position.x, 1e-3f) << c.title;
    EXPECT_NEAR(centre.y, c.position.y, 1e-3f) << c.title;
    EXPECT_NEAR(centre.z, c.position.z + 10.f, 1e-3f) << c.title;

    // Moving one pixel row up moves by (2 * size / height) world units along the camera's up.
    Vector3 up = cam.ScreenToWorldPoint({c.width / 2.f, c.height / 2.f + 1.f, 0.f}) -
                 cam.ScreenToWorldPoint({c.width / 2.f, c.height / 2.f, 0.f});
    // The length is compared, not y, because in the tilted case the step has an x part as well. At
    // 1280x720 with size 5 it is 10 / 720, about 0.0139 units.
    EXPECT_NEAR(up.magnitude(), 2.f * c.size / static_cast<float>(c.height), 1e-4f) << c.title;

    // Some of these lie off the screen (x = -50, twice the height, y = 900 on a 720 pixel high
    // screen), so the conversions must extend past the edges and not clamp.
    const std::vector<Vector3> pixels{{0.f, 0.f, 0.f},
                                      {static_cast<float>(c.width), static_cast<float>(c.height), 3.f},
                                      {17.f, 900.f, 1.f},
                                      {c.width * 0.3f, c.height * 0.8f, 0.f},
                                      {-50.f, 2.f * c.height, 0.f}};
    for (Vector3 p : pixels) {
        Vector3 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(p));
        // Pixels get a wider tolerance than world units. Near x = 4321 neighbouring floats are
        // about 0.0005 apart and a unit spans about 91 pixels, so rounding alone costs hundredths
        // of a pixel.
        EXPECT_NEAR(back.x, p.x, 2e-2f) << c.title;
        EXPECT_NEAR(back.y, p.y, 2e-2f) << c.title;
        EXPECT_NEAR(back.z, p.z, 1e-3f) << c.title;
    }
    const std::vector<Vector3> points{{c.position.x + 1.f, c.position.y - 2.f, 0.f}, {0.f, 0.f, 5.f}};
    for (Vector3 p : points) {
        Vector3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f) << c.title;
        EXPECT_NEAR(back.y, p.y, 1e-3f) << c.title;
        EXPECT_NEAR(back.z, p.z, 1e-3f) << c.title;
    }
}

TEST_P(CameraView, CornersMarkTheVisibleArea) {
    const ViewCase& c = GetParam();
    host::World world;
    host::Camera& cam = Build(world);
    // The width follows from the height: size 5 at 1280x720 gives 5 * 1280 / 720, about 8.89 units
    // to either side.
    const float halfW = c.size * static_cast<float>(c.width) / static_cast<float>(c.height);
    // Corners in the camera's own frame, turned with it about z.
    host::Quaternion turn = host::Quaternion::Euler(0.f, 0.f, c.angle);
    Vector3 lo = c.position + turn * Vector3{-halfW, -c.size, 0.f};
    Vector3 hi = c.position + turn * Vector3{halfW, c.size, 0.f};
    Vector3 seenLo = cam.ScreenToWorldPoint({0.f, 0.f, 0.f});
    Vector3 seenHi = cam.ScreenToWorldPoint({static_cast<float>(c.width), static_cast<float>(c.height), 0.f});
    EXPECT_NEAR(seenLo.x, lo.x, 1e-3f) << c.title;
    EXPECT_NEAR(seenLo.y, lo.y, 1e-3f) << c.title;
    EXPECT_NEAR(seenHi.x, hi.x, 1e-3f) << c.title;
    EXPECT_NEAR(seenHi.y, hi.y, 1e-3f) << c.title;
    // The lower right corner has different viewport values on its two axes, so swapped or flipped
    // axes cannot pass here.
    Vector3 v = cam.WorldToViewportPoint(c.position + turn * Vector3{halfW, -c.size, 0.f});
    EXPECT_NEAR(v.x, 1.f, 1e-4f) << c.title;
    EXPECT_NEAR(v.y, 0.f, 1e-4f) << c.title;
}

// Test names are built from the index because gtest allows no spaces or punctuation in them; the
// titles appear in the failure messages instead.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraView,
    ::testing::Values(ViewCase{"16:9 at the origin", 1280, 720, {0.f, 0.f, -10.f}, 5.f, 0.f},
                      ViewCase{"4:3, moved", 800, 600, {12.5f, -3.f, -10.f}, 22.f / 3.f, 0.f},
                      ViewCase{"2:1, far along the run", 2000, 1000, {4321.f, 7.f, -10.f}, 5.5f, 0.f},
                      ViewCase{"portrait", 720, 1280, {-3.f, 2.f, -10.f}, 6.5f, 0.f},
                      ViewCase{"tilted by a shake", 1280, 720, {3.f, 1.f, -10.f}, 5.f, 7.f}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The camera exists before the screen gets its sizes. The half height stays 5 while the half width
// goes from about 8.89 to 6.67.
TEST(Camera, FollowsTheScreenSize) {
    host::World world;
    host::GameObject& o = world.CreateGameObject("Camera");
    auto& cam = o.AddComponent<host::Camera>();
    cam.SetOrthographicSize(5.f);
    world.Get<host::Screen>().SetSize(1280, 720, 96.f);
    EXPECT_NEAR(cam.ScreenToWorldPoint({0.f, 0.f, 0.f}).x, -5.f * 16.f / 9.f, 1e-4f);
    world.Get<host::Screen>().SetSize(1024, 768, 96.f);
    EXPECT_NEAR(cam.ScreenToWorldPoint({0.f, 0.f, 0.f}).x, -5.f * 4.f / 3.f, 1e-4f);
    EXPECT_NEAR(cam.ScreenToWorldPoint({0.f, 0.f, 0.f}).y, -5.f, 1e-4f);
}

// A camera on a rig, asked again after each change of what the conversions depend on: the
// rig's pose (which the camera's kept world position follows), the camera's own place and
// turn, the screen's size and the view's size.
TEST(Camera, ConversionsFollowEveryChangeBetweenAnswers) {
    host::World world;
    world.Get<host::Screen>().SetSize(1000, 500, 96.f);
    host::GameObject& rig = world.CreateGameObject("Rig");
    rig.transform().SetPosition({10.f, 0.f, 0.f});
    host::GameObject& o = world.CreateGameObject("Camera", &rig);
    o.transform().SetLocalPosition({0.f, 0.f, -10.f});
    auto& cam = o.AddComponent<host::Camera>();
    cam.SetOrthographicSize(5.f);
    // Call this straight after a change: the previous call has already made the camera answer for
    // the old state. The pixel result must match exactly, the way back within 1e-4.
    const auto expectScreen = [&](Vector3 world, Vector3 screen, const char* after) {
        const Vector3 got = cam.WorldToScreenPoint(world);
        EXPECT_EQ(got, screen) << after;
        const Vector3 back = cam.ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-4f) << after;
        EXPECT_NEAR(back.y, world.y, 1e-4f) << after;
    };
    // 500 pixels for 10 units is 50 pixels a unit; the camera stands at (10, 0, -10), so the point
    // is central and 10 in front.
    expectScreen({10.f, 0.f, 0.f}, {500.f, 250.f, 10.f}, "at the start");
    rig.transform().SetPosition({20.f, 0.f, 0.f});
    expectScreen({20.f, 5.f, 0.f}, {500.f, 500.f, 10.f}, "the rig moved");
    o.transform().SetLocalPosition({5.f, 0.f, -4.f});
    expectScreen({25.f, 0.f, 0.f}, {500.f, 250.f, 4.f}, "the camera moved on the rig");
    world.Get<host::Screen>().SetSize(500, 500, 96.f);
    // Still 50 pixels a unit, but the centre is now at 250: 5 units to the right gives 250 + 250 =
    // 500.
    expectScreen({30.f, 0.f, 0.f}, {500.f, 250.f, 4.f}, "the screen is square");
    cam.SetOrthographicSize(10.f);
    // Now 25 pixels a unit: 250 + 5 * 25 = 375.
    expectScreen({30.f, 0.f, 0.f}, {375.f, 250.f, 4.f}, "the view is twice as large");
    o.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    // The view is 20 units wide and the point 5 along its right: 0.5 + 5 / 20 = 0.75.
    const Vector3 turned = cam.WorldToViewportPoint({25.f, 5.f, 0.f});
    EXPECT_NEAR(turned.x, 0.75f, 1e-5f) << "turned a quarter: world up is the view's right";
    EXPECT_NEAR(turned.y, 0.5f, 1e-5f);
}

TEST(Camera, MainPrefersTheTaggedLiveCamera) {
    host::World world;
    EXPECT_EQ(host::Camera::main(world), nullptr);
    host::GameObject& first = world.CreateGameObject("First");
    auto& a = first.AddComponent<host::Camera>();
    host::GameObject& second = world.CreateGameObject("Second");
    second.SetTag("MainCamera");
    auto& b = second.AddComponent<host::Camera>();
    EXPECT_EQ(host::Camera::main(world), &b);
    // The list keeps creation order whatever the tags say.
    EXPECT_EQ(host::Camera::allCameras(world), (std::vector<host::Camera*>{&a, &b}));

    second.SetActive(false);
    EXPECT_EQ(host::Camera::main(world), &a) << "falls back to the first live camera";
    second.SetActive(true);
    EXPECT_EQ(host::Camera::main(world), &b);
    b.SetEnabled(false);
    EXPECT_EQ(host::Camera::main(world), &a);
    b.SetEnabled(true);
    second.SetTag("Untagged");
    EXPECT_EQ(host::Camera::main(world), &a);

    // The tag goes to the first camera before it is destroyed, so the untagged b can be the answer
    // only once the first has really gone.
    first.SetTag("MainCamera");
    world.Destroy(&first);
    world.RunFrame(0.f);
    EXPECT_EQ(host::Camera::main(world), &b);
    second.SetActive(false);
    EXPECT_EQ(host::Camera::main(world), nullptr);
}

TEST(Camera, RefusesASizeThatBreaksTheView) {
    host::World world;
    auto& cam = world.CreateGameObject("Camera").AddComponent<host::Camera>();
    cam.SetOrthographicSize(6.5f);
    host::LogCapture log;
    // NaN compares false with everything and infinity is above zero, so a plain test for "zero or
    // less" would let both through.
    for (float bad : {0.f, -2.f, NAN, INFINITY}) cam.SetOrthographicSize(bad);
    EXPECT_EQ(cam.orthographicSize(), 6.5f);
    EXPECT_EQ(log.Count("orthographic size"), 4);
    // The near plane lies beyond the far one, so the call must leave the near plane as it was.
    cam.SetClipPlanes(5.f, 1.f);
    EXPECT_EQ(cam.nearClipPlane(), 0.3f);
    EXPECT_TRUE(log.Contains("clip planes"));
}

}  // namespace
