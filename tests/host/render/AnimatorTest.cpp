/*
 * Runs animators frame by frame inside a World and checks which state they are in, how far it has
 * played, and which triggers, events and sprites follow. A controller holds the states and
 * transitions, while the animator keeps the current state, its time and the pending triggers.
 * Tests change these through calls such as SetTrigger or Play, then advance the world in fixed
 * steps and read the state info back. Controllers are handed over by pointer, so the tests keep
 * them alive while frames run, and one test edits a controller already in use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/render/Animator.h"
#include "host/render/AnimatorController.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/render/Sprite.h"
#include "host/render/SpriteRenderer.h"
#include "host/object/World.h"

namespace {

using host::Animator;
using host::AnimatorController;

// Eight frames make one second. One frame moves a 1 s state by 0.125 in normalized time and the
// 0.25 s Cool state by 0.5.
constexpr float kDt = 0.125f;  // exact in binary, so exit times land on whole frames

AnimatorController::State St(const char* name, float length, bool loop) {
    AnimatorController::State s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    return s;
}

// The states are given by the index AddState returned, and an empty trigger means that only the
// exit time decides. exitTime counts lengths of the state, not seconds: with 1, the 0.25 s Cool
// state is left after two frames.
AnimatorController::Transition Tr(int from, int to, const char* trigger, bool exit = false,
                                  float exitTime = 1.f) {
    AnimatorController::Transition t;
    t.from = from;
    t.to = to;
    t.trigger = trigger;
    t.hasExitTime = exit;
    t.exitTime = exitTime;
    return t;
}

// A laser-like machine: Idle loops; "Fire" starts a one-second shot that cools down and
// returns by itself; "Flash" can interrupt anything except itself.
AnimatorController MakeLaser() {
    AnimatorController c("Laser");
    // Indices follow the order of adding: Idle 0, Fire 1, Cool 2, Flash 3. The AnimatorKept cases
    // use these numbers directly, so reordering the states would change what they test. Idle is
    // also the entry state, as the first one added.
    int idle = c.AddState(St("Idle", 1.f, true));
    int fire = c.AddState(St("Fire", 1.f, false));
    int cool = c.AddState(St("Cool", 0.25f, false));
    int flash = c.AddState(St("Flash", 0.5f, false));
    // Leaving `from` unset makes this a transition from any state. When Fire and Flash are both
    // set in Idle, this one is taken and Fire stays pending.
    AnimatorController::Transition anyFlash;
    anyFlash.to = flash;
    anyFlash.trigger = "Flash";
    anyFlash.canTransitionToSelf = false;
    c.AddTransition(anyFlash);
    c.AddTransition(Tr(idle, fire, "Fire"));
    c.AddTransition(Tr(fire, cool, "", true, 1.f));
    c.AddTransition(Tr(cool, idle, "", true, 1.f));
    c.AddTransition(Tr(flash, idle, "", true, 1.f));
    // Fire and Flash become known through their transitions; a trigger that no transition uses has
    // to be declared by itself.
    c.AddTrigger("Unused");
    return c;
}

class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host::GameObject& go = world.CreateGameObject("Laser");
        anim = &go.AddComponent<Animator>();
        anim->SetController(&laser);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kDt);
    }
    std::string State() const { return anim->GetCurrentAnimatorStateInfo(0).name; }
    float Norm() const { return anim->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    host::World world;
    AnimatorController laser = MakeLaser();
    Animator* anim = nullptr;
};

// One scripted frame: an optional action before it runs, then the state expected after.
struct Step {
    // May be nullptr, in which case the frames simply run.
    std::function<void(Animator&)> before;
    // The state and time are checked once, after all these frames.
    int frames;
    const char* state;
    float normalized;
};
struct TriggerCase {
    const char* title;
    std::vector<Step> steps;
};

void Trigger(Animator& a, const char* t) { a.SetTrigger(t); }

class AnimatorTriggers : public AnimatorFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(AnimatorTriggers, FollowScript) {
    int i = 0;
    // The steps share one animator, so each starts where the one before ended, pending triggers
    // included.
    for (const Step& s : GetParam().steps) {
        if (s.before) s.before(*anim);
        Frames(s.frames);
        EXPECT_EQ(State(), s.state) << "step " << i;
        EXPECT_FLOAT_EQ(Norm(), s.normalized) << "step " << i;
        ++i;
    }
}

// The frame that takes a transition shows the new state at 0; time counts from the next one. So
// after Fire is entered, 7 frames give 0.875, the 8th reaches 1 and enters Cool, and 2 more return
// to Idle. Looping does not wrap the time: 12 frames of Idle read 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorTriggers,
    ::testing::Values(TriggerCase{"StartsInEntryAndLoops", {{nullptr, 12, "Idle", 1.5f}}},
                      TriggerCase{"TriggerFromStateEntersAtZeroThenExitTimeChainReturns",
                                  {{[](Animator& a) { Trigger(a, "Fire"); }, 1, "Fire", 0.f},
                                   {nullptr, 7, "Fire", 0.875f},
                                   {nullptr, 1, "Cool", 0.f},
                                   {nullptr, 2, "Idle", 0.f}}},
                      TriggerCase{"TriggerWithoutTransitionHereWaitsForAStateThatUsesIt",
                                  {{[](Animator& a) { Trigger(a, "Fire"); }, 1, "Fire", 0.f},
                                   {[](Animator& a) { Trigger(a, "Fire"); }, 8, "Cool", 0.f},
                                   {nullptr, 2, "Idle", 0.f},
                                   {nullptr, 1, "Fire", 0.f}}},
                      TriggerCase{"ResetTriggerCancelsIt",
                                  {{[](Animator& a) { Trigger(a, "Fire"); }, 1, "Fire", 0.f},
                                   {[](Animator& a) {
                                        // Eight of the 11 frames finish Fire, two finish Cool and
                                        // the last moves Idle to 0.125. Had the trigger stayed
                                        // set, that last frame would have entered Fire at 0
                                        // instead.
                                        Trigger(a, "Fire");
                                        a.ResetTrigger("Fire");
                                    },
                                    11, "Idle", 0.125f}}},
                      TriggerCase{"AnyStateInterruptsAndDoesNotRestartItself",
                                  {{[](Animator& a) { Trigger(a, "Fire"); }, 2, "Fire", 0.125f},
                                   {[](Animator& a) { Trigger(a, "Flash"); }, 1, "Flash", 0.f},
                                   {[](Animator& a) { Trigger(a, "Flash"); }, 2, "Flash", 0.5f},
                                   // The second Flash stayed pending and fires again once back in Idle.
                                   {nullptr, 2, "Idle", 0.f},
                                   {nullptr, 1, "Flash", 0.f}}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(AnimatorFixture, NormalizedTimeFollowsSpeedAndTimeMode) {
    struct Case {
        const char* title;
        float animatorSpeed;
        Animator::UpdateMode mode;
        float timeScale;
        bool enabled;
        float expected;  // Idle (1 s, looping) after 8 frames of kDt
    };
    // Eight frames are one second of unscaled time, so each expected value is that second times
    // the speed, and times the time scale in Normal mode: 1 x 2 = 2 laps, 1 x 0.5 = 0.5. A
    // negative speed counts as 0 rather than playing backwards.
    const Case cases[] = {
        {"normal", 1.f, Animator::UpdateMode::Normal, 1.f, true, 1.f},
        {"double speed shows laps", 2.f, Animator::UpdateMode::Normal, 1.f, true, 2.f},
        {"half game time", 1.f, Animator::UpdateMode::Normal, 0.5f, true, 0.5f},
        {"paused game stands still", 1.f, Animator::UpdateMode::Normal, 0.f, true, 0.f},
        {"unscaled ignores the pause", 1.f, Animator::UpdateMode::UnscaledTime, 0.f, true, 1.f},
        {"disabled is frozen", 1.f, Animator::UpdateMode::Normal, 1.f, false, 0.f},
        {"negative speed stands still", -1.f, Animator::UpdateMode::Normal, 1.f, true, 0.f},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps its time scale from reaching the next; only the
        // fixture's controller is reused.
        host::World w;
        auto& a = w.CreateGameObject("A").AddComponent<Animator>();
        a.SetController(&laser);
        a.SetSpeed(c.animatorSpeed);
        a.SetUpdateMode(c.mode);
        a.SetEnabled(c.enabled);
        w.time().SetTimeScale(c.timeScale);
        for (int i = 0; i < 8; ++i) w.RunFrame(kDt);
        EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, c.expected) << c.title;
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("Idle")) << c.title;
    }
}

// With no transition out, a state that does not loop is neither left nor held at its end: 8 frames
// are 1 s, and 1 / 0.5 = 2.
TEST_F(AnimatorFixture, OneShotStateKeepsCountingPastOne) {
    AnimatorController c("Hand");
    c.AddState(St("Tutorial_Hold_End", 0.5f, false));
    anim->SetController(&c);
    Frames(8);
    EXPECT_FLOAT_EQ(Norm(), 2.f);
    EXPECT_FALSE(anim->GetCurrentAnimatorStateInfo().loop);
}

// Play takes effect at once, so the time is checked without running another frame.
TEST_F(AnimatorFixture, PlayKeepsOrRestartsTime) {
    Frames(4);
    anim->Play("Idle");  // already playing: goes on
    EXPECT_FLOAT_EQ(Norm(), 0.5f);
    anim->Play("Idle", 0.f);  // explicitly from the start
    EXPECT_FLOAT_EQ(Norm(), 0.f);
    anim->Play("Fire", 0.5f);
    EXPECT_EQ(State(), "Fire");
    EXPECT_FLOAT_EQ(Norm(), 0.5f);
    anim->Play("Cool");  // another state, no time given: from 0
    EXPECT_FLOAT_EQ(Norm(), 0.f);
}

TEST_F(AnimatorFixture, UnknownNamesAreRefusedWithALogLine) {
    host::LogCapture log;
    anim->Play("Missing");
    anim->SetTrigger("Nope");
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(anim->IsTriggerSet("Nope"));
    EXPECT_TRUE(log.Contains("no state 'Missing'"));
    EXPECT_TRUE(log.Contains("no trigger 'Nope'"));
    anim->SetTrigger("Unused");  // declared without a transition: accepted silently
    EXPECT_TRUE(anim->IsTriggerSet("Unused"));
    // Only the two unknown names left a line, so accepting "Unused" added none.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(AnimatorFixture, SetControllerAndRebindReturnToEntry) {
    anim->SetTrigger("Fire");
    anim->SetTrigger("Flash");
    // Flash is taken and its trigger used up, while Fire stays set. That gives Rebind a pending
    // trigger to clear.
    Frames(1);
    ASSERT_EQ(State(), "Flash");
    ASSERT_TRUE(anim->IsTriggerSet("Fire"));
    anim->Rebind();
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(Norm(), 0.f);
    EXPECT_FALSE(anim->IsTriggerSet("Fire"));

    AnimatorController other("Other");
    other.AddState(St("A", 1.f, true));
    other.AddState(St("B", 1.f, true));
    // Without this call the entry would be A, the first state added.
    ASSERT_TRUE(other.SetEntryState("B"));
    anim->SetController(&other);
    EXPECT_EQ(State(), "B");
    // Having no controller is allowed: the state name becomes empty, and the frame below must cope
    // with that.
    anim->SetController(nullptr);
    EXPECT_EQ(anim->currentStateName(), "");
    Frames(1);  // nothing to advance, nothing breaks
}

// An animator that has run a while keeps when its state can next move; each case changes
// something that answer hangs on, and from then on it must move exactly as a new animator
// put into the same state, at the same time, with the same triggers set (nothing kept).
TEST(AnimatorKept, MovesAsAnAnimatorWithNothingKeptAfterEachChange) {
    // Each case builds its own rig, since some changes add transitions to the controller itself.
    struct Rig {
        host::World world;
        AnimatorController laser = MakeLaser();
        AnimatorController other{"Other"};
        Animator* anim = nullptr;
        void Frames(int n) {
            for (int i = 0; i < n; ++i) world.RunFrame(kDt);
        }
    };
    struct Case {
        const char* what;
        std::function<void(Rig&)> change;
        bool moves;  // whether the state moves within the frames looked at
    };
    const std::vector<Case> cases = {
        {"nothing", [](Rig&) {}, false},
        {"a trigger the state waits for", [](Rig& r) { r.anim->SetTrigger("Fire"); }, true},
        {"a trigger set and reset", [](Rig& r) {
             r.anim->SetTrigger("Fire");
             r.anim->ResetTrigger("Fire");
         },
         false},
        {"a trigger no transition from here waits for, then a state that does",
         [](Rig& r) {
             // Cool does not react to Fire, so the trigger waits while Cool runs out into Idle,
             // which then takes it.
             r.anim->Play("Cool");
             r.anim->SetTrigger("Fire");
         },
         true},
        {"another state played", [](Rig& r) { r.anim->Play("Fire", 0.5f); }, true},
        {"the any-state trigger in its own state", [](Rig& r) {
             // Flash may not interrupt itself, so it first plays its four frames, returns to Idle
             // and is then entered again by the waiting trigger.
             r.anim->Play("Flash");
             r.anim->SetTrigger("Flash");
         },
         true},
        {"a transition by exit time added to the controller",
         [](Rig& r) { r.laser.AddTransition(Tr(0, 2, "", true, 0.25f)); }, true},
        {"a transition by a new trigger added, and the trigger set",
         [](Rig& r) {
             r.laser.AddTransition(Tr(0, 3, "Late"));
             r.anim->SetTrigger("Late");
         },
         true},
        {"another controller", [](Rig& r) { r.anim->SetController(&r.other); }, true},
        {"the controller set again after a trigger", [](Rig& r) {
             // Setting even the same controller starts over from the entry state and drops the
             // trigger, so nothing is left to cause a move.
             r.anim->SetTrigger("Fire");
             r.anim->SetController(&r.laser);
         },
         false},
        {"a rebind after a trigger", [](Rig& r) {
             r.anim->SetTrigger("Fire");
             r.anim->Rebind();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.other.AddState(St("Wait", 1.f, true));
        rig.other.AddState(St("Done", 1.f, true));
        // Wait lasts 1 s, so this leads to Done after two frames.
        rig.other.AddTransition(Tr(0, 1, "", true, 0.25f));
        rig.anim = &rig.world.CreateGameObject("Laser").AddComponent<Animator>();
        rig.anim->SetController(&rig.laser);
        rig.Frames(3);  // idle a while: when it can next move is known
        c.change(rig);
        // The twin, made now: same controller, state, time and triggers, nothing kept.
        Animator& twin = rig.world.CreateGameObject("Twin").AddComponent<Animator>();
        const Animator& anim = *rig.anim;
        // SetController must come first: it returns to the entry state and clears triggers, which
        // would undo the two steps below.
        twin.SetController(anim.controller());
        twin.Play(anim.currentStateName(), anim.GetCurrentAnimatorStateInfo(0).normalizedTime);
        for (const std::string& t : anim.controller()->triggers())
            if (anim.IsTriggerSet(t)) twin.SetTrigger(t);
        std::vector<std::string> visited;
        // Twelve frames take an undisturbed Idle from 0.375 to 1.875, past the end of a lap.
        for (int frame = 0; frame < 12; ++frame) {
            rig.Frames(1);
            const host::AnimatorStateInfo a = anim.GetCurrentAnimatorStateInfo(0);
            const host::AnimatorStateInfo b = twin.GetCurrentAnimatorStateInfo(0);
            // A mismatch ends the whole test here, so the cases after it are not run.
            ASSERT_EQ(a.name, b.name) << "frame " << frame;
            ASSERT_FLOAT_EQ(a.normalizedTime, b.normalizedTime) << "frame " << frame;
            // The list starts after the first frame, so a move made in that frame does not count
            // alone. The cases marked as moving change state again later: Fire, entered at once,
            // gives way to Cool eight frames on.
            if (visited.empty() || visited.back() != a.name) visited.push_back(a.name);
        }
        EXPECT_EQ(visited.size() > 1, c.moves) << "states visited: " << visited.size();
    }
}

TEST_F(AnimatorFixture, StopPlaybackHoldsTheClockUntilPlay) {
    Frames(2);
    anim->StopPlayback();
    Frames(4);
    EXPECT_FLOAT_EQ(Norm(), 0.25f);
    // Restarts the clock without resetting it: the state held at 0.25 goes on, and two frames
    // bring it to 0.5.
    anim->Play("Idle");
    Frames(2);
    EXPECT_FLOAT_EQ(Norm(), 0.5f);
}

TEST_F(AnimatorFixture, EventsFireWhenPassedOnEveryLap) {
    AnimatorController c("Tuto");
    AnimatorController::State s = St("Run", 1.f, true);
    // Event times are in normalized time, so 0.5 is the middle of the state whatever its length.
    s.events = {{0.f, "Begin"}, {0.5f, "TutoTrigger"}};
    c.AddState(s);
    anim->SetController(&c);
    std::vector<std::string> fired;
    anim->onAnimationEvent.Subscribe([&](std::string name) { fired.push_back(name); });
    Frames(4);  // 0 -> 0.5: the start and the middle
    EXPECT_EQ(fired, (std::vector<std::string>{"Begin", "TutoTrigger"}));
    // An event fires in the step that reaches it, not again in the step that starts from it. From
    // 0.5 to 1.5 that leaves Begin at 1.0 and TutoTrigger at 1.5.
    Frames(8);  // 0.5 -> 1.5: the next lap's start and middle, not the middle again at 0.5
    EXPECT_EQ(fired, (std::vector<std::string>{"Begin", "TutoTrigger", "Begin", "TutoTrigger"}));
}

TEST_F(AnimatorFixture, StateSpriteIsShownOnEntry) {
    host::Sprite normal("Normal", host::Sprite::Shape::Circle, {1, 1});
    host::Sprite happy("Happy", host::Sprite::Shape::Circle, {1, 1});
    AnimatorController c("Expression");
    AnimatorController::State n = St("NORMAL", 1.f, true);
    n.sprite = &normal;
    AnimatorController::State h = St("HAPPY", 1.f, true);
    h.sprite = &happy;
    int ni = c.AddState(n), hi = c.AddState(h);
    // Both transitions leave `from` unset, so either expression can be reached from whichever
    // state is showing.
    AnimatorController::Transition toHappy;
    toHappy.to = hi;
    toHappy.trigger = "HAPPY";
    c.AddTransition(toHappy);
    AnimatorController::Transition toNormal;
    toNormal.to = ni;
    toNormal.trigger = "NORMAL";
    c.AddTransition(toNormal);

    // The renderer sits on the same object and is added before the controller is set. The entry
    // state's sprite is then shown at once, before a frame has run.
    auto& sr = anim->gameObject().AddComponent<host::SpriteRenderer>();
    anim->SetController(&c);
    EXPECT_EQ(sr.sprite(), &normal);
    anim->SetTrigger("HAPPY");
    Frames(1);
    EXPECT_EQ(sr.sprite(), &happy);
}

TEST(AnimatorControllerTest, RefusesStatesAndTransitionsThatCannotWork) {
    host::LogCapture log;
    AnimatorController c("Bad");
    // An accepted state returns its index, here 0; a refused one returns -1 and is not stored, as
    // the size check below confirms.
    EXPECT_EQ(c.AddState(St("A", 1.f, false)), 0);
    EXPECT_EQ(c.AddState(St("A", 1.f, false)), -1);  // taken name
    EXPECT_EQ(c.AddState(St("Z", 0.f, false)), -1);  // no length
    EXPECT_EQ(c.AddState(St("", 1.f, false)), -1);   // no name
    EXPECT_FALSE(c.AddTransition(Tr(0, 3, "Go")));   // no such target
    EXPECT_FALSE(c.AddTransition(Tr(0, 0, "")));     // would fire every update
    EXPECT_FALSE(c.SetEntryState("Nope"));
    EXPECT_EQ(c.states().size(), 1u);
    EXPECT_TRUE(c.transitions().empty());
    // Six calls above are refused but only five lines are expected, so at least one refusal shows
    // only in its return value.
    EXPECT_EQ(log.Lines().size(), 5u);
}

}  // namespace
