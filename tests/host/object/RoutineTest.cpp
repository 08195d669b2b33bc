/*
 * Starts coroutines and delayed calls on a Runner component and checks in which frame each one
 * goes on. A routine runs up to its first wait inside StartRoutine; later parts run during
 * RunFrame and push the current frame number into marks. The tests compare those marks, or the
 * number of them, after a known count of frames. Others stop, deactivate or destroy the owner and
 * check that nothing continues.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/object/Log.h"
#include "host/object/World.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class Runner : public host::Component {
public:
    std::vector<long> marks;  // frame numbers at which the routine passed each point
    long Frame() const { return World().time().frameCount(); }

    // Marks once before the wait and once after it, so one mark means still waiting and two mean
    // finished.
    host::Routine WaitThenMark(float seconds, bool realtime) {
        marks.push_back(Frame());
        if (realtime)
            co_await host::WaitSecondsRealtime(seconds);
        else
            co_await host::WaitSeconds(seconds);
        marks.push_back(Frame());
    }
    // The flag is read through the pointer at each check, so it must live as long as the routine
    // waits.
    host::Routine UntilThenMark(const bool* flag) {
        co_await host::WaitUntil([flag] { return *flag; });
        marks.push_back(Frame());
    }
    // The offsets tell the writers apart in one list: 101 is the child in frame 1, 201 and 301
    // would be the parent's two points in that frame.
    host::Routine Child() {
        co_await host::NextFrame();
        marks.push_back(100 + Frame());
    }
    host::Routine Parent() {
        co_await Child();
        marks.push_back(200 + Frame());
        co_await host::NextFrame();
        marks.push_back(300 + Frame());
    }
    host::Routine Forever() {
        for (;;) {
            co_await host::NextFrame();
            marks.push_back(Frame());
        }
    }
    // Counts itself in `live` while its frame exists, so a stop is seen from outside.
    host::Routine Guarded(int* live) {
        // The loop below has no end, so this destructor runs when the suspended routine is
        // destroyed, and that alone lowers the count again.
        struct Alive {
            int* live;
            ~Alive() { --*live; }
        } alive{live};
        ++*live;
        for (;;) co_await host::NextFrame();
    }
};

// Starts its routines from inside Update, the way game code does, on `startFrame`.
class UpdateStarter : public Runner {
public:
    long startFrame = 2;
    void Update() override {
        // Update runs every frame; without this test the three routines would be started anew each
        // time.
        if (Frame() != startFrame) return;
        StartRoutine(NextFrameTwice());
        StartRoutine(WaitThenMark(0.f, false));
        StartRoutine(ReadyAtOnce());
    }
    host::Routine NextFrameTwice() {
        marks.push_back(Frame());
        co_await host::NextFrame();
        marks.push_back(Frame());
        co_await host::NextFrame();
        marks.push_back(Frame());
    }
    host::Routine ReadyAtOnce() {
        // The condition holds from the start, yet the mark must still wait for the next frame.
        co_await host::WaitUntil([] { return true; });
        marks.push_back(Frame());
    }
};

struct Fixture {
    host::World world;
    // Uses world in its initialiser, so it must stay declared after it.
    Runner* r = &world.CreateGameObject("R").AddComponent<Runner>();
};

// Neither a condition that is already true nor a wait of zero seconds is passed at the start: both
// routines go on in frame 2.
TEST(Routines, StartSynchronouslyAndFirstCheckNextFrame) {
    Fixture f;
    f.world.RunFrame(kFrame);
    bool flag = true;
    f.r->StartRoutine(f.r->UntilThenMark(&flag));
    f.r->StartRoutine(f.r->WaitThenMark(0.f, false));
    EXPECT_EQ(f.r->marks, (std::vector<long>{1}));  // ran to the wait at once
    f.world.RunFrame(kFrame);
    EXPECT_EQ(f.r->marks, (std::vector<long>{1, 2, 2}));
}

TEST(Routines, StartedFromUpdateTheyWaitPastThatFramesRoutinePass) {
    host::World world;
    UpdateStarter& r = world.CreateGameObject("R").AddComponent<UpdateStarter>();
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);  // frame 2: started in Update, before this frame's routine pass
    EXPECT_EQ(r.marks, (std::vector<long>{2, 2})) << "each ran to its first wait and no further";
    world.RunFrame(kFrame);
    // Frame 3 resumes all three routines, one mark each; the one waiting for two frames adds the
    // last mark in frame 4.
    EXPECT_EQ(r.marks, (std::vector<long>{2, 2, 3, 3, 3}));
    world.RunFrame(kFrame);
    EXPECT_EQ(r.marks, (std::vector<long>{2, 2, 3, 3, 3, 4}));
}

TEST(Routines, ScaledWaitsStandStillAtTimeScaleZeroRealtimeWaitsDoNot) {
    Fixture f;
    f.world.time().SetTimeScale(0.f);
    f.r->StartRoutine(f.r->WaitThenMark(0.5f, false));
    // A second Runner keeps the marks of the realtime wait apart from those of the scaled one.
    Runner& other = f.world.CreateGameObject("Other").AddComponent<Runner>();
    other.StartRoutine(other.WaitThenMark(0.5f, true));
    for (int i = 0; i < 60; ++i) f.world.RunFrame(kFrame);
    EXPECT_EQ(f.r->marks.size(), 1u) << "scaled wait must not finish while paused";
    ASSERT_EQ(other.marks.size(), 2u);
    // 0.5 s at 1/60 s a frame is 30 frames; the tolerance of one allows for rounding in the summed
    // time.
    EXPECT_NEAR(other.marks[1], 30, 1);
    f.world.time().SetTimeScale(1.f);
    // 31 frames are about 0.517 s, just past the 0.5 s that had not begun to run down while the
    // scale was 0.
    for (int i = 0; i < 31; ++i) f.world.RunFrame(kFrame);
    EXPECT_EQ(f.r->marks.size(), 2u);
}

TEST(Routines, DeactivationAndStopEndThem) {
    Fixture f;
    f.r->StartRoutine(f.r->Forever());
    host::RoutineId id = f.r->StartRoutine(f.r->Forever());
    f.world.RunFrame(kFrame);
    EXPECT_EQ(f.r->marks.size(), 2u);
    f.r->StopRoutine(id);
    EXPECT_FALSE(f.r->IsRoutineRunning(id));
    f.world.RunFrame(kFrame);
    // Two routines made two marks in frame 1; with one stopped, frame 2 adds a single mark.
    EXPECT_EQ(f.r->marks.size(), 3u);
    f.r->gameObject().SetActive(false);
    f.r->gameObject().SetActive(true);
    f.world.RunFrame(kFrame);
    EXPECT_EQ(f.r->marks.size(), 3u) << "deactivation stops routines for good";
    f.r->StartRoutine(f.r->Forever());
    // Stopped before a frame has run, so the routine never reaches its first mark and the count
    // stays at 3.
    f.r->StopAllRoutines();
    f.world.RunFrame(kFrame);
    EXPECT_EQ(f.r->marks.size(), 3u);
}

TEST(Routines, EveryWayOfStoppingEndsTheRoutineFrame) {
    struct Case {
        const char* how;
        void (*stop)(host::World&, Runner&, host::RoutineId);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"StopRoutine", [](host::World&, Runner& r, host::RoutineId id) { r.StopRoutine(id); }},
        {"StopAllRoutines", [](host::World&, Runner& r, host::RoutineId) { r.StopAllRoutines(); }},
        {"deactivation", [](host::World&, Runner& r, host::RoutineId) { r.gameObject().SetActive(false); }},
        {"destroyed owner", [](host::World& w, Runner& r, host::RoutineId) { w.Destroy(&r.gameObject()); }},
    };
    for (const Case& c : cases) {
        Fixture f;
        int live = 0;
        host::RoutineId id = f.r->StartRoutine(f.r->Guarded(&live));
        f.world.RunFrame(kFrame);
        ASSERT_EQ(live, 1) << c.how;
        ASSERT_TRUE(f.r->IsRoutineRunning(id)) << c.how;
        c.stop(f.world, *f.r, id);
        // Needed for the destroyed owner, whose destruction waits for the end of a frame; the
        // other ways share the same check.
        f.world.RunFrame(kFrame);
        EXPECT_EQ(live, 0) << c.how << ": the routine's frame is gone";
    }
    Fixture f;
    host::RoutineId done = f.r->StartRoutine(f.r->WaitThenMark(0.f, false));
    EXPECT_TRUE(f.r->IsRoutineRunning(done));
    f.world.RunFrame(kFrame);
    EXPECT_FALSE(f.r->IsRoutineRunning(done)) << "a routine that ran to its end is no longer running";
}

TEST(Routines, InactiveOwnerCannotStartOne) {
    Fixture f;
    f.r->gameObject().SetActive(false);
    host::LogCapture log;
    // A refused start returns the id 0 and logs a message.
    EXPECT_EQ(f.r->StartRoutine(f.r->Forever()), 0u);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST(Routines, AwaitingARoutineRunsItToTheEnd) {
    Fixture f;
    f.r->StartRoutine(f.r->Parent());
    // The parent has entered the child, and the child is at its own wait, before either reaches a
    // mark.
    EXPECT_TRUE(f.r->marks.empty());
    f.world.RunFrame(kFrame);  // child resumes, then the parent continues in the same pass
    f.world.RunFrame(kFrame);
    // In frame 1 the child marks 100 + 1 and the parent 200 + 1; the parent's own wait then ends
    // in frame 2 with 300 + 2.
    EXPECT_EQ(f.r->marks, (std::vector<long>{101, 201, 302}));
}

TEST(Routines, DestroyedOwnerEndsRoutinesAndInvokes) {
    Fixture f;
    int calls = 0;
    f.r->StartRoutine(f.r->Forever());
    f.r->Invoke("later", [&] { ++calls; }, 0.05f);
    f.world.Destroy(&f.r->gameObject());
    // Ten frames are about 0.167 s, well past the 0.05 s after which the call would have been due.
    for (int i = 0; i < 10; ++i) f.world.RunFrame(kFrame);
    EXPECT_EQ(calls, 0);
}

TEST(Invoke, RunsWhenDueAndCancelByKey) {
    Fixture f;
    std::vector<std::string> calls;
    f.r->Invoke("a", [&] { calls.push_back("a"); }, 0.1f);
    f.r->Invoke("b", [&] { calls.push_back("b"); }, 0.05f);
    // Has the same delay as "b", so cancelling it shows that the key selects the call, not the
    // time.
    f.r->Invoke("c", [&] { calls.push_back("c"); }, 0.05f);
    f.r->InvokeRepeating("tick", [&] { calls.push_back("tick"); }, 0.f, 0.1f);
    EXPECT_TRUE(f.r->IsInvoking("c"));
    f.r->CancelInvoke("c");
    EXPECT_FALSE(f.r->IsInvoking("c"));
    for (int i = 0; i < 6; ++i) f.world.RunFrame(0.02f);  // 0.12 s
    // The zero delay lets "tick" run first, then "b" is due after 0.05 s and "a" after 0.1 s,
    // ahead of the repeated "tick".
    EXPECT_EQ(calls, (std::vector<std::string>{"tick", "b", "a", "tick"}));
    // Without a key this ends all pending calls, the repeating one included; the next 0.4 s would
    // otherwise bring more ticks.
    f.r->CancelInvoke();
    for (int i = 0; i < 20; ++i) f.world.RunFrame(0.02f);
    EXPECT_EQ(calls.size(), 4u);
}

}  // namespace
