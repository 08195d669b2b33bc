#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/object/Event.h"

namespace {

using Calls = std::vector<std::string>;

// Raises nest and change the list while they run: each raise calls the handlers that were
// subscribed when it began and not removed before it, whatever happens during it.
TEST(Event, NestedRaisesEachKeepTheListTheyBeganWith) {
    host::Event<> ev;
    Calls calls;
    int depth = 0;
    uint64_t c = 0;
    bool changed = false;
    ev.Subscribe([&] {
        calls.push_back("a" + std::to_string(depth));
        if (depth++ == 0) ev.Raise();  // the inner raise begins with a, b, c
        --depth;
    });
    ev.Subscribe([&] {
        calls.push_back("b" + std::to_string(depth));
        if (changed) return;
        changed = true;  // inside the inner raise: c leaves, d comes
        ev.Unsubscribe(c);
        ev.Subscribe([&] { calls.push_back("d" + std::to_string(depth)); });
    });
    c = ev.Subscribe([&] { calls.push_back("c" + std::to_string(depth)); });
    ev.Raise();
    EXPECT_EQ(calls, (Calls{"a0", "a1", "b1", "c1", "b0", "c0"}));
    EXPECT_EQ(ev.Count(), 3u) << "c left and d came as soon as the calls were made";
    calls.clear();
    ev.Raise();
    EXPECT_EQ(calls, (Calls{"a0", "a1", "b1", "d1", "b0", "d0"}));
}

// Clearing, or the death of an owner, stops even the raise under way from calling them.
TEST(Event, ClearedOrOrphanedHandlersAreSkippedByTheRaiseUnderWay) {
    struct Case {
        const char* what;
        bool clear;  // else the owner of the later handlers drops its subscriptions
        Calls expected;
    };
    const Case cases[] = {{"clear", true, {"first"}}, {"owner gone", false, {"first", "free"}}};
    for (const Case& k : cases) {
        host::Event<int> ev;
        host::EventOwner owner;
        Calls calls;
        ev.Subscribe([&](int) {
            calls.push_back("first");
            if (k.clear)
                ev.Clear();
            else
                owner.DropSubscriptions();
        });
        ev.Subscribe(&owner, [&](int) { calls.push_back("owned"); });
        ev.Subscribe([&](int) { calls.push_back("free"); });
        ev.Subscribe(&owner, [&](int) { calls.push_back("owned again"); });
        ev.Raise(1);
        EXPECT_EQ(calls, k.expected) << k.what;
        calls.clear();
        if (k.clear) {
            EXPECT_TRUE(ev.IsEmpty()) << k.what;
            continue;
        }
        EXPECT_EQ(ev.Count(), 2u) << k.what;  // "first" and "free"
        ev.Raise(2);
        EXPECT_EQ(calls, (Calls{"first", "free"})) << k.what;
    }
}

}  // namespace
