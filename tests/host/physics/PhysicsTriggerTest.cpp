/*
 * Drives the 2D trigger contacts of a World frame by frame and compares the enter and exit calls
 * heard by listeners with an expected journal. A TriggerScene builds named circles whose listeners
 * append to one shared Probe; a test moves or alters objects, runs a frame, then takes the
 * journal, which also empties it. New overlaps are found in a fixed step, so a moved transform
 * shows up after the next Step. Journals are compared in order, and the player, created first, is
 * expected to hear before the coin. The last test compares the physics result with a direct check
 * of all pairs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/physics/Physics2D.h"
#include "host/object/Random.h"
#include "host/object/World.h"

namespace {

using host::Vector2;
using Journal = std::vector<std::string>;

// Shared by every listener of a test; outlives the World so teardown can be checked.
struct Probe {
    Journal lines;
    // Number of Record calls now on the stack, summed over the listeners that share this probe.
    int depth = 0;
    // Set once a trigger call arrives while another is still running. Nothing clears it, so one
    // check at the end of a test covers the whole run.
    bool nested = false;
};

// Writes "<object> enter|exit <other object>" for every trigger call it receives.
class TriggerLog : public host::Component {
public:
    // The probe is borrowed, not owned, and must stay alive as long as this component can still be
    // called.
    explicit TriggerLog(Probe* p) : probe(p) {}
    Probe* probe;
    // Optional hook for tests that change the scene from inside a begin. It runs after the enter
    // line has been written.
    std::function<void(host::Collider2D&)> onEnter;

    void OnTriggerEnter2D(host::Collider2D& other) override { Record("enter", other, onEnter); }
    // The nullptr becomes an empty std::function, which Record tests before calling, so an exit
    // runs no hook.
    void OnTriggerExit2D(host::Collider2D& other) override { Record("exit", other, nullptr); }

private:
    // Writes the line before running the hook, so whatever the hook sets off is journaled after
    // it. The depth stays raised during both, so a trigger call made synchronously from inside the
    // hook finds it at 1 and sets nested.
    void Record(const char* what, host::Collider2D& other,
                const std::function<void(host::Collider2D&)>& then) {
        if (probe->depth > 0) probe->nested = true;
        ++probe->depth;
        probe->lines.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
        if (then) then(other);
        --probe->depth;
    }
};

class TriggerScene {
public:
    Probe probe;  // declared before the World: it must outlive it
    // Held by pointer so that a test can destroy the world early and still read the probe.
    std::unique_ptr<host::World> world = std::make_unique<host::World>();

    // Creates an object with a circle and a listener; the returned reference is valid only while
    // the world keeps the object. Two balls of radius 0.5 overlap while their centres are less
    // than 1 apart: the tests place them 0.5 or 0.8 apart to touch, and 1.5 or 5 apart to miss.
    host::GameObject& Ball(const std::string& name, Vector2 pos, float radius, bool trigger,
                           host::GameObject* parent = nullptr) {
        host::GameObject& o = world->CreateGameObject(name, parent);
        o.transform().SetPosition({pos.x, pos.y, 0.f});
        auto& c = o.AddComponent<host::CircleCollider2D>();
        c.SetRadius(radius);
        c.SetIsTrigger(trigger);
        o.AddComponent<TriggerLog>(&probe);
        return o;
    }
    // Dereferences without a check, so the object must still carry its circle collider.
    static host::CircleCollider2D& Collider(host::GameObject& o) {
        return *o.GetComponent<host::CircleCollider2D>();
    }
    host::Physics2D& physics() { return world->Get<host::Physics2D>(); }
    // One fixed step per call: the 0.1 s frame used further down holds five steps, which makes
    // each 0.02 s long.
    void Step() { world->RunFrame(0.02f); }
    // Swapping leaves the journal empty, so each call returns just the lines written since the
    // previous one.
    Journal Take() {
        Journal j;
        j.swap(probe.lines);
        return j;
    }
};

// Follows one pair through its whole life: apart, overlapping, still overlapping, apart,
// overlapping again.
TEST(Physics2DTriggers, BeginOncePerOverlapAndEndOnSeparationOnBothSides) {
    TriggerScene s;
    host::GameObject& player = s.Ball("player", {0.f, 0.f}, 0.5f, false);
    host::GameObject& coin = s.Ball("coin", {5.f, 0.f}, 0.5f, true);
    s.Step();
    EXPECT_TRUE(s.Take().empty());

    // The centres are now 0.8 apart against a radius sum of 1, so the circles overlap.
    coin.transform().SetPosition({0.8f, 0.f, 0.f});
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"player enter coin", "coin enter player"}));
    EXPECT_TRUE(s.physics().IsTouching(TriggerScene::Collider(player), TriggerScene::Collider(coin)));
    // Three steps at rest and one small move, to a centre distance of about 0.51, keep the same
    // contact alive and must stay silent.
    for (int i = 0; i < 3; ++i) s.Step();
    coin.transform().SetPosition({0.5f, 0.1f, 0.f});
    s.Step();
    EXPECT_TRUE(s.Take().empty()) << "still overlapping: no new begin";

    // At 1.5 the distance exceeds the radius sum of 1, so the contact ends for both sides and is
    // dropped from the count.
    coin.transform().SetPosition({1.5f, 0.f, 0.f});
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"player exit coin", "coin exit player"}));
    EXPECT_EQ(s.physics().contactCount(), 0u);

    coin.transform().SetPosition({0.f, 0.f, 0.f});
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"player enter coin", "coin enter player"}))
        << "a second overlap begins again";
    EXPECT_FALSE(s.probe.nested);
}

// The contact found in the first of several steps must carry over to the others, so a frame of
// five steps still gives one begin per side.
TEST(Physics2DTriggers, EveryFixedStepOfAFrameCounts) {
    TriggerScene s;
    s.Ball("player", {0.f, 0.f}, 0.5f, false);
    s.Ball("coin", {0.5f, 0.f}, 0.5f, true);
    s.world->RunFrame(0.1f);  // five fixed steps
    EXPECT_EQ(s.Take(), (Journal{"player enter coin", "coin enter player"}));
    s.world->RunFrame(0.01f);  // no fixed step yet: nothing is computed
    EXPECT_TRUE(s.Take().empty());
}

TEST(Physics2DTriggers, WhoMeetsWhom) {
    // One row per pairing rule. A row builds object a and either a second collider on it or an
    // object b at distance 0.5, so the pair is placed close enough to touch and the rule under
    // test decides the count.
    struct Case {
        const char* title;
        bool triggerA, triggerB;
        bool sameObject;
        bool ignoreLayers;
        size_t contacts;
    };
    const Case cases[] = {
        {"trigger and solid", true, false, false, false, 1},
        {"two triggers", true, true, false, false, 1},
        {"two solids never report", false, false, false, false, 0},
        {"colliders of one object", true, false, true, false, 0},
        {"layers that ignore each other", true, false, false, true, 0},
    };
    for (const Case& c : cases) {
        TriggerScene s;
        host::GameObject& a = s.Ball("a", {0.f, 0.f}, 0.5f, c.triggerA);
        a.SetLayer(9);
        host::GameObject* bObj = &a;
        if (c.sameObject) {
            auto& second = a.AddComponent<host::CircleCollider2D>();
            second.SetIsTrigger(c.triggerB);
        } else {
            bObj = &s.Ball("b", {0.5f, 0.f}, 0.5f, c.triggerB);
            bObj->SetLayer(10);
        }
        // The layers are given as 10, 9 here and asked for as 9, 10 below, so the last row also
        // shows that their order does not matter. For the other rows the query must answer false.
        if (c.ignoreLayers) s.physics().IgnoreLayerCollision(10, 9);
        EXPECT_EQ(s.physics().GetIgnoreLayerCollision(9, 10), c.ignoreLayers) << c.title;
        s.Step();
        EXPECT_EQ(s.physics().contactCount(), c.contacts) << c.title;
        // Each contact is heard once by both objects, so one contact gives two lines and none
        // gives an empty journal.
        EXPECT_EQ(s.Take().size(), 2 * c.contacts) << c.title;
    }
}

// ---- the ways a contact ends without separating ------------------------------------------

struct EndCase {
    const char* title;
    // Called with the pair already in contact and its begin lines taken. It may run frames of its
    // own, as the destroy cases do.
    std::function<void(TriggerScene&, host::GameObject& player, host::GameObject& coin)> act;
    // Compared right after act returns, before the next Step.
    Journal atOnce;     // heard inside the call
    Journal afterStep;  // heard by the end of the next frame with a fixed step
};

// Runs the same sequence for each EndCase: make contact, act, step, step again.
class ContactEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ContactEnd, ExitIsDeliveredOnce) {
    const EndCase& c = GetParam();
    TriggerScene s;
    host::GameObject& player = s.Ball("player", {0.f, 0.f}, 0.5f, false);
    // An otherwise empty parent for the coin, so that one case can switch the coin off through its
    // ancestor.
    host::GameObject& holder = s.world->CreateGameObject("holder");
    host::GameObject& coin = s.Ball("coin", {0.5f, 0.f}, 0.5f, true, &holder);
    s.Step();
    // The rest means nothing without an established contact, so the test stops here if there is
    // none.
    ASSERT_EQ(s.Take(), (Journal{"player enter coin", "coin enter player"}));

    c.act(s, player, coin);
    EXPECT_EQ(s.Take(), c.atOnce) << c.title;
    s.Step();
    EXPECT_EQ(s.Take(), c.afterStep) << c.title;
    EXPECT_EQ(s.physics().contactCount(), 0u) << c.title;
    s.Step();
    EXPECT_TRUE(s.Take().empty()) << c.title << ": nothing further while it stays out";
    EXPECT_FALSE(s.probe.nested);
}

// Two rules explain the expected journals. An object that is inactive or destroyed hears nothing,
// while one that has lost just its collider still hears its own exit. Disabling, deactivating and
// destroying report the exit within act; a changed trigger flag or layer rule is noticed by the
// next fixed step, so those lines belong to afterStep.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, ContactEnd,
    ::testing::Values(
        EndCase{"coin collider disabled",
                [](TriggerScene&, host::GameObject&, host::GameObject& coin) {
                    TriggerScene::Collider(coin).SetEnabled(false);
                },
                {"player exit coin", "coin exit player"},
                {}},
        EndCase{"coin deactivated",
                [](TriggerScene&, host::GameObject&, host::GameObject& coin) { coin.SetActive(false); },
                {"player exit coin"},
                {}},
        EndCase{
            "coin's parent deactivated",
            [](TriggerScene&, host::GameObject&, host::GameObject& coin) { coin.parent()->SetActive(false); },
            {"player exit coin"},
            {}},
        EndCase{"player deactivated",
                [](TriggerScene&, host::GameObject& player, host::GameObject&) { player.SetActive(false); },
                {"coin exit player"},
                {}},
        EndCase{"coin destroyed",
                [](TriggerScene& s, host::GameObject&, host::GameObject& coin) {
                    s.world->Destroy(&coin);
                    // The zero-length frame is part of the action: the exit must have been
                    // delivered by its end, before the test takes its next Step.
                    s.world->RunFrame(0.f);
                },
                {"player exit coin"},
                {}},
        EndCase{"coin's collider destroyed",
                [](TriggerScene& s, host::GameObject&, host::GameObject& coin) {
                    // The coin object and its TriggerLog stay, which is why the coin hears an exit
                    // here and not when it is destroyed as a whole.
                    s.world->Destroy(&TriggerScene::Collider(coin));
                    s.world->RunFrame(0.f);
                },
                {"player exit coin", "coin exit player"},
                {}},
        EndCase{"coin turned solid",
                [](TriggerScene&, host::GameObject&, host::GameObject& coin) {
                    // The player is solid too, and two solids do not report, so the pair stops
                    // counting although the circles still overlap.
                    TriggerScene::Collider(coin).SetIsTrigger(false);
                },
                {},
                {"player exit coin", "coin exit player"}},
        EndCase{"layers told to ignore each other",
                [](TriggerScene& s, host::GameObject&, host::GameObject&) {
                    // Neither ball is given a layer. The case relies on both being on layer 0, so
                    // the layer is told to ignore itself.
                    s.physics().IgnoreLayerCollision(0, 0);
                },
                {},
                {"player exit coin", "coin exit player"}}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names, so "coin's parent
        // deactivated" becomes "coin_s_parent_deactivated". The cast matters because isalnum is
        // undefined for negative char values.
        std::string s = info.param.title;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// Switching off and on again with no step in between must still drop the old contact; if it
// survived, the next step would report no begin.
TEST(Physics2DTriggers, ReenabledColliderBeginsAgain) {
    TriggerScene s;
    s.Ball("player", {0.f, 0.f}, 0.5f, false);
    host::GameObject& coin = s.Ball("coin", {0.5f, 0.f}, 0.5f, true);
    s.Step();
    coin.SetActive(false);
    coin.SetActive(true);
    // Throws away the first begin and whatever the switching raised, leaving just the lines of the
    // coming step to compare.
    s.Take();
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"player enter coin", "coin enter player"}));
}

// ---- handlers that change the scene while contacts are delivered ----------------------------

TEST(Physics2DTriggers, HandlerDisablingItsOwnColliderStillLetsBothSidesHearBeginAndEnd) {
    TriggerScene s;
    s.Ball("player", {0.f, 0.f}, 0.5f, false);
    host::GameObject& coin = s.Ball("coin", {0.5f, 0.f}, 0.5f, true);
    // The coin hears second, so the player's begin is already out when this runs. The exit it
    // causes has to wait until the handler has returned.
    coin.GetComponent<TriggerLog>()->onEnter = [&coin](host::Collider2D&) {
        TriggerScene::Collider(coin).SetEnabled(false);  // collected: the coin switches its collider off
    };
    s.Step();
    EXPECT_EQ(s.Take(),
              (Journal{"player enter coin", "coin enter player", "player exit coin", "coin exit player"}));
    // The journal would look the same if the exits were delivered from inside the handler, because
    // Record writes its line before the hook. This flag is what tells the two apart.
    EXPECT_FALSE(s.probe.nested) << "an exit raised inside a handler waits for the handler to return";
    s.Step();
    EXPECT_TRUE(s.Take().empty());
}

TEST(Physics2DTriggers, HandlerHidingTheOtherObjectEndsItsPendingBegin) {
    TriggerScene s;
    s.Ball("player", {0.f, 0.f}, 0.5f, false);
    host::GameObject& rocket = s.Ball("rocket", {0.5f, 0.f}, 0.5f, true);
    // The player hears first, so the rocket's own begin is still pending when the rocket is
    // hidden.
    s.world->FindObject("player")->GetComponent<TriggerLog>()->onEnter = [](host::Collider2D& other) {
        other.gameObject().SetActive(false);  // the rider blows the rocket up and hides it
    };
    s.Step();
    // The rocket is inactive before its turn comes, so it hears neither the begin nor the end.
    EXPECT_EQ(s.Take(), (Journal{"player enter rocket", "player exit rocket"}));
    EXPECT_FALSE(s.probe.nested);
    EXPECT_FALSE(rocket.activeSelf());
}

TEST(Physics2DTriggers, ListenersOnTheObjectAllHearIt) {
    TriggerScene s;
    host::GameObject& player = s.Ball("player", {0.f, 0.f}, 0.5f, false);
    // Ball has already added one listener, so the player now has three: the plain one, this one
    // with a hook, and one that is disabled.
    auto& second = player.AddComponent<TriggerLog>(&s.probe);
    auto& off = player.AddComponent<TriggerLog>(&s.probe);
    off.SetEnabled(false);
    s.Ball("coin", {0.5f, 0.f}, 0.5f, true);
    // Adds a component to the very object whose listeners are being called. The walk over them
    // must survive the list growing and must not reach the newcomer.
    second.onEnter = [&](host::Collider2D&) { player.AddComponent<TriggerLog>(&s.probe); };
    s.Step();
    // Two live listeners on the player, one on the coin; the disabled one and the one added
    // during the call hear nothing.
    EXPECT_EQ(s.Take(), (Journal{"player enter coin", "player enter coin", "coin enter player"}));
}

TEST(Physics2DTriggers, WorldTeardownReportsNoEnds) {
    TriggerScene s;
    s.Ball("player", {0.f, 0.f}, 0.5f, false);
    s.Ball("coin", {0.5f, 0.f}, 0.5f, true);
    s.Step();
    s.Take();
    // The contact is still open at this point. A stray exit sent during destruction would land in
    // the probe, which is still alive.
    s.world.reset();
    EXPECT_TRUE(s.probe.lines.empty());
}

// ---- the sweep agrees with testing every pair ----------------------------------------------

TEST(Physics2DTriggers, SweepFindsExactlyThePairsThatOverlap) {
    TriggerScene s;
    // A constant seed, so that a failing scene can be produced again.
    host::Random rng(7);
    // Borrowed pointers: the objects own the colliders, and none is destroyed during the test.
    std::vector<host::Collider2D*> all;
    for (int i = 0; i < 160; ++i) {
        host::GameObject& o = s.world->CreateGameObject("o" + std::to_string(i));
        o.transform().SetPosition({rng.Range(0.f, 200.f), rng.Range(-4.f, 4.f), 0.f});
        o.transform().SetEulerAngles({0.f, 0.f, rng.Range(0.f, 360.f)});
        host::Collider2D* c = nullptr;
        // The default branch takes both remainders 2 and 3, so the 160 objects become 40 circles,
        // 40 boxes and 80 edge chains.
        switch (i % 4) {
            case 0: {
                auto& circle = o.AddComponent<host::CircleCollider2D>();
                circle.SetRadius(rng.Range(0.1f, 2.f));
                c = &circle;
                break;
            }
            case 1: {
                auto& box = o.AddComponent<host::BoxCollider2D>();
                box.SetSize({rng.Range(0.1f, 3.f), rng.Range(0.1f, 3.f)});
                c = &box;
                break;
            }
            default: {
                // Chains of very different lengths, so long spans start early in the sweep.
                auto& edge = o.AddComponent<host::EdgeCollider2D>();
                std::vector<Vector2> pts;
                // True for i = 2, 10, 18 and so on, so 20 of the 80 chains are 60 long and the
                // other 60 are 3 long.
                float len = i % 8 == 2 ? 60.f : 3.f;
                // Six points at even distances from 0 to len, which for a long chain means x = 0,
                // 12, 24, 36, 48 and 60, each with a random height.
                for (int k = 0; k < 6; ++k)
                    pts.push_back({len * static_cast<float>(k) / 5.f, rng.Range(-1.f, 1.f)});
                edge.SetPoints(pts);
                c = &edge;
                break;
            }
        }
        // With the flag drawn at random, some pairs are solid against solid and must stay
        // unreported even where their shapes overlap.
        c->SetIsTrigger(rng.value() < 0.5f);
        all.push_back(c);
    }
    // Steps once, then compares the physics answer with a direct shape test for each of the 160 *
    // 159 / 2 = 12720 pairs. A failing ASSERT leaves just this lambda, so the later phases still
    // run.
    auto expectAgreement = [&](const char* when) {
        s.Step();
        size_t expected = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            for (size_t j = i + 1; j < all.size(); ++j) {
                // The colliders sit on different objects and no layers are ignored, so a trigger
                // flag and an overlap are the only conditions left.
                bool should = (all[i]->isTrigger() || all[j]->isTrigger()) &&
                              host::Geometry2D::Overlap(all[i]->worldShape(), all[j]->worldShape());
                expected += should;
                ASSERT_EQ(s.physics().IsTouching(*all[i], *all[j]), should)
                    << when << ": " << all[i]->gameObject().name() << " / " << all[j]->gameObject().name();
            }
        }
        // The loop checks the pairs one by one; the total would also reveal a contact that is
        // stored twice.
        EXPECT_EQ(s.physics().contactCount(), expected) << when;
        EXPECT_GT(expected, 10u) << when << ": the scene should be crowded enough to mean something";
    };
    // The three phases start fresh, then nudge each object, then place them all anew, so contacts
    // kept from the step before must both persist and end correctly.
    expectAgreement("first step");
    for (host::Collider2D* c : all)
        c->transform().Translate({rng.Range(-3.f, 3.f), rng.Range(-1.f, 1.f), 0.f});
    expectAgreement("after everything moved a little");
    for (host::Collider2D* c : all)
        c->transform().SetPosition({rng.Range(0.f, 200.f), rng.Range(-4.f, 4.f), 0.f});
    expectAgreement("after a wholesale shuffle");
}

}  // namespace
