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

TEST(RenderSortingLayer, NamesMapToDrawRanksInTableOrder) {
    struct Case {
        const char* name;
        int value;
    };
    const Case cases[] = {{"Default", 0}, {"Background", 1}, {"Road", 2},       {"Character", 3},
                          {"Item", 4},    {"Effect", 5},     {"Foreground", 6}, {"UI", 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(SortingLayer::GetLayerValueFromName(c.name), c.value) << c.name;
        EXPECT_EQ(SortingLayer::IDToName(SortingLayer::NameToID(c.name)), c.name);
    }
    EXPECT_EQ(SortingLayer::NameToID("Sky"), -1);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Sky"), 0);
}

class RenderRegistryFixture : public ::testing::Test {
protected:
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

    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    parent.SetActive(false);
    world.Destroy(&c.gameObject());
    auto& registry = world.Get<host::RenderRegistry>();
    EXPECT_EQ(registry.rendererCount(), 1u) << "counted before the list is next sorted";
    EXPECT_EQ(Order(), (std::vector<std::string>{"c"}));  // destroyed at the end of the frame
    world.RunFrame(1.f / 60.f);
    EXPECT_TRUE(Order().empty());

    a.SetEnabled(true);
    parent.SetActive(true);
    a.SetEnabled(false);
    a.SetEnabled(true);  // listed again, once
    EXPECT_EQ(registry.rendererCount(), 2u);
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "child"}));
}

TEST_F(RenderRegistryFixture, UnknownLayerFallsBackToDefaultWithOneLine) {
    host::LogCapture log;
    auto& r = Add("decor", "Backgrund", 0);
    EXPECT_EQ(r.sortingLayerName(), "Default");
    EXPECT_EQ(log.Count("Backgrund"), 1);
    r.SetSortingLayerID(99);
    EXPECT_EQ(r.sortingLayerName(), "Default");
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
