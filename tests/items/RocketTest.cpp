/*
 * Follows a pooled rocket from its warning at a screen edge, through the flight, to its return or
 * explosion. Entry supplies the stage settings that spawning needs, and the tests step frames
 * until the state they want appears. In flight the rocket first covers the distance to the rider
 * in a fixed time, then carries on past the far edge until it is a margin outside and gives itself
 * back. Since copies are reused, some tests spawn the same copy again to check what is carried
 * over from its earlier use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/GameSetting.h"
#include "host/render/Animator.h"
#include "items/ItemScene.h"
#include "items/RocketItem.h"

namespace {

using itemtest::ItemScene;
using RS = RocketItem::RocketState;
constexpr float kDt = 1.f / 60.f;

// Following gives 1.5 s of tracking and then 0.5 s of flashing, so launch comes at 2 s. Without
// following, the tracking time is not used and launch comes at 0.5 s.
SubStageEntries::RocketInStage Entry(
    bool follow, SubStageEntries::TypeOfRocket type = SubStageEntries::TypeOfRocket::LEFT) {
    SubStageEntries::RocketInStage e;
    e.FollowMC = follow;
    e.type = type;
    e.TimeToMoveWithMC = 1.5f;
    e.TimeWarningFlashing = 0.5f;
    return e;
}

// Takes copies from the pool until `copy` comes out again, as later stages would.
RocketItem& SpawnAgain(ItemScene& s, RocketItem& copy, const SubStageEntries::RocketInStage& e) {
    RocketItem* got = nullptr;
    // Copies that are not the wanted one stay out, which moves the pool on to another. After four
    // tries the check below fails instead of the loop running on.
    for (int i = 0; i < 4 && got != &copy; ++i)
        got = &s.Spawn<RocketItem>(s.scene.items.rocket, {0.f, 0.f, 0.f}, &e);
    EXPECT_EQ(got, &copy);
    return *got;
}

// The seconds since spawn at which each state was first seen, frame by frame.
struct Timeline {
    std::vector<std::pair<RS, float>> changes;
    // The clock passed in is the one read before the frame, as that is the value the change is
    // compared with.
    void Watch(const RocketItem& r, float before) {
        if (changes.empty() || changes.back().first != r.state) changes.push_back({r.state, before});
    }
};

TEST(Rocket, WarnsThenLaunchesOnItsTimeline) {
    struct Case {
        bool follow;
        std::vector<std::pair<RS, float>> expected;  // state and the clock on the frame it begins
    };
    for (const Case& c : {Case{true, {{RS::Indicator, 0.f}, {RS::Flashing, 1.5f}, {RS::Moving, 2.f}}},
                          Case{false, {{RS::Flashing, 0.f}, {RS::Moving, 0.5f}}}}) {
        ItemScene s;
        // One below the rider, so a following rocket has to stop at the cap instead of matching
        // the rider's height. The other case spawns above the cap and must keep its height.
        s.scene.content.gameSetting.RocketMaximumHeight = s.Rider().y - 1.f;  // caps the tracked height
        auto e = Entry(c.follow);
        const float spawnY = s.Rider().y + 2.f;
        RocketItem& r = s.Spawn<RocketItem>(s.scene.items.rocket, {0.f, spawnY, 0.f}, &e);
        Timeline t;
        // Looking before any frame has run shows that spawning itself puts the rocket into its
        // first state.
        t.Watch(r, 0.f);
        // 150 frames are 2.5 s, more than the longest warning of 2 s, so a rocket that never
        // launches ends the loop and fails the checks below.
        for (int i = 0; i < 150 && r.state != RS::Moving; ++i) {
            float before = r.timeCounter;
            s.Frame();
            t.Watch(r, before);
            // The checks below hold only during the warning, when the rocket object is hidden and
            // the position is pinned to the edge.
            if (r.state == RS::Moving) break;
            const float wantY = c.follow ? s.Rider().y - 1.f : spawnY;
            ASSERT_FLOAT_EQ(r.transform().position().y, wantY) << "follow " << c.follow << " frame " << i;
            ASSERT_FLOAT_EQ(r.transform().position().x, s.Left() + 0.5f);
            ASSERT_TRUE(r.indicator->activeSelf());
            ASSERT_FALSE(r.rocket->activeSelf());
        }
        ASSERT_EQ(t.changes.size(), c.expected.size()) << "follow " << c.follow;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(t.changes[i].first, c.expected[i].first) << "follow " << c.follow << " change " << i;
            // The first frame whose clock has reached the time.
            EXPECT_GE(t.changes[i].second, c.expected[i].second - 1e-4f);
            EXPECT_LT(t.changes[i].second, c.expected[i].second + kDt + 1e-3f) << "change " << i;
        }
        EXPECT_TRUE(r.rocket->activeSelf());
        EXPECT_FALSE(r.indicator->activeSelf());
    }
}

TEST(Rocket, ALeftRocketSlidesOntoTheRiderThenSpeedsAwayAndGoesBackPastTheRightEdge) {
    ItemScene s;
    auto e = Entry(false);
    const float distance = s.Rider().x - s.Left();
    // Three above the rider, so the rocket passes without touching and can finish its flight.
    RocketItem& r = s.Spawn<RocketItem>(s.scene.items.rocket, {0.f, s.Rider().y + 3.f, 0.f}, &e);
    while (r.state != RS::Moving) s.Frame();
    const float T = s.scene.content.gameSetting.TimeRocketReachMC;
    // Counted while this rocket is out, so that its return adds exactly one.
    const size_t pooled = s.InPool(s.scene.items.rocket);
    float lastX = r.transform().position().x, lastStep = 0.f;
    int frames = 0;
    bool accelerating = true;
    while (r.gameObject().activeSelf() && frames < 2000) {
        s.Frame();
        ++frames;
        // On the frame it is given back the rocket is already past the margin, so the position
        // checks below would not hold.
        if (!r.gameObject().activeSelf()) break;
        float x = r.transform().position().x;
        if (r.ReachTimer() < T) {
            // The approach is linear in time: at half of T the rocket has covered half the
            // distance, and at T it is level with the rider.
            ASSERT_NEAR(x, s.Left() + distance * r.ReachTimer() / T, 1e-3f) << "reach frame " << frames;
        } else {
            ASSERT_LE(x, s.Right() + RocketItem::kReturnMargin) << "still out past the edge";
            // The first step after the approach has no earlier one to compare with, so it is only
            // stored. From then on each step has to be at least about as long as the last.
            if (lastStep > 0.f) accelerating = accelerating && x - lastX > lastStep - 1e-4f;
            lastStep = x - lastX;
        }
        lastX = x;
    }
    EXPECT_TRUE(accelerating);
    EXPECT_FALSE(r.gameObject().activeSelf());
    EXPECT_EQ(r.state, RS::Idle);
    EXPECT_GT(r.transform().position().x, s.Right() + RocketItem::kReturnMargin)
        << "given back only past the margin";
    EXPECT_EQ(s.InPool(s.scene.items.rocket), pooled + 1);
}

TEST(Rocket, ARightRocketWarnsAtTheRightEdgeMirroredAndLeavesPastTheLeftOne) {
    ItemScene s;
    auto e = Entry(false, SubStageEntries::TypeOfRocket::RIGHT);
    const float distance = s.Right() - s.Rider().x;
    RocketItem& r = s.Spawn<RocketItem>(s.scene.items.rocket, {0.f, s.Rider().y + 3.f, 0.f}, &e);
    // The right-hand rocket is turned round by a negative x scale, which stays on the copy unless
    // a later spawn sets it again.
    EXPECT_LT(r.transform().localScale().x, 0.f) << "mirrored";
    s.Frame();
    EXPECT_FLOAT_EQ(r.transform().position().x, s.Right() - 0.5f);
    while (r.state != RS::Moving) s.Frame();
    const float T = s.scene.content.gameSetting.TimeRocketReachMC;
    float lastX = r.transform().position().x;
    int frames = 0;
    while (r.gameObject().activeSelf() && frames++ < 2000) {
        s.Frame();
        if (!r.gameObject().activeSelf()) break;
        float x = r.transform().position().x;
        if (r.ReachTimer() < T) {
            ASSERT_NEAR(x, s.Right() - distance * r.ReachTimer() / T, 1e-3f);
        }
        ASSERT_GE(x, s.Left() - RocketItem::kReturnMargin);
        EXPECT_LE(x, lastX + 1e-4f) << "it only ever flies left";
        lastX = x;
    }
    EXPECT_FALSE(r.gameObject().activeSelf()) << "it came back by itself";
    EXPECT_LT(r.transform().position().x, s.Left() - RocketItem::kReturnMargin);

    // The same copy spawned as a left rocket shows the template's way round again.
    auto left = Entry(false);
    // It has to be this very copy: a fresh one would have the template's scale anyway and prove
    // nothing.
    RocketItem& again = SpawnAgain(s, r, left);
    EXPECT_GT(again.transform().localScale().x, 0.f);
}

TEST(Rocket, SpawningIntoTheStateItHasChangesNothing) {
    ItemScene s;
    auto e = Entry(false);
    RocketItem& r = s.Spawn<RocketItem>(s.scene.items.rocket, {0.f, 0.f, 0.f}, &e);
    s.Frames(3);
    ASSERT_EQ(r.state, RS::Flashing);
    // Sent back in the middle of flashing, so that the next spawn asks for the state the copy is
    // already in.
    r.BackToPool();
    host::Animator& anim = *r.indicatorAnimator;
    // Clears any trigger left from the first spawn, so that one found set afterwards could only
    // come from the second.
    anim.ResetTrigger("Flash");
    SpawnAgain(s, r, e);
    EXPECT_EQ(r.state, RS::Flashing);
    EXPECT_FALSE(anim.IsTriggerSet("Flash")) << "no second flash trigger";
    EXPECT_TRUE(r.indicator->activeSelf());
}

TEST(Rocket, TouchingTheRiderExplodesItAndLosesTheRiderToTheRocket) {
    ItemScene s;
    auto e = Entry(false);
    RocketItem& r = s.Spawn<RocketItem>(s.scene.items.rocket, {0.f, s.Rider().y, 0.f}, &e);
    while (r.state != RS::Moving) s.Frame();
    // Into the rider's place, as the reach phase would bring it.
    ASSERT_TRUE(s.run.FramesUntil([&] { return r.state == RS::Explode; }, 400));
    EXPECT_EQ(s.scene.rider->deadType(), MainCharacter::DeadType::ROCKET);
    // Either outcome counts, since a lost rider may still be waiting for a revive.
    EXPECT_TRUE(s.scene.rider->IsState(MainCharacter::State::WAIT_FOR_REVIVE) || s.scene.rider->IsDeath());
    EXPECT_FALSE(r.rocket->activeSelf());
    // Unlike a rocket that flies off the screen, an exploded one does not give itself back, so it
    // must be both still and active after 30 more frames.
    const float x = r.transform().position().x;
    s.Frames(30);
    EXPECT_FLOAT_EQ(r.transform().position().x, x) << "an exploded rocket stays where it is";
    EXPECT_TRUE(r.gameObject().activeSelf()) << "until the stage sends it back";
}

}  // namespace
