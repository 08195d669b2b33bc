/*
 * Checks the event bus and the Singleton template through handlers that write what they hear into
 * one shared list, from which a test reads the order and number of calls. A Bus test makes
 * Listener components in its own world, subscribes their methods, raises through ActionExt and
 * compares the list. The events are reached without the fixture and so outlive a test, which is
 * why the fixture empties them at the end. The singleton test needs no world and counts
 * constructions instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/Singleton.h"
#include "core/UIEvents.h"
#include "host/object/World.h"

namespace {

using Calls = std::vector<std::string>;

// The list is borrowed from the fixture, so it must still exist whenever a handler runs.
class Listener : public host::Component {
public:
    Listener(Calls* c, std::string n) : calls(c), name(std::move(n)) {}
    Calls* calls;
    std::string name;
    // Makes OnRoadDrawn remove its own entry while the event is still being raised.
    bool unsubscribeSelf = false;
    // Listener to add from inside OnRoadDrawn. It is set back to null after one use, so a second
    // raise does not add it again.
    Listener* subscribeOther = nullptr;

    void OnRoadDrawn() {
        calls->push_back(name);
        if (unsubscribeSelf) GameEvents::ROAD_DRAWN.Unsubscribe(this, &Listener::OnRoadDrawn);
        if (subscribeOther) {
            GameEvents::ROAD_DRAWN.Subscribe(subscribeOther, &Listener::OnRoadDrawn);
            subscribeOther = nullptr;
        }
    }
    void OnOther() { calls->push_back(name + "-other"); }
    void OnCoins(int n) { calls->push_back(name + std::to_string(n)); }
    void OnStep(int tutorial, int step) { calls->push_back(std::to_string(tutorial) + "," + std::to_string(step)); }
};

struct Bus : ::testing::Test {
    host::World world;
    Calls calls;
    Listener& Make(const std::string& n) { return world.CreateGameObject(n).AddComponent<Listener>(&calls, n); }
    // Handlers point at listeners of this world or capture the fixture, and both are gone after
    // the test, so no entry may stay in the shared events.
    void TearDown() override {
        GameEvents::ClearAll();
        UIEvents::ClearAll();
    }
};

TEST_F(Bus, RaisingWithoutHandlersDoesNothing) {
    // A handler on another event, callbacks in the payload and a handler that comes
    // later: none of them may hear a raise that had nobody listening.
    Listener& a = Make("a");
    GameEvents::ROAD_DRAWN.Subscribe(&a, &Listener::OnRoadDrawn);
    // An entry left over from elsewhere would hear the raises below and spoil the test, so this
    // stops it at once.
    ASSERT_TRUE(GameEvents::STAGE_END.IsEmpty());
    ASSERT_TRUE(UIEvents::SHOW_POPUP_YES_NO.IsEmpty());
    ActionExt::Raise(GameEvents::CHARACTER_LAND_PERFECT_ROAD, host::Vector3{1, 2, 3});
    ActionExt::Raise(GameEvents::STAGE_END);
    ActionExt::Raise(UIEvents::SHOW_POPUP_YES_NO, std::string("?"),
                     UIEvents::Callback{[this] { calls.push_back("yes"); }},
                     UIEvents::Callback{[this] { calls.push_back("no"); }});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(GameEvents::STAGE_END.IsEmpty()) << "a raise adds no entry";
    EXPECT_EQ(GameEvents::ROAD_DRAWN.Count(), 1u);
    GameEvents::STAGE_END.Subscribe(&a, &Listener::OnOther);
    EXPECT_TRUE(calls.empty()) << "an earlier raise is not kept for late handlers";
    ActionExt::Raise(GameEvents::STAGE_END);
    EXPECT_EQ(calls, (Calls{"a-other"}));
}

TEST_F(Bus, HandlersRunInOrderWithTheirPayloads) {
    Listener& a = Make("a");
    GameEvents::COIN_DROP.Subscribe(&a, &Listener::OnCoins);
    GameEvents::TUTORIAL_STEP_COMPLETE.Subscribe(&a, &Listener::OnStep);
    ActionExt::Raise(GameEvents::COIN_DROP, 3);
    ActionExt::Raise(GameEvents::TUTORIAL_STEP_COMPLETE, 4, 0);
    EXPECT_EQ(calls, (Calls{"a3", "4,0"}));
}

TEST_F(Bus, SubscribedTwiceRunsTwiceAndUnsubscribeRemovesTheLastEqualEntry) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    GameEvents::ROAD_DRAWN.Subscribe(&a, &Listener::OnRoadDrawn);
    GameEvents::ROAD_DRAWN.Subscribe(&b, &Listener::OnRoadDrawn);
    GameEvents::ROAD_DRAWN.Subscribe(&a, &Listener::OnRoadDrawn);
    // Same object but another method: an entry is matched by both, so removing OnRoadDrawn leaves
    // this one alone.
    GameEvents::ROAD_DRAWN.Subscribe(&a, &Listener::OnOther);
    ActionExt::Raise(GameEvents::ROAD_DRAWN);
    EXPECT_EQ(calls, (Calls{"a", "b", "a", "a-other"}));
    calls.clear();
    // The entries are a, b, a, a-other. Taking out the last match leaves a, b, a-other, while
    // taking out the first would leave b, a, a-other, so the expected list tells the two apart.
    GameEvents::ROAD_DRAWN.Unsubscribe(&a, &Listener::OnRoadDrawn);
    ActionExt::Raise(GameEvents::ROAD_DRAWN);
    EXPECT_EQ(calls, (Calls{"a", "b", "a-other"}));
    calls.clear();
    GameEvents::ROAD_DRAWN.Unsubscribe(&b, &Listener::OnOther);  // never subscribed: no change
    GameEvents::ROAD_DRAWN.Unsubscribe(&a, &Listener::OnRoadDrawn);
    // The line before took out the last OnRoadDrawn entry of a, so this call finds no match and
    // must change nothing.
    GameEvents::ROAD_DRAWN.Unsubscribe(&a, &Listener::OnRoadDrawn);
    ActionExt::Raise(GameEvents::ROAD_DRAWN);
    EXPECT_EQ(calls, (Calls{"b", "a-other"}));
}

TEST_F(Bus, SelfUnsubscribeDuringARaiseLetsOthersRunAndCountsNextTime) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    a.unsubscribeSelf = true;
    a.subscribeOther = &c;  // added during the raise: not called by it
    GameEvents::ROAD_DRAWN.Subscribe(&a, &Listener::OnRoadDrawn);
    GameEvents::ROAD_DRAWN.Subscribe(&b, &Listener::OnRoadDrawn);
    // Here a logs, removes itself and adds c, yet b still runs and c does not. The entries are
    // then b and c, which the second raise logs in that order.
    ActionExt::Raise(GameEvents::ROAD_DRAWN);
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    calls.clear();
    ActionExt::Raise(GameEvents::ROAD_DRAWN);
    EXPECT_EQ(calls, (Calls{"b", "c"}));
}

TEST_F(Bus, ADestroyedComponentDropsItsOwnHandlers) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    GameEvents::ROAD_DRAWN.Subscribe(&a, &Listener::OnRoadDrawn);
    GameEvents::ROAD_DRAWN.Subscribe(&b, &Listener::OnRoadDrawn);
    // The owner is a, although the lambda captures only the fixture: the entry must go with the
    // component passed in, whatever the lambda uses.
    uint64_t id = UIEvents::FUEL_CHANGE.Subscribe(&a, [this](float f) { calls.push_back(std::to_string(f)); });
    world.Destroy(&a.gameObject());
    // A frame runs before the checks, so the test asks for the handlers to be gone after the next
    // frame, not straight after Destroy.
    world.RunFrame(1.f / 60.f);
    ActionExt::Raise(GameEvents::ROAD_DRAWN);
    ActionExt::Raise(UIEvents::FUEL_CHANGE, 1.f);
    EXPECT_EQ(calls, (Calls{"b"}));
    EXPECT_TRUE(UIEvents::FUEL_CHANGE.IsEmpty());
    UIEvents::FUEL_CHANGE.Unsubscribe(id);  // already gone: harmless
}

TEST_F(Bus, StandAloneHandlersUnsubscribeById) {
    int n = 0;
    // No owner is given, so the returned id is what names this entry for removal. The lambda
    // refers to the local n and must not be called after the test returns.
    uint64_t id = GameEvents::GAME_START.Subscribe([&] { ++n; });
    ActionExt::Raise(GameEvents::GAME_START);
    GameEvents::GAME_START.Unsubscribe(id);
    ActionExt::Raise(GameEvents::GAME_START);
    EXPECT_EQ(n, 1);
}

struct Counted {
    // Shared by every Counted in the process, so the test sets it to 0 before counting.
    static inline int made = 0;
    Counted() { ++made; }
};

TEST(SingletonTest, SameInstanceUntilDestroy) {
    Counted::made = 0;
    Counted* first = &Singleton<Counted>::Instance();
    EXPECT_EQ(first, &Singleton<Counted>::Instance());
    EXPECT_EQ(Counted::made, 1);
    Singleton<Counted>::Destroy();
    EXPECT_FALSE(Singleton<Counted>::HasInstance());
    // Builds a second object, so made goes from 1 to 2. Its address is not compared with first,
    // since new memory may land in the same place.
    Singleton<Counted>::Instance();
    EXPECT_EQ(Counted::made, 2);
    Singleton<Counted>::Destroy();
}

}  // namespace
