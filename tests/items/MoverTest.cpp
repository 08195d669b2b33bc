/*
 * Checks two movers by running a host world frame by frame and reading positions back. The
 * swinging one is drawn from an ObjectPool at two places in turn, so its end points must be worked
 * out from where each spawn puts it. The hand is built by HandRig, which leaves it inactive: one
 * test calls its path methods directly, the other activates it and records the animator states it
 * passes through.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/object/World.h"
#include "host/render/Animator.h"
#include "host/render/AnimatorController.h"
#include "host/render/LineRenderer.h"
#include "host/render/SpriteRenderer.h"
#include "items/MovePingPong.h"
#include "items/MoveWaytpoins.h"
#include "spawn/ObjectPool.h"

namespace {

constexpr float kDt = 1.f / 60.f;

TEST(MovePingPong, SwingsAlongItsSegmentAndAPooledCopySwingsWhereItIsPlaced) {
    host::World world;
    host::ObjectTemplate swing{"Swing", [](host::GameObject& o) {
                                   o.AddComponent<host::LineRenderer>();
                                   auto& m = o.AddComponent<MovePingPong>();
                                   // A single angle leaves nothing to chance: 90 degrees points
                                   // straight up, so with distance 2 the end lies at start + (0,
                                   // 2, 0).
                                   m.RandomAngleList = {90.f};
                                   m.distance = 2.f;
                                   m.speed = 1.f;
                               }};
    ObjectPool* pool = nullptr;
    world.LoadScene([&](host::World& w) { pool = &w.CreateGameObject("Pool").AddComponent<ObjectPool>(); });
    for (host::Vector3 at : {host::Vector3{3.f, 1.f, 0.f}, host::Vector3{-5.f, 4.f, 0.f}}) {
        host::GameObject* o = pool->SpawnGameObject(swing, at);
        MovePingPong& m = *o->GetComponent<MovePingPong>();
        EXPECT_EQ(m.startPosition, at);
        EXPECT_EQ(m.endPosition, (at + host::Vector3{0.f, 2.f, 0.f}));
        EXPECT_EQ(o->GetComponent<host::LineRenderer>()->GetPosition(1), m.endPosition);
        float lo = 1e9f, hi = -1e9f;
        // A swing there and back takes 2 / speed seconds, here 2 s. 150 frames are 2.5 s, enough
        // to touch both ends.
        for (int i = 0; i < 150; ++i) {
            world.RunFrame(kDt);
            host::Vector3 p = o->transform().position();
            ASSERT_NEAR(p.x, at.x, 1e-4f);
            lo = std::min(lo, p.y), hi = std::max(hi, p.y);
        }
        EXPECT_NEAR(lo, at.y, 0.05f);
        EXPECT_NEAR(hi, at.y + 2.f, 0.05f);
        // Given back before the next pass, so the pool has a used copy to offer at the second
        // place.
        pool->UnSpawn(o);
    }
    MovePingPong probe;
    probe.speed = 2.f;
    // The weight is a triangle wave: at speed 2 it climbs to 1 in half a second and is back at 0
    // after a whole one.
    for (auto [t, w] : std::vector<std::pair<float, float>>{
             {0.f, 0.f}, {0.25f, 0.5f}, {0.5f, 1.f}, {0.75f, 0.5f}, {1.f, 0.f}})
        EXPECT_NEAR(probe.Weight(t), w, 1e-5f) << t;
}

struct HandRig {
    host::World world;
    host::AnimatorController controller{"Hand"};
    MoveWaytpoins* mover = nullptr;
    std::vector<host::GameObject*> points;
    explicit HandRig(std::vector<host::Vector3> at) {
        auto state = [&](const char* name, float length, bool loop) {
            host::AnimatorController::State st;
            st.name = name;
            st.length = length;
            st.loop = loop;
            controller.AddState(st);
        };
        // The order of these calls fixes the state indices that the transition below refers to: 0
        // is the start, 1 the hold.
        state("Tutorial_Hold_Start", 0.4f, false);
        state("Tutorial_Hold", 1.f, true);
        state("Tutorial_Hold_End", 0.4f, false);
        host::AnimatorController::Transition press;
        press.from = 0;
        press.to = 1;
        // The controller's one transition waits for the start clip instead of a trigger. Nothing
        // here leads to Tutorial_Hold_End or back to the start, so those changes have to come from
        // code.
        press.hasExitTime = true;
        controller.AddTransition(press);
        world.LoadScene([&](host::World& w) {
            for (auto p : at) {
                auto& o = w.CreateGameObject("Point");
                o.transform().SetPosition(p);
                points.push_back(&o);
            }
            auto& hand = w.CreateGameObject("Hand");
            // Switched off before the mover is added, so that the mover does not begin its run
            // until a test activates the hand, by which time the waypoints are filled in.
            hand.SetActive(false);
            auto& look = w.CreateGameObject("Look", &hand);
            look.AddComponent<host::SpriteRenderer>();
            look.AddComponent<host::Animator>().SetController(&controller);
            mover = &hand.AddComponent<MoveWaytpoins>();
            for (auto* o : points) mover->wayPointTransforms.push_back(&o->transform());
        });
    }
};

TEST(MoveWaytpoins, WaypointPositionsAlongThePath) {
    HandRig r({{0.f, 0.f, 0.f}, {3.f, 0.f, 0.f}, {3.f, 4.f, 0.f}});
    r.mover->SetupWaypoints();
    struct Case {
        float d;
        host::Vector3 at;
    };
    // The legs are 3 and 4 long. Distance 5 uses up the first leg and goes 2 up the second, giving
    // (3, 2); 100 is past the total of 7 and stops at the last point.
    for (Case c : {Case{0.f, {0.f, 0.f, 0.f}}, Case{1.5f, {1.5f, 0.f, 0.f}}, Case{3.f, {3.f, 0.f, 0.f}},
                   Case{5.f, {3.f, 2.f, 0.f}}, Case{7.f, {3.f, 4.f, 0.f}}, Case{100.f, {3.f, 4.f, 0.f}}})
        EXPECT_EQ(r.mover->GetWaypointPosition(c.d), c.at) << c.d;
    EXPECT_FLOAT_EQ(r.mover->MaxTime(), 7.f / 5.f);
}

TEST(MoveWaytpoins, PressesDragsReleasesAndAOnePointPathReleasesAtOnce) {
    for (size_t n : {size_t{2}, size_t{1}}) {
        std::vector<host::Vector3> at{{1.f, 1.f, 0.f}, {6.f, 1.f, 0.f}};
        at.resize(n);
        HandRig r(at);
        r.mover->gameObject().SetActive(true);
        host::Animator& anim = *r.mover->handAnimator;
        std::vector<std::string> seen;
        float maxX = -1e9f;
        for (int i = 0; i < 200; ++i) {
            r.world.RunFrame(kDt);
            std::string st = anim.currentStateName();
            // Only changes are recorded, so a state that lasts many frames appears once.
            if (seen.empty() || seen.back() != st) seen.push_back(st);
            maxX = std::max(maxX, r.mover->transform().position().x);
            // The run also begins in this state, so the size check keeps the loop from ending
            // before the hand has gone round once.
            if (seen.size() >= 3 && st == "Tutorial_Hold_Start") break;
        }
        std::vector<std::string> expected =
            n == 2
                ? std::vector<std::string>{"Tutorial_Hold_Start", "Tutorial_Hold", "Tutorial_Hold_End",
                                           "Tutorial_Hold_Start"}
                : std::vector<std::string>{"Tutorial_Hold_Start", "Tutorial_Hold_End", "Tutorial_Hold_Start"};
        EXPECT_EQ(seen, expected) << n << " waypoints";
        EXPECT_FLOAT_EQ(maxX, at.back().x);
    }
}

}  // namespace
