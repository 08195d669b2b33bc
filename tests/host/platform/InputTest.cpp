/*
 * Feeds hand-made frames to Input and checks the state of the mouse button, its press and release
 * edges, and the pointer. In the table cases each Feed is followed by one RunFrame and then by the
 * queries, because an edge lasts for a single frame. The other tests cover frames without a feed,
 * several touches at once, and positions that are not finite numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/platform/Input.h"
#include "host/object/Log.h"
#include "host/object/World.h"

namespace {

using host::TouchPhase;
using host::Vector2;

// The values expected after one frame. In the frame of a press both held and pressed are true; in
// the frame of a release held is already false.
struct Expect {
    bool held, pressed, released;
    Vector2 pointer;
};

struct Step {
    host::InputFrame in;
    Expect out;
};

// The steps of a case run on the same Input, so each one starts from the state the one before it
// left behind.
struct InputCase {
    const char* title;
    bool touchesAsMouse;
    std::vector<Step> steps;
};

// Held is the button state at the time of feeding, while pressed says that a press has happened
// since the last feed. Mouse(false, at, true) therefore describes a click that is already over.
host::InputFrame Mouse(bool held, Vector2 at = {}, bool pressed = false) {
    host::InputFrame f;
    f.buttonHeld = held;
    f.buttonPressed = pressed;
    f.pointer = at;
    return f;
}

// A frame with one touch. The button fields keep their defaults, so a press seen by the test has
// to come from the touch.
host::InputFrame Finger(int id, TouchPhase phase, Vector2 at) {
    host::InputFrame f;
    f.touches.push_back({id, at, phase});
    return f;
}

class InputEdges : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputEdges, FollowTheFedFrames) {
    const InputCase& c = GetParam();
    host::World world;
    auto& input = world.Get<host::Input>();
    input.SetSimulateMouseWithTouches(c.touchesAsMouse);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        // Feeding comes first, so that the frame that follows turns it into edges.
        input.Feed(s.in);
        world.RunFrame(1.f / 60.f);
        std::string at = std::string(c.title) + ", frame " + std::to_string(i);
        EXPECT_EQ(input.GetMouseButton(0), s.out.held) << at;
        EXPECT_EQ(input.GetMouseButtonDown(0), s.out.pressed) << at;
        EXPECT_EQ(input.GetMouseButtonUp(0), s.out.released) << at;
        EXPECT_EQ(Vector2(input.mousePosition()), s.out.pointer) << at;
        EXPECT_FALSE(input.GetMouseButton(1) || input.GetMouseButtonDown(1))
            << "only the primary button exists";
    }
}

// A touch or click that is over before its first frame is stretched across two: the first frame
// shows held and pressed, the second shows the release. So Ended means a release after Began, but
// a press when that finger was not seen before. The frame that ends a touch still moves the
// pointer, to (121, 61) in the longer touch case.
INSTANTIATE_TEST_SUITE_P(
    Input, InputEdges,
    ::testing::Values(
        InputCase{"press, hold, release",
                  true,
                  {{Mouse(true, {10.f, 20.f}), {true, true, false, {10.f, 20.f}}},
                   {Mouse(true, {15.f, 20.f}), {true, false, false, {15.f, 20.f}}},
                   {Mouse(false, {15.f, 25.f}), {false, false, true, {15.f, 25.f}}},
                   {Mouse(false, {15.f, 25.f}), {false, false, false, {15.f, 25.f}}}}},
        InputCase{"click shorter than a frame",
                  true,
                  {{Mouse(false, {5.f, 5.f}, true), {true, true, false, {5.f, 5.f}}},
                   {Mouse(false, {5.f, 5.f}), {false, false, true, {5.f, 5.f}}}}},
        InputCase{
            "a reported press while already held changes nothing",
            true,
            {{Mouse(true), {true, true, false, {}}}, {Mouse(true, {}, true), {true, false, false, {}}}}},
        InputCase{"first touch drives button and pointer",
                  true,
                  {{Finger(3, TouchPhase::Began, {100.f, 50.f}), {true, true, false, {100.f, 50.f}}},
                   {Finger(3, TouchPhase::Moved, {120.f, 60.f}), {true, false, false, {120.f, 60.f}}},
                   {Finger(3, TouchPhase::Stationary, {120.f, 60.f}), {true, false, false, {120.f, 60.f}}},
                   {Finger(3, TouchPhase::Ended, {121.f, 61.f}), {false, false, true, {121.f, 61.f}}},
                   {Mouse(false, {7.f, 8.f}), {false, false, false, {7.f, 8.f}}}}},
        InputCase{"tap shorter than a frame",
                  true,
                  {{Finger(1, TouchPhase::Ended, {30.f, 40.f}), {true, true, false, {30.f, 40.f}}},
                   {Mouse(false, {30.f, 40.f}), {false, false, true, {30.f, 40.f}}}}},
        InputCase{"cancelled touch releases",
                  true,
                  {{Finger(2, TouchPhase::Began, {1.f, 1.f}), {true, true, false, {1.f, 1.f}}},
                   {Finger(2, TouchPhase::Canceled, {1.f, 1.f}), {false, false, true, {1.f, 1.f}}}}},
        InputCase{"touches ignored unless they act as the mouse",
                  false,
                  {{Finger(1, TouchPhase::Began, {30.f, 40.f}), {false, false, false, {}}},
                   {Finger(1, TouchPhase::Ended, {30.f, 40.f}), {false, false, false, {}}}}}),
    [](const auto& info) {
        // Titles must stay distinct after this replacement, because gtest needs a unique name for
        // each case.
        std::string s = info.param.title;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST(Input, AFrameWithoutFeedKeepsTheStateWithoutNewEdges) {
    host::World world;
    auto& input = world.Get<host::Input>();
    input.Feed(Mouse(true, {4.f, 4.f}));
    world.RunFrame(1.f / 60.f);
    ASSERT_TRUE(input.GetMouseButtonDown());
    // Nothing is fed before this frame: the held state and pointer carry over, while the press
    // edge lapses.
    world.RunFrame(1.f / 60.f);
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_FALSE(input.GetMouseButtonDown());
    EXPECT_EQ(Vector2(input.mousePosition()), Vector2(4.f, 4.f));

    // Releases the button first; a press reported while it is still held would not count as a new
    // one.
    input.Feed(Mouse(false));
    world.RunFrame(1.f / 60.f);
    input.Feed(Mouse(false, {}, true));  // a whole click between frames, then the frontend stops feeding
    world.RunFrame(1.f / 60.f);
    EXPECT_TRUE(input.GetMouseButtonDown());
    // No feed arrives to report the release, so Input has to finish the short click by itself one
    // frame after the press.
    world.RunFrame(1.f / 60.f);
    EXPECT_FALSE(input.GetMouseButton());
    EXPECT_TRUE(input.GetMouseButtonUp()) << "the click still ends";
    world.RunFrame(1.f / 60.f);
    EXPECT_FALSE(input.GetMouseButtonUp());
}

TEST(Input, TouchesByIndexAndFinger) {
    host::World world;
    auto& input = world.Get<host::Input>();
    host::InputFrame f;
    // The ids 7 and 9 differ from the indices 0 and 1, so a mix-up of index and finger would show.
    f.touches = {{7, {10.f, 10.f}, TouchPhase::Moved}, {9, {50.f, 60.f}, TouchPhase::Began}};
    input.Feed(f);
    // No frame has run since Feed: touches and pointer can be read at once.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 9);
    ASSERT_NE(input.FindTouch(9), nullptr);
    EXPECT_EQ(input.FindTouch(9)->position, Vector2(50.f, 60.f));
    EXPECT_EQ(input.FindTouch(8), nullptr);
    EXPECT_EQ(Vector2(input.mousePosition()), Vector2(10.f, 10.f)) << "the first touch is the pointer";

    host::LogCapture log;
    // With two touches, index 2 is one past the end and -1 lies before the start. Both give a
    // Canceled touch and a log line, so callers need not expect a failure.
    EXPECT_EQ(input.GetTouch(2).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouch(-1).phase, TouchPhase::Canceled);
    EXPECT_EQ(log.Count("GetTouch"), 2);
}

TEST(Input, BrokenPositionsAreRefused) {
    host::World world;
    auto& input = world.Get<host::Input>();
    input.Feed(Mouse(false, {3.f, 4.f}));
    host::LogCapture log;
    // Just the position is dropped; the button state in the same frame still counts.
    input.Feed(Mouse(true, {NAN, 1.f}));
    EXPECT_EQ(Vector2(input.mousePosition()), Vector2(3.f, 4.f)) << "the last good pointer stays";
    EXPECT_TRUE(input.GetMouseButton());
    // A touch with a broken position stays in the list, with its position set to zero.
    input.Feed(Finger(1, TouchPhase::Moved, {INFINITY, 0.f}));
    EXPECT_EQ(input.GetTouch(0).position, Vector2());
    EXPECT_EQ(log.Count("not a finite number"), 2);
}

}  // namespace
