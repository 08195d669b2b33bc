#include <gtest/gtest.h>

#include <vector>

#include "host/object/World.h"
#include "spawn/ObjectPool.h"

namespace {

struct Pool : ::testing::Test {
    host::World world;
    host::ObjectTemplate coin{"Coin", nullptr};
    host::ObjectTemplate coinAgain{"Coin", nullptr};
    ObjectPool* pool = nullptr;
    void Make(std::vector<ObjectPool::ObjectPoolItem> prefill) {
        world.LoadScene([&](host::World& w) {
            pool = &w.CreateGameObject("Pool").AddComponent<ObjectPool>();
            pool->poolObjectList = prefill;
        });
    }
};

TEST_F(Pool, SpawningAnUnknownTemplateMakesOneActiveCopy) {
    Make({});
    host::GameObject* c = pool->SpawnGameObject(coin, {3.f, 4.f, 0.f});
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->name(), "Coin(Clone)");
    EXPECT_EQ(c->transform().position(), (host::Vector3{3.f, 4.f, 0.f}));
    EXPECT_EQ(c->parent(), &pool->gameObject());
    EXPECT_EQ(pool->QueueSize("Coin"), 0u);
}

TEST_F(Pool, CopiesGoBackUnderTheTemplateNameInTheirName) {
    struct Case {
        const char* name;
        const char* key;
    };
    // The key stops at the first underscore or "(Clone)", whichever comes earlier:
    // "Coin_A(Clone)_x" gives "Coin", not "Coin_A".
    const Case cases[] = {{"Coin_Stage1_Sub2_id_3", "Coin"}, {"Coin_A(Clone)_x", "Coin"}, {"Coin(Clone)", "Coin"},
                          {"Coin", "Coin"}, {"Rocket(Clone)(Clone)", "Rocket"}};
    for (const Case& c : cases) EXPECT_EQ(ObjectPool::KeyOf(c.name), c.key) << c.name;
    Make({});
    host::GameObject* c = pool->SpawnGameObject(coin, {});
    c->SetName("Coin_Stage_Sub_id_0");
    pool->UnSpawn(c);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(pool->SpawnGameObject(coin, {}), c) << "reused";
}

TEST_F(Pool, ACopyGivenBackTwiceIsHandedOutOnce) {
    Make({{&coin, 1}});
    host::GameObject* a = pool->SpawnGameObject(coin, {});
    pool->UnSpawn(a);
    // Were the second return queued as well, the two spawns below would both get `a`, one object
    // in two places.
    pool->UnSpawn(a);
    host::GameObject* first = pool->SpawnGameObject(coin, {});
    host::GameObject* second = pool->SpawnGameObject(coin, {});
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
    EXPECT_TRUE(second->activeSelf());
}

// The queue keeps its room as copies come and go: after its ends have wrapped round and it
// has grown with copies waiting, they still come out in the order they went back, each once.
TEST_F(Pool, CopiesComeBackOutInTheOrderTheyWentBackAcrossWrapsAndGrowth) {
    Make({});
    std::vector<host::GameObject*> out;
    for (int i = 0; i < 300; ++i) out.push_back(pool->SpawnGameObject(coin, {}));
    std::vector<host::GameObject*> expected;  // the order the queue must hand them out in
    size_t next = 0;
    auto giveBack = [&](size_t n) {
        for (size_t i = 0; i < n; ++i) {
            host::GameObject* c = out[next++ % out.size()];
            pool->UnSpawn(c);
            expected.push_back(c);
        }
    };
    auto takeAndCheck = [&](size_t n) {
        for (size_t i = 0; i < n; ++i) {
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(pool->SpawnGameObject(coin, {}), expected.front()) << "hand-out " << i;
            expected.erase(expected.begin());
        }
    };
    // Fill part way, take some so the front moves on, then give back past the end (the ring
    // wraps) and on past its room (it grows while wrapped), then drain.
    const size_t steps[][2] = {{40, 30}, {50, 0}, {70, 100}, {150, 0}, {0, 180}};
    for (const auto& s : steps) {
        giveBack(s[0]);
        takeAndCheck(s[1]);
        EXPECT_EQ(pool->QueueSize("Coin"), expected.size());
    }
    EXPECT_TRUE(expected.empty());
}

TEST_F(Pool, PrefillWithTheSameNameKeepsTheLaterEntry) {
    // Both templates are called "Coin", so the entries compete for one key: the queue holds the
    // later entry's 2, not 3 or 5.
    Make({{&coin, 3}, {&coinAgain, 2}});
    EXPECT_EQ(pool->QueueSize("Coin"), 2u);
    for (auto* ch : pool->gameObject().children()) EXPECT_FALSE(ch->activeSelf());
}

}  // namespace
