/*
 * Plays coin pickups, the recycling of a bunch, the timed sky reward and the rainbow coin field,
 * and checks each by the events and object states it leaves behind. The bunch tests run in the
 * assembled scene through ItemScene, while the sky reward uses the smaller SkyRig and the field
 * builds a bare world of its own. Where payment matters, a CoinCount is created before the frames
 * that could pay, since it records only what is raised after it subscribes. Waiting is done by
 * running frames, so loop counts stand for game time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/Collider2D.h"
#include "host/render/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "items/BunchCoinItem.h"
#include "items/BunchOfCoins.h"
#include "items/CoinFly.h"
#include "items/CoinFromSky.h"
#include "items/ItemScene.h"
#include "items/SoftCurrencyItem.h"
#include "scenery/GameCamera.h"

namespace {

using itemtest::ItemScene;

// Keeps the amount of each COIN_DROP in order, so the length tells how often coins were paid and
// the entries how much. The callback holds this object's address, so use it where it was built and
// don't copy or move it.
struct CoinCount {
    std::vector<int> drops;
    host::EventOwner listen;
    CoinCount() {
        GameEvents::COIN_DROP.Subscribe(&listen, [this](int n) { drops.push_back(n); });
    }
};

// The tests use the index as the place in the row: coin i sits 1.1 * i to the right of the bunch.
std::vector<SoftCurrencyItem*> Coins(host::GameObject& bunch) {
    return bunch.GetComponentsInChildren<SoftCurrencyItem>(true);
}

TEST(Coins, ATouchedCoinDropsExactlyOneCoin) {
    ItemScene s;
    CoinCount count;
    // Spawned right on the rider, so the first coin touches at once. The rider stands still, so
    // the later frames also show that a lasting contact pays no second time.
    auto& bunch = s.Spawn<BunchCoinItem>(s.scene.items.coinLine, s.Rider());
    s.Frames(10);
    ASSERT_EQ(count.drops, std::vector<int>{1});
    SoftCurrencyItem& first = *Coins(bunch.gameObject()).front();
    EXPECT_FALSE(first.collider()->enabled());
    EXPECT_FALSE(first.Display->activeSelf());
    EXPECT_TRUE(first.SC_CollectFX->activeSelf());
    EXPECT_TRUE(Coins(bunch.gameObject())[1]->Collectable()) << "the next coin is out of reach";
}

TEST(Coins, TheCloudHoleTakesStageCoinsButSparesSkyCoins) {
    ItemScene s;
    CoinCount count;
    const host::Vector3 at{s.Rider().x + 6.f, s.Rider().y, 0.f};
    auto& bunch = s.Spawn<BunchCoinItem>(s.scene.items.coinLine, at);
    auto coins = Coins(bunch.gameObject());
    // Only the third coin gets the sky mark, which is why index 2 alone must survive below.
    coins[2]->IsRainBowCoin = true;
    // A frame before the hole appears proves that all coins were collectable until then, so the
    // later loss is the hole's doing.
    s.Frame();
    for (auto* c : coins) ASSERT_TRUE(c->Collectable());
    // The hole's removal range reaches 20 before and 10 past the hole: it covers the bunch.
    s.scene.inGameData.OnCloudHoleChanged({at.x + 15.f, at.x + 16.f});
    // With the bunch at x, the hole spans x + 15 to x + 16 and its range x - 5 to x + 26. The
    // coins lie between x and x + 5.5, well inside it.
    s.Frame();
    for (size_t i = 0; i < coins.size(); ++i) EXPECT_EQ(coins[i]->Collectable(), i == 2) << "coin " << i;
    // Coins taken by the hole are removed, not collected, so nothing is paid.
    EXPECT_TRUE(count.drops.empty());
}

TEST(Coins, ABunchGoesBackOnlyOnceItsLastCoinIsWellBehindTheScreen) {
    ItemScene s;
    CoinCount count;
    // Six coins 1.1 apart put the last one 5.5 from the bunch's origin.
    const float last = 5.f * 1.1f;
    // Places the last coin 0.5 short of the exit margin: every coin is already off screen, but the
    // bunch must stay out. The move by -1 below takes it 0.5 past the margin.
    host::Vector3 at{s.Left() - last - BunchCoinItem::kExitMargin + 0.5f, s.Rider().y, 0.f};
    auto& bunch = s.Spawn<BunchCoinItem>(s.scene.items.coinLine, at);
    EXPECT_FLOAT_EQ(bunch.posXLastCoin, last);
    // Read after the spawn, so the returning bunch shows up as exactly one more.
    const size_t pooled = s.InPool(s.scene.items.coinLine);
    s.Frames(3);
    for (auto* c : Coins(bunch.gameObject())) EXPECT_FALSE(c->Collectable()) << "behind the screen: gone";
    EXPECT_TRUE(bunch.gameObject().activeSelf());
    bunch.transform().SetPosition(at + host::Vector3{-1.f, 0.f, 0.f});
    s.Frame();
    EXPECT_FALSE(bunch.gameObject().activeSelf());
    EXPECT_EQ(s.InPool(s.scene.items.coinLine), pooled + 1);
    // Out again, every coin is fresh and in its place.
    BunchCoinItem* again = nullptr;
    // The pool now holds pooled + 1 copies and may hand out others first, so that many spawns are
    // enough to meet this bunch again without relying on the pool's order.
    for (size_t i = 0; i <= pooled && again != &bunch; ++i)
        again = &s.Spawn<BunchCoinItem>(s.scene.items.coinLine, s.Rider() + host::Vector3{8.f, 0.f, 0.f});
    ASSERT_EQ(again, &bunch);
    auto coins = Coins(again->gameObject());
    for (size_t i = 0; i < coins.size(); ++i) {
        EXPECT_TRUE(coins[i]->Collectable());
        EXPECT_FLOAT_EQ(coins[i]->transform().localPosition().x, 1.1f * static_cast<float>(i));
    }
    EXPECT_TRUE(count.drops.empty());
}

// A camera, the pool and the sky reward, with the rider's height set by hand.
struct SkyRig {
    host::World world;
    GameSetting setting;
    InGameData run;
    CoinFromSky* sky = nullptr;
    ObjectPool* pool = nullptr;
    // The name is also the key under which the pool queues the copies, as QueueSize is asked for
    // it below.
    host::ObjectTemplate fly{"CoinFly", [](host::GameObject& o) {
                                 o.AddComponent<host::SpriteRenderer>();
                                 o.AddComponent<CoinFly>();
                             }};
    SkyRig() {
        // A flight lasts longer than the wait for the next coin (1.5 s against 1 s), so two
        // flights overlap and a single copy can't serve them.
        setting.TimeWaitToAddCoinSky = 1.f;
        setting.DurationCoinFlying = 1.5f;
        run.gameSetting = &setting;
        world.LoadScene([&](host::World& w) {
            auto& cam = w.CreateGameObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.transform().SetPosition({0.f, 0.f, -10.f});
            auto& camera = cam.AddComponent<host::Camera>();
            cam.AddComponent<GameCamera>().m_camera = &camera;
            pool = &w.CreateGameObject("Pool").AddComponent<ObjectPool>();
            auto& o = w.CreateGameObject("Sky", &cam);
            // The local z of 10 cancels the camera's -10, which puts the reward at world z 0.
            o.transform().SetLocalPosition({8.f, 4.f, 10.f});
            sky = &o.AddComponent<CoinFromSky>();
            sky->inGameData = &run;
            sky->gameSetting = &setting;
            sky->coinFlyTemplate = &fly;
        });
        run.SetMcState(InGameData::MCState::PLAYING);
    }
    // Height is set before the frame runs, so that same frame already counts with it. Sixty calls
    // make one second.
    void Frame(float riderY) {
        run.SetPlayerPosition({0.f, riderY, 0.f});
        world.RunFrame(1.f / 60.f);
    }
};

TEST(SkyReward, ACoinForEverySecondHighUpEachFlyingToTheGoldCounterAndBack) {
    SkyRig r;
    CoinCount count;
    const float high = r.setting.MaxYToDrawRoad + 1.f, low = r.setting.MaxYToDrawRoad - 1.f;
    // Coins fall due at 1, 2 and 3 s. The flight begun at 3 s is still in the air at 3.5 s.
    for (int i = 0; i < 210; ++i) r.Frame(high);  // 3.5 s
    EXPECT_EQ(count.drops.size(), 3u);
    EXPECT_GT(r.sky->Flights(), 0);
    // The half second gathered since the third coin must be lost here. If it were kept, the next
    // 50 frames would reach 1.33 s and pay too early.
    r.Frame(low);  // one frame under the limit starts the count again
    for (int i = 0; i < 50; ++i) r.Frame(high);
    EXPECT_EQ(count.drops.size(), 3u) << "0.83 s since the dip";
    // 50 + 12 frames make 1.03 s since the dip, just enough for the fourth coin.
    for (int i = 0; i < 12; ++i) r.Frame(high);
    EXPECT_EQ(count.drops.size(), 4u);
    // 100 frames are 1.67 s, longer than a whole flight, so coins already flying must land even
    // while the rider is low.
    for (int i = 0; i < 100; ++i) r.Frame(low);
    EXPECT_EQ(r.sky->Flights(), 0) << "every flight landed";
    // The first copy lands at 2.5 s, in time for the coin at 3 s; the second lands at 3.5 s, in
    // time for the fourth.
    EXPECT_EQ(r.pool->QueueSize("CoinFly"), 2u) << "two copies served four flights and are back";
}

// A pooled flight copy flown again while the camera is zoomed out keeps the coin's size: the
// zoom scales it once, not once more at every reuse.
TEST(SkyReward, AReusedFlightKeepsTheCoinsSizeWhileZoomedOut) {
    SkyRig r;
    r.Frame(0.f);
    ASSERT_NE(GameCamera::Instance, nullptr);
    const float zoom = 2.f;
    host::Camera::main(r.world)->SetOrthographicSize(GameCamera::Instance->DefaultTargetZoom() * zoom);
    host::GameObject* copy = r.pool->SpawnGameObject(r.fly, {});
    ASSERT_NE(copy, nullptr);
    CoinFly& fly = *copy->GetComponent<CoinFly>();
    // The same copy flies three times without a reset in between. Scaling the current size at each
    // start would give 2, 4 and 8 instead of 2 each time.
    for (int flight = 0; flight < 3; ++flight) {
        fly.StartFly({100.f, 100.f, 0.f}, {600.f, 600.f, 0.f}, 0.2f, nullptr);
        // 20 frames outlast the 0.2 s flight, which needs 12, so each start finds the copy at
        // rest.
        for (int i = 0; i < 20; ++i) r.Frame(0.f);
        EXPECT_NEAR(copy->transform().localScale().x, zoom, 1e-4f) << "flight " << flight;
    }
}

TEST(SkyReward, TheFlightFadesInAndOutAlongACurveFromStartToEnd) {
    struct Case {
        float p, alpha;
    };
    // Fading takes the first and the last tenth of the way: 0.05 is halfway in and 0.95 halfway
    // out, so both give 0.5.
    for (Case c : {Case{0.f, 0.f}, Case{0.05f, 0.5f}, Case{0.1f, 1.f}, Case{0.5f, -1.f}, Case{0.95f, 0.5f}})
        EXPECT_NEAR(CoinFly::AlphaAt(c.p), c.alpha, 1e-5f) << c.p;
    SkyRig r;
    auto& o = r.world.Instantiate(r.fly);
    CoinFly& fly = *o.GetComponent<CoinFly>();
    bool done = false;
    fly.StartFly({100.f, 100.f, 10.f}, {1200.f, 650.f, 10.f}, 1.f, [&] { done = true; });
    EXPECT_EQ(fly.SimpleBezier(0.f), (host::Vector3{100.f, 100.f, 10.f}));
    EXPECT_EQ(fly.SimpleBezier(1.f), (host::Vector3{1200.f, 650.f, 10.f}));
    EXPECT_LT(fly.ControlPoint().x, 100.f) << "it swings away from the goal first";
    // A 1 s flight takes 60 frames, so it must still be under way after 59. The two frames that
    // follow leave room for rounding in the summed steps.
    for (int i = 0; i < 59; ++i) r.Frame(0.f);
    EXPECT_EQ(fly.CurrentState(), CoinFly::State::FLYING);
    EXPECT_FALSE(done);
    r.Frame(0.f);
    r.Frame(0.f);
    EXPECT_TRUE(done);
    EXPECT_EQ(fly.CurrentState(), CoinFly::State::INACTIVE);
}

TEST(SkyCoinField, BuildsLayersUpwardShowsInTheRainbowAndResetsBelow) {
    host::World world;
    host::ObjectTemplate coin{"Coin", [](host::GameObject& o) {
                                  // The collider and the Display child are made before
                                  // SoftCurrencyItem is added, so both exist by the time it does.
                                  auto& c = o.AddComponent<host::CircleCollider2D>();
                                  c.SetIsTrigger(true);
                                  o.World().CreateGameObject("Display", &o);
                                  o.AddComponent<SoftCurrencyItem>();
                              }};
    BunchOfCoins* field = nullptr;
    world.LoadScene([&](host::World& w) {
        auto& o = w.CreateGameObject("Field");
        field = &o.AddComponent<BunchOfCoins>();
        auto& box = w.CreateGameObject("Coins", &o);
        box.SetActive(false);
        field->GenerateCoinsContainer = &box;
        // The first layer has 2 rows 1 apart and 3 columns 2 apart, the second 1 row and 2 columns
        // 1 apart: 6 + 2 = 8 coins. The second starts at y = 2, on top of the first layer's two
        // rows.
        field->CoinLayers = {{&coin, 1.f, 2.f, 2, 3}, {&coin, 3.f, 1.f, 1, 2}};
    });
    field->Init();
    ASSERT_EQ(field->CoinList.size(), 8u);
    std::vector<host::Vector3> places;
    for (auto* c : field->CoinList) places.push_back(c->transform().localPosition());
    // Order matters as well as place: each layer is filled column by column, from the bottom up.
    const std::vector<host::Vector3> expected{{0, 0, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0},
                                              {4, 0, 0}, {4, 1, 0}, {0, 2, 0}, {1, 2, 0}};
    EXPECT_EQ(places, expected);
    for (auto* c : field->CoinList) EXPECT_TRUE(c->IsRainBowCoin);
    GameEvents::MC_ENTER_RAINBOW.Raise();
    EXPECT_TRUE(field->GenerateCoinsContainer->activeSelf());
    // Spoils both the state and the place of one coin, so that the return to the playground has to
    // restore the two.
    field->CoinList[0]->OnCharacterCollected();
    field->CoinList[0]->transform().SetLocalPosition({9.f, 9.f, 0.f});
    GameEvents::MC_BACK_TO_PLAYGROUND.Raise();
    EXPECT_FALSE(field->GenerateCoinsContainer->activeSelf());
    EXPECT_TRUE(field->CoinList[0]->Collectable());
    EXPECT_EQ(field->CoinList[0]->transform().localPosition(), (host::Vector3{0.f, 0.f, 0.f}));
}

}  // namespace
