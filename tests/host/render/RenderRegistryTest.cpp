/*
 * Checks that sorting layer names and ids map to draw ranks, and that a world's registry lists
 * renderers in draw order and steps those that ask for it once a frame. The layer table sits
 * behind static functions and outlives a test, so a test that puts in its own does it through a
 * guard that resets it. The registry tests share a fixture that builds objects in a fresh world
 * and reads back their names, so an expected list of names is the expected drawing order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/object/GameObject.h"
#include "host/render/LineRenderer.h"
#include "host/object/Log.h"
#include "host/render/RenderRegistry.h"
#include "host/render/SortingLayer.h"
#include "host/render/SpriteRenderer.h"
#include "host/object/World.h"

namespace {

using host::SortingLayer;

// A table of the test's own, back to front; ids deliberately out of rank order.
const std::vector<SortingLayer::Entry> kLayers = {
    {3, "Background"}, {0, "Default"}, {1, "Road"}, {7, "Character"}, {2, "Item"}, {5, "Effect"},
};

// Puts the test's table in place for one test and the host's back afterwards.
struct LayerTable {
    LayerTable() { EXPECT_TRUE(SortingLayer::SetLayers(kLayers)); }
    ~LayerTable() { SortingLayer::ResetLayers(); }
};

TEST(RenderSortingLayer, NamesMapToDrawRanksInTableOrder) {
    LayerTable table;
    // The rank is the index in the table and has nothing to do with the id: "Character" has id 7
    // but rank 3.
    for (size_t rank = 0; rank < kLayers.size(); ++rank) {
        const SortingLayer::Entry& e = kLayers[rank];
        EXPECT_EQ(SortingLayer::GetLayerValueFromName(e.name), static_cast<int>(rank)) << e.name;
        EXPECT_EQ(SortingLayer::NameToID(e.name), e.id) << e.name;
        EXPECT_EQ(SortingLayer::IDToName(e.id), e.name);
    }
    EXPECT_EQ(SortingLayer::NameToID("Sky"), -1);
    // "Default" stands second in kLayers, so the fallback rank is 1 and not 0, even though
    // NameToID answers -1 for the same name.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Sky"), 1) << "unknown names rank as Default";
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(42), 1);
}

TEST(RenderSortingLayer, HostKnowsOnlyDefaultUntilTheGameSetsItsTable) {
    SortingLayer::ResetLayers();
    ASSERT_EQ(SortingLayer::layers().size(), 1u);
    EXPECT_EQ(SortingLayer::IDToName(SortingLayer::kDefaultId), "Default");
    EXPECT_EQ(SortingLayer::NameToID("Road"), -1);
}

TEST(RenderSortingLayer, RefusesABadTableAndKeepsTheOldOne) {
    // None of the cases below contains "Character", so finding it with id 7 after a refusal shows
    // that the old table is still the one in use.
    LayerTable table;
    struct Case {
        const char* what;
        std::vector<SortingLayer::Entry> table;
        const char* logged;
    };
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"no default", {{1, "Back"}, {2, "Front"}}, "default id"},
        {"id twice", {{0, "Default"}, {1, "Back"}, {1, "Front"}}, "id 1 is used twice"},
        {"name twice", {{0, "Default"}, {1, "Back"}, {2, "Back"}}, "'Back' is used twice"},
        {"negative id", {{0, "Default"}, {-1, "Back"}}, "negative id"},
        {"no name", {{0, "Default"}, {1, ""}}, "has no name"},
    };
    for (const Case& c : cases) {
        // One capture per case, so that the count of 1 belongs to this refusal alone.
        host::LogCapture log;
        EXPECT_FALSE(SortingLayer::SetLayers(c.table)) << c.what;
        EXPECT_EQ(log.Count(c.logged), 1) << c.what;
        EXPECT_EQ(SortingLayer::layers().size(), kLayers.size()) << c.what << ": the old table stays";
        EXPECT_EQ(SortingLayer::NameToID("Character"), 7) << c.what;
    }
}

class RenderRegistryFixture : public ::testing::Test {
protected:
    // Declared before the world: members are destroyed in reverse order, so the world and its
    // renderers are gone before the layer table is reset.
    LayerTable table;
    host::SpriteRenderer& Add(const char* name, const char* layer, int order, float z = 0.f) {
        host::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition({0, 0, z});
        auto& r = go.AddComponent<host::SpriteRenderer>();
        r.SetSortingLayerName(layer);
        r.SetSortingOrder(order);
        return r;
    }
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (host::Renderer* r : world.Get<host::RenderRegistry>().Renderers())
            out.push_back(r->gameObject().name());
        return out;
    }
    host::World world;
};

TEST_F(RenderRegistryFixture, SortsByLayerThenOrderThenDepthThenEnableOrder) {
    // Within Background, order -5 puts sky before the two at order 0, and of those the larger z
    // (10) is drawn before the smaller (2). The coins tie on layer, order and depth, so the one
    // added first comes first, whatever its name. An order of -100 does not take spark out of the
    // last layer.
    Add("rider", "Character", 0);
    Add("sky", "Background", -5);
    Add("road", "Road", 0);
    Add("coinB", "Item", 1);
    Add("coinA", "Item", 1);
    Add("far", "Background", 0, 10.f);
    Add("near", "Background", 0, 2.f);
    Add("spark", "Effect", -100);
    EXPECT_EQ(Order(),
              (std::vector<std::string>{"sky", "far", "near", "road", "rider", "coinB", "coinA", "spark"}));
}

TEST_F(RenderRegistryFixture, ListsOnlyLiveRenderers) {
    auto& a = Add("a", "Default", 0);
    auto& b = Add("b", "Default", 1);
    auto& c = Add("c", "Default", 2);
    host::GameObject& parent = world.CreateGameObject("parent");
    host::GameObject& child = world.CreateGameObject("child", &parent);
    child.AddComponent<host::LineRenderer>().SetSortingOrder(3);
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c", "child"}));

    // Three ways out of the list: the component disabled, its own object inactive, an ancestor
    // inactive. Destroy is the fourth, and it waits for the frame to run, which is why c still
    // counts.
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    parent.SetActive(false);
    world.Destroy(&c.gameObject());
    auto& registry = world.Get<host::RenderRegistry>();
    EXPECT_EQ(registry.rendererCount(), 1u) << "counted before the list is next sorted";
    EXPECT_EQ(Order(), (std::vector<std::string>{"c"}));  // destroyed at the end of the frame
    world.RunFrame(1.f / 60.f);
    EXPECT_TRUE(Order().empty());

    // Switching a off and on again must not leave two entries for it. With b still inactive and c
    // destroyed, a and child make the 2.
    a.SetEnabled(true);
    parent.SetActive(true);
    a.SetEnabled(false);
    a.SetEnabled(true);  // listed again, once
    EXPECT_EQ(registry.rendererCount(), 2u);
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "child"}));
}

// A renderer that simulates, telling when it is stepped.
class LoggingStepper : public host::Renderer {
public:
    // Not owned. It has to be set before the first frame runs, because the step writes through it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    Kind kind() const override { return Kind::Trail; }
    host::Bounds bounds() const override { return {}; }

protected:
    void RenderFrameStep() override { log->push_back(gameObject().name()); }
    bool StepsEachFrame() const override { return true; }
};

TEST_F(RenderRegistryFixture, SteppersRunInEnableOrderWhileRemovedOnesLeaveHolesForLater) {
    std::vector<std::string> stepped;
    std::vector<LoggingStepper*> s;
    for (const char* name : {"s0", "s1", "s2", "s3", "s4", "s5"}) {
        s.push_back(&world.CreateGameObject(name).AddComponent<LoggingStepper>());
        s.back()->log = &stepped;
    }
    // Returns a copy of the names, so clearing the shared log for the next frame does not touch a
    // result already handed out.
    auto frame = [&] {
        stepped.clear();
        world.RunFrame(1.f / 60.f);
        return stepped;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(frame(), (Names{"s0", "s1", "s2", "s3", "s4", "s5"}));
    s[1]->SetEnabled(false);
    s[3]->SetEnabled(false);
    EXPECT_EQ(frame(), (Names{"s0", "s2", "s4", "s5"}));
    // Enabling counts as a new arrival: s1 does not get its old place between s0 and s2 back.
    s[1]->SetEnabled(true);  // back at the end, stepped once
    EXPECT_EQ(frame(), (Names{"s0", "s2", "s4", "s5", "s1"}));
    s[0]->SetEnabled(false);
    s[2]->SetEnabled(false);
    // Unlike the draw list, which still shows a destroyed renderer until a frame runs, the very
    // next frame no longer steps s5.
    world.Destroy(&s[5]->gameObject());
    EXPECT_EQ(frame(), (Names{"s4", "s1"}));
    EXPECT_EQ(frame(), (Names{"s4", "s1"}));
    s[3]->SetEnabled(true);
    EXPECT_EQ(frame(), (Names{"s4", "s1", "s3"}));
    auto& registry = world.Get<host::RenderRegistry>();
    EXPECT_EQ(registry.rendererCount(), 3u);
    // These renderers share layer, order and depth, so the draw order falls back to enable order
    // and agrees with the stepping order.
    EXPECT_EQ(Order(), (Names{"s4", "s1", "s3"}));
    s[4]->SetEnabled(false);  // a hole left when the list is asked for
    EXPECT_EQ(Order(), (Names{"s1", "s3"}));
    EXPECT_EQ(frame(), (Names{"s1", "s3"}));
}

TEST_F(RenderRegistryFixture, UnknownLayerFallsBackToDefaultWithOneLine) {
    host::LogCapture log;
    // "Backgrund" matches no entry of the table, so the renderer ends up on Default and the log
    // names the text that was not found.
    auto& r = Add("decor", "Backgrund", 0);
    EXPECT_EQ(r.sortingLayerName(), "Default");
    EXPECT_EQ(log.Count("Backgrund"), 1);
    r.SetSortingLayerID(99);
    EXPECT_EQ(r.sortingLayerName(), "Default");
    // One line for the unknown name and one for the unknown id 99. Reading the layer name back in
    // between adds none.
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
