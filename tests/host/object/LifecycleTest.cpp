/*
 * Plays small scenes in a host::World and compares the hooks its components receive with exact
 * expected lists, so both a missing hook and an extra or misplaced one fail. Components append to
 * a journal shared by the scene; a test builds objects, clears the journal where earlier entries
 * would be noise, runs frames and compares. The scenario table follows one component called "b"
 * through setup and two frames, while the separate tests cover instantiation, scene loading,
 * destruction, disabling and reparenting. The last test checks component lookup by type and uses
 * no journal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/object/World.h"

namespace {

using Journal = std::vector<std::string>;
using host::GameObject;

// Writes every hook it receives to a shared journal; optional actions run inside Update.
class Recorder : public host::Component {
public:
    // The journal is borrowed and must outlive the component. The tests declare the Journal before
    // the World, so locals are destroyed in the order that keeps it alive while the world is torn
    // down.
    Recorder(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
    Journal* journal;
    std::string name;
    std::function<void()> onUpdate;

    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    // The entry is written before the action runs, so hooks triggered by the action land after
    // this component's own Update entry.
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    // Entries read name, colon, hook, as in "b:Update"; the filters and expected lists depend on
    // this exact form.
    void Log(const char* hook) { journal->push_back(name + ":" + hook); }
};

// Keeps the entries that begin with the prefix, in their original order. Searching backwards from
// position 0 can match only at the start, so {"a:Update", "b:Update"} with "b:" gives
// {"b:Update"}. The colon in the prefix keeps longer names that begin with the same letter out.
std::vector<std::string> Only(const Journal& j, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : j)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

// Time carries over between frames: one frame gives about 0.0167 s and no step, two give 0.0333 s
// and one step with about 0.0133 s left, and a third reaches 0.03 s and steps again. This decides
// which expected lists contain FixedUpdate.
constexpr float kFrame = 1.f / 60.f;  // no fixed step in a single frame until 0.02 s pass

struct Scenario {
    const char* title;
    // Builds the scene and returns the journal entries (for object "b") expected
    // after the first frame and after the second frame.
    std::function<void(host::World&, Journal&)> setup;
    // What is left in the journal when setup returns; a setup that clears it expects an empty list
    // here even though hooks have already run.
    std::vector<std::string> afterSetup;
    std::vector<std::string> afterFrame1;
    std::vector<std::string> afterFrame2;
};

class LifecycleScenarios : public ::testing::TestWithParam<Scenario> {};

TEST_P(LifecycleScenarios, HooksRunAtDefinedPoints) {
    const Scenario& s = GetParam();
    Journal j;
    host::World world;
    s.setup(world, j);
    EXPECT_EQ(Only(j, "b:"), s.afterSetup) << s.title << " (setup)";
    j.clear();
    world.RunFrame(kFrame);
    EXPECT_EQ(Only(j, "b:"), s.afterFrame1) << s.title << " (frame 1)";
    j.clear();
    world.RunFrame(kFrame);
    EXPECT_EQ(Only(j, "b:"), s.afterFrame2) << s.title << " (frame 2)";
}

// Tests are named Case0, Case1 and so on by position, because GoogleTest does not accept the
// spaces and commas of the titles in a test name. Inserting a scenario in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    World, LifecycleScenarios,
    ::testing::Values(Scenario{"created inactive, then activated",
                               [](host::World& w, Journal& j) {
                                   // The template is local to setup, so the frames that follow run
                                   // after it is gone; the component it added keeps only the
                                   // pointer to the journal.
                                   host::ObjectTemplate tpl{"Thing", [&j](host::GameObject& o) {
                                                                o.AddComponent<Recorder>(&j, "b");
                                                            }};
                                   host::GameObject& obj = w.Instantiate(tpl, nullptr, false);
                                   EXPECT_EQ(obj.name(), "Thing(Clone)");
                                   EXPECT_TRUE(j.empty()) << "an inactive copy must not wake";
                                   // Activation runs Awake and OnEnable before it returns, which
                                   // is why both belong to the setup list, while Start waits for
                                   // the next frame.
                                   obj.SetActive(true);
                               },
                               {"b:Awake", "b:OnEnable"},
                               {"b:Start", "b:Update", "b:LateUpdate"},
                               {"b:FixedUpdate", "b:Update", "b:LateUpdate"}},
                      Scenario{"deactivated during another component's update",
                               [](host::World& w, Journal& j) {
                                   // A is created before B so that a's Update comes first in the
                                   // walk; the other way round, b would already have updated when
                                   // it is switched off.
                                   auto& a = w.CreateGameObject("A").AddComponent<Recorder>(&j, "a");
                                   auto& bObj = w.CreateGameObject("B");
                                   bObj.AddComponent<Recorder>(&j, "b");
                                   // This frame gets Awake, OnEnable and Start out of the way and
                                   // leaves 1/60 s of carried time, so the first measured frame
                                   // contains a fixed step.
                                   w.RunFrame(kFrame);  // both started
                                   j.clear();
                                   // The captured name refers to the object in the world, not to a
                                   // local of setup, so the action can run in later frames. It
                                   // stays set and runs again in the second frame, where
                                   // deactivating an inactive object must add no entry.
                                   a.onUpdate = [&bObj] { bObj.SetActive(false); };
                               },
                               {},
                               // b is disabled inside a's Update, so its own Update is skipped.
                               {"b:FixedUpdate", "b:OnDisable"},
                               {}},
                      Scenario{"destroyed during an update",
                               [](host::World& w, Journal& j) {
                                   auto& a = w.CreateGameObject("A").AddComponent<Recorder>(&j, "a");
                                   auto& bObj = w.CreateGameObject("B");
                                   bObj.AddComponent<Recorder>(&j, "b");
                                   w.RunFrame(kFrame);
                                   j.clear();
                                   a.onUpdate = [&w, &bObj, &a] {
                                       w.Destroy(&bObj);
                                       // Without this reset the next frame would destroy bObj
                                       // again, after it is gone. It has to be the last statement,
                                       // because the assignment destroys the closure and its
                                       // captures.
                                       a.onUpdate = nullptr;
                                   };
                               },
                               {},
                               // Destruction waits for the end of the frame: b still updates this frame.
                               {"b:FixedUpdate", "b:Update", "b:LateUpdate", "b:OnDisable", "b:OnDestroy"},
                               {}},
                      Scenario{"component and its object destroyed in the same frame",
                               [](host::World& w, Journal& j) {
                                   auto& a = w.CreateGameObject("A").AddComponent<Recorder>(&j, "a");
                                   auto& bObj = w.CreateGameObject("B");
                                   auto& b = bObj.AddComponent<Recorder>(&j, "b");
                                   w.RunFrame(kFrame);
                                   j.clear();
                                   a.onUpdate = [&w, &bObj, &b, &a] {
                                       // Both requests are pending at the same time, the
                                       // component's first, so the end of the frame meets b twice:
                                       // by itself and through its object.
                                       w.Destroy(&b);
                                       w.Destroy(&bObj);
                                       a.onUpdate = nullptr;
                                   };
                               },
                               {},
                               // The object's destruction covers the component: each hook runs once.
                               {"b:FixedUpdate", "b:Update", "b:LateUpdate", "b:OnDisable", "b:OnDestroy"},
                               {}},
                      Scenario{"component added at run time during an update",
                               [](host::World& w, Journal& j) {
                                   auto& a = w.CreateGameObject("A").AddComponent<Recorder>(&j, "a");
                                   w.RunFrame(kFrame);
                                   j.clear();
                                   // The new component misses this frame's LateUpdate as well as
                                   // the Update walk, and its Start comes ahead of the fixed step
                                   // in the next frame. Without the reset, each frame would add
                                   // another "b".
                                   a.onUpdate = [&a, &j] {
                                       a.gameObject().AddComponent<Recorder>(&j, "b");
                                       a.onUpdate = nullptr;
                                   };
                               },
                               {},
                               // Woken at once, but not visited by the walk it was added in.
                               {"b:Awake", "b:OnEnable"},
                               {"b:Start", "b:FixedUpdate", "b:Update", "b:LateUpdate"}}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return "Case" + std::to_string(info.index); });

TEST(World, InstantiateActiveWakesEveryComponentBeforeReturning) {
    Journal j;
    host::World world;
    host::ObjectTemplate tpl{"Pair", [&j](host::GameObject& o) {
                                 o.AddComponent<Recorder>(&j, "p");
                                 // The child is created while its parent is still being built, so
                                 // it must wait too: all Awake calls come before the first
                                 // OnEnable, parent ahead of child in both rounds.
                                 auto& child = o.World().CreateGameObject("Child", &o);
                                 child.AddComponent<Recorder>(&j, "c");
                             }};
    host::GameObject& obj = world.Instantiate(tpl);
    EXPECT_EQ(j, (Journal{"p:Awake", "c:Awake", "p:OnEnable", "c:OnEnable"}));
    EXPECT_NE(obj.Find("Child"), nullptr);
    EXPECT_NE(obj.GetComponentInChildren<Recorder>(), nullptr);
    // The upward search begins at the object itself, so the child's own "c" is found before the
    // parent's "p".
    EXPECT_EQ(obj.Find("Child")->GetComponentInParent<Recorder>()->name, "c");
}

TEST(World, LoadSceneWakesAfterEveryReferenceIsSet) {
    Journal j;
    host::World world;
    Recorder* first = nullptr;
    // Adding a component to an active object normally wakes it at once; inside the loader waking
    // is held back until the callback returns, so Awake may rely on objects created later in the
    // scene.
    world.LoadScene([&](host::World& w) {
        first = &w.CreateGameObject("First").AddComponent<Recorder>(&j, "1");
        w.CreateGameObject("Second").AddComponent<Recorder>(&j, "2");
        EXPECT_TRUE(j.empty());
    });
    EXPECT_EQ(j, (Journal{"1:Awake", "2:Awake", "1:OnEnable", "2:OnEnable"}));
    EXPECT_TRUE(first->isActiveAndEnabled());
}

TEST(World, DestroyingAParentRemovesItsChildrenAndTheirComponents) {
    Journal j;
    host::World world;
    auto& parent = world.CreateGameObject("P");
    world.CreateGameObject("C", &parent).AddComponent<Recorder>(&j, "c");
    world.RunFrame(kFrame);
    world.Destroy(&parent);
    world.RunFrame(kFrame);
    EXPECT_EQ(world.ObjectCount(), 0u);
    // Checking the last entry also shows that no hook reaches the component after OnDestroy.
    EXPECT_EQ(Only(j, "c:").back(), "c:OnDestroy");
}

TEST(World, DisabledComponentSkipsUpdatesButKeepsItsObject) {
    Journal j;
    host::World world;
    auto& r = world.CreateGameObject("B").AddComponent<Recorder>(&j, "b");
    world.RunFrame(kFrame);
    r.SetEnabled(false);
    // Cleared after SetEnabled, which logs OnDisable. The next frame is the second, so it includes
    // a fixed step and the empty journal covers FixedUpdate as well.
    j.clear();
    world.RunFrame(kFrame);
    EXPECT_TRUE(j.empty());
    r.SetEnabled(true);
    // Enabling again calls OnEnable immediately, without a second Awake.
    EXPECT_EQ(j, (Journal{"b:OnEnable"}));
}

TEST(World, ReparentingUnderAnInactiveObjectDisables) {
    Journal j;
    host::World world;
    auto& hidden = world.CreateGameObject("Hidden");
    hidden.SetActive(false);
    auto& obj = world.CreateGameObject("Obj");
    obj.AddComponent<Recorder>(&j, "b");
    j.clear();
    // The object's own active flag is not touched; the inactive parent alone disables it, during
    // the call and without a frame. The path lookup below still finds objects that are inactive.
    obj.SetParent(&hidden);
    EXPECT_EQ(j, (Journal{"b:OnDisable"}));
    EXPECT_FALSE(obj.activeInHierarchy());
    EXPECT_EQ(world.FindObject("Hidden/Obj"), &obj);
}

}  // namespace

namespace {

// Defines one per-frame hook of its own and inherits the rest unchanged.
class LateOnly : public host::Component {
public:
    explicit LateOnly(Journal* j) : journal(j) {}
    Journal* journal;
    void LateUpdate() override { journal->push_back("l:LateUpdate"); }
};
// Defines none of its own; gets every hook of the class it derives from.
class InheritsAll : public Recorder {
public:
    using Recorder::Recorder;
};

TEST(World, PerFrameHooksReachEveryClassThatDefinesOrInheritsThemInWakeOrder) {
    Journal j;
    host::World world;
    world.CreateGameObject("D").AddComponent<InheritsAll>(&j, "d");
    auto& mixed = world.CreateGameObject("M");
    mixed.AddComponent<LateOnly>(&j);
    // A bare Component between two recording ones must neither log nor disturb the order of its
    // neighbours.
    mixed.AddComponent<host::Component>();
    mixed.AddComponent<Recorder>(&j, "r");
    world.RunFrame(0.02f);  // one fixed step
    // Each hook goes through all components before the next hook begins. "l" appears only under
    // LateUpdate, and "d" appears throughout although its class defines no hook itself.
    const Journal frameHooks = {"d:FixedUpdate", "r:FixedUpdate", "d:Update",    "r:Update",
                                "d:LateUpdate",  "l:LateUpdate",  "r:LateUpdate"};
    Journal hooks;
    // The substring "Update" matches the three per-frame hooks and drops Awake, OnEnable and
    // Start.
    for (const std::string& e : j)
        if (e.find("Update") != std::string::npos) hooks.push_back(e);
    EXPECT_EQ(hooks, frameHooks);
}

// GetComponent answers from a table by the type a component was made as: the answers must
// be dynamic_cast's for every kind of wanted type (the exact one, a base, an interface the
// component carries beside Component, one it does not carry), for every object, however
// the first answer for that pair of types was learnt.
struct Shape : host::Component {};
struct Round : Shape {};
// Not derived from Component, so finding it on a component is a cast across to a sibling base, not
// up or down one chain.
struct Noisy {
    virtual ~Noisy() = default;
    virtual int Loudness() const = 0;
};
// Noisy is the second base, so its part normally sits at a different address from the Bell itself;
// a lookup that returned the component's address unadjusted would fail the pointer comparisons.
struct Bell final : Round, Noisy {
    int Loudness() const override { return 3; }
};
struct Plain : host::Component {};

TEST(World, ComponentLookupsAnswerAsDynamicCast) {
    host::World world;
    GameObject& first = world.CreateGameObject("First");
    Plain& plain = first.AddComponent<Plain>();
    Bell& bell = first.AddComponent<Bell>();
    for (int ask = 0; ask < 2; ++ask) {  // the second answers come from the table
        EXPECT_EQ(first.GetComponent<Plain>(), &plain);
        EXPECT_EQ(first.GetComponent<Bell>(), &bell);
        EXPECT_EQ(first.GetComponent<Round>(), static_cast<Round*>(&bell));
        EXPECT_EQ(first.GetComponent<Shape>(), static_cast<Shape*>(&bell));
        // Asserts instead of expecting, because the next line dereferences the result.
        ASSERT_EQ(first.GetComponent<Noisy>(), static_cast<Noisy*>(&bell));
        EXPECT_EQ(first.GetComponent<Noisy>()->Loudness(), 3);
        // With several matches the component added first wins, here plain.
        EXPECT_EQ(first.GetComponent<host::Component>(), static_cast<host::Component*>(&plain));
        EXPECT_EQ(plain.As<Noisy>(), nullptr);
        EXPECT_EQ(static_cast<const host::Component&>(bell).As<Noisy>(), static_cast<const Noisy*>(&bell));
    }

    // A second object with the same types in another mix: what was learnt by type on the first
    // object must yield this object's own components.
    GameObject& second = world.CreateGameObject("Second");
    Round& round = second.AddComponent<Round>();
    Bell& other = second.AddComponent<Bell>();
    second.AddComponent<Plain>();
    EXPECT_EQ(second.GetComponent<Noisy>(), static_cast<Noisy*>(&other)) << "a Round is not Noisy";
    EXPECT_EQ(second.GetComponents<Shape>(), (std::vector<Shape*>{&round, &other}));
    std::vector<Noisy*> noisy;
    // Puts a Plain in a child object, so the walk over children also meets a component that must
    // be passed over.
    world.CreateGameObject("Holder").AddComponent<Plain>().gameObject().SetParent(&second);
    second.ForEachComponentInChildren<Noisy>([&](Noisy& n) { noisy.push_back(&n); });
    EXPECT_EQ(noisy, (std::vector<Noisy*>{&other}));

    // The mark hides the component from lookups at once, so the search for Shape has only round
    // left; the Bell is gone after the next frame, and other must not be used from then on.
    world.Destroy(&other);
    EXPECT_EQ(second.GetComponent<Noisy>(), nullptr) << "marked for destruction: no longer found";
    EXPECT_EQ(second.GetComponent<Shape>(), static_cast<Shape*>(&round));
    world.RunFrame(1.f / 60.f);
    EXPECT_EQ(second.GetComponent<Bell>(), nullptr);
    // The first object's Bell is still found: removing one instance leaves the answers for its
    // type intact.
    EXPECT_EQ(first.GetComponent<Noisy>(), static_cast<Noisy*>(&bell));
}

}  // namespace
