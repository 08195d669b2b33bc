#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "host/render/AnimatorLibrary.h"
#include "host/render/Camera.h"
#include "host/platform/Device.h"
#include "host/render/DrawInterpolation.h"
#include "host/ui/EventSystem.h"
#include "host/platform/Input.h"
#include "host/physics/Physics2D.h"
#include "host/data/PlayerPrefs.h"
#include "host/render/RenderRegistry.h"
#include "host/data/Resources.h"
#include "host/platform/Screen.h"
#include "host/audio/SoftwareMixer.h"
#include "host/render/SpriteLibrary.h"
#include "host/object/World.h"

namespace {

// Where the services below write what they heard.
struct JournalService : host::Service {
    explicit JournalService(host::World& w) : Service(w) {}
    struct {
        std::vector<std::string> calls;
    } journal;
};

// A game-side service: the host does not list it.
struct Late : host::Service {
    explicit Late(host::World& w) : Service(w) {}
};

// Another, counting its frame-start hook.
struct Counter : host::Service {
    explicit Counter(host::World& w) : Service(w) {}
    void OnFrameBegin() override { ++calls; }
    int calls = 0;
};

// Counts its frame-start hook; on its first one it makes `T`.
template <class T>
struct MakesOnFrame : host::Service {
    explicit MakesOnFrame(host::World& w) : Service(w) {}
    void OnFrameBegin() override {
        // Get makes the service if the world does not have it yet. Asking on the first call alone
        // puts the making inside a hook walk, while calls goes on counting in later frames.
        if (++calls == 1) World().Get<T>();
    }
    int calls = 0;
};

// Recorded runs hash the services in this order; changing it changes every state hash.
const std::vector<std::type_index> kHostOrder = {
    typeid(host::Screen),          typeid(host::Resources),        typeid(host::SpriteLibrary),
    typeid(host::AnimatorLibrary), typeid(host::PlayerPrefs),      typeid(host::Device),
    typeid(host::Input),           typeid(host::Camera::Registry), typeid(host::DrawInterpolation),
    typeid(host::RenderRegistry),  typeid(host::Physics2D),        typeid(host::EventSystem),
    typeid(host::SoftwareMixer),
};

TEST(ServiceOrder, DeclaredOrderWhateverTheOrderOfMaking) {
    host::World w;
    // Made first but expected last, because it is not among the host's own services.
    w.Get<Late>();
    w.Get<host::SoftwareMixer>();
    w.Get<host::EventSystem>();  // makes Input, Screen and RenderRegistry on its way
    w.Get<host::Physics2D>();
    w.Get<host::DrawInterpolation>();
    w.Get<host::Camera::Registry>();
    w.Get<host::Device>();
    w.Get<host::PlayerPrefs>();
    w.Get<host::AnimatorLibrary>();
    w.Get<host::SpriteLibrary>();
    w.Get<host::Resources>();

    std::vector<std::type_index> expected = kHostOrder;
    expected.push_back(typeid(Late));
    EXPECT_EQ(w.ServiceOrder(), expected);
}

TEST(ServiceOrder, MadeDuringAHookWalkRunsInItOnlyIfItSortsLater) {
    host::World w;
    auto& early = w.Get<MakesOnFrame<host::Physics2D>>();  // Physics2D sorts before it
    auto& maker = w.Get<MakesOnFrame<Counter>>();          // Counter sorts after it
    w.RunFrame(0.02f);
    EXPECT_EQ(early.calls, 1) << "the walk must not come back to a service already run";
    EXPECT_EQ(maker.calls, 1);
    // If the walk had not made Counter, this Get would make one with 0 calls; a 1 proves that it
    // was made and called within the frame.
    EXPECT_EQ(w.Get<Counter>().calls, 1) << "made later in the walk, it joins it";
    w.RunFrame(0.02f);
    EXPECT_EQ(early.calls, 2);
    EXPECT_EQ(w.Get<Counter>().calls, 2);
    // Physics2D was made after the service that asked for it and still stands before it, since
    // listed services come first.
    EXPECT_EQ(w.ServiceOrder(),
              (std::vector<std::type_index>{typeid(host::Physics2D), typeid(MakesOnFrame<host::Physics2D>),
                                            typeid(MakesOnFrame<Counter>), typeid(Counter)}));
}

// The frame calls only the hooks a service's class defines: every way of defining one must
// still be called, once per part of the frame, and the quit hook reaches every service.
struct Quits : host::Service {  // no frame hook at all
    explicit Quits(host::World& w) : Service(w) {}
    void OnApplicationQuit() override { World().Get<JournalService>().journal.calls.push_back("quit"); }
};
struct Hidden : host::Service {  // its hooks cannot be named from outside
    explicit Hidden(host::World& w) : Service(w) {}

private:
    void OnEndOfFrame() override { World().Get<JournalService>().journal.calls.push_back("hidden end"); }
};
struct StepBase : host::Service {
    explicit StepBase(host::World& w) : Service(w) {}
    void OnAfterFixedStep() override { World().Get<JournalService>().journal.calls.push_back("after step"); }
};
struct InheritsStep : StepBase {  // the hook comes from its base
    explicit InheritsStep(host::World& w) : StepBase(w) {}
    void OnBeforeFixedStep() override { World().Get<JournalService>().journal.calls.push_back("before step"); }
};

TEST(ServiceOrder, EveryDefinedHookIsCalledHoweverItIsDefined) {
    host::World world;
    world.Get<JournalService>();
    world.Get<Quits>();
    world.Get<Hidden>();
    world.Get<InheritsStep>();
    world.time().SetFixedDeltaTime(1.f / 60.f);
    world.RunFrame(1.f / 60.f);
    world.Quit();
    EXPECT_EQ(world.Get<JournalService>().journal.calls,
              (std::vector<std::string>{"before step", "after step", "hidden end", "quit"}));
}

}  // namespace
