/*
 * Drives pickups through an ItemScene by spawning them from the pool, moving them by hand and
 * stepping frames. The speed pickups are followed through their indicator, which depends on the
 * distance past the right screen edge, and then through the touch that changes the rider's speed.
 * The fuel test listens to the event that reports the change, and the near-miss test listens to
 * what the rider says. Pool and object counts are compared before and after to show that copies
 * are returned and reused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "core/UIEvents.h"
#include "host/physics/BoxCollider2D.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "items/FuelItem.h"
#include "items/IndicatorUI.h"
#include "items/IndicatorUIContainer.h"
#include "items/ItemScene.h"
#include "items/NearMissDetector.h"
#include "items/SpeedBoostItem.h"
#include "items/SpeedReduceItem.h"

namespace {

using itemtest::ItemScene;

// A pickup that has not come within range may have no indicator at all, so null counts as not
// shown.
bool Shown(const IndicatorUI* i) { return i && i->gameObject().activeSelf(); }

TEST(SpeedPickups, TheIndicatorShowsWithinRangeAndHidesOnceThePickupIsOnScreen) {
    struct Case {
        float beyond;
        bool shownAtOnce;
    };
    // With a range of 40, a pickup 30 past the edge shows its indicator on the first frame, while
    // one at 50 has to come closer first.
    for (Case c : {Case{30.f, true}, Case{50.f, false}}) {
        ItemScene s;
        ASSERT_FLOAT_EQ(s.scene.content.gameSetting.DistanceToShowIndicator, 40.f);
        auto& p = s.Spawn<SpeedReduceItem>(s.scene.items.speedReduce,
                                           {s.Right() + c.beyond, s.Rider().y + 3.f, 0.f});
        s.Frame();
        EXPECT_EQ(Shown(p.indicator), c.shownAtOnce) << c.beyond;
        // Bring it in a unit a frame, as the scrolling would.
        bool onScreen = false;
        // Sixty units of travel carry both cases across the edge: from 30 to 30 inside, and from
        // 50 to 10 inside.
        for (int i = 0; i < 60; ++i) {
            p.transform().SetPosition(p.transform().position() + host::Vector3{-1.f, 0.f, 0.f});
            s.Frame();
            float d = p.transform().position().x - s.Right();
            // Exactly 0 is neither beyond the edge nor past it, so neither branch below judges
            // that frame.
            if (d > 0.f) {
                ASSERT_EQ(Shown(p.indicator), d <= 40.f) << "at " << d;
            }
            if (d < 0.f) {
                ASSERT_FALSE(Shown(p.indicator)) << "hidden from the first frame on screen, at " << d;
                onScreen = true;
            }
        }
        EXPECT_TRUE(onScreen);
    }
}

TEST(SpeedPickups, TheBarShrinksAndReddensAsThePickupNears) {
    ItemScene s;
    auto& p = s.Spawn<SpeedReduceItem>(s.scene.items.speedReduce, {s.Right() + 35.f, 0.f, 0.f});
    s.Frame();
    ASSERT_TRUE(Shown(p.indicator));
    IndicatorUI& ui = *p.indicator;
    struct Case {
        float distance, scale;
        int green;
        bool warning;
    };
    // The scale is distance / 40, so 20 gives 0.5 and 10 gives 0.25. Green fits 130 times the
    // scale, with 32.5 coming out as 32. The third case returns to the first distance to show that
    // everything recovers except the warning.
    for (Case c : {Case{20.f, 0.5f, 65, true}, Case{10.f, 0.25f, 32, false}, Case{20.f, 0.5f, 65, false}}) {
        ui.MoveToRightBound(0.86f, 0.f, c.distance);
        EXPECT_FLOAT_EQ(ui.indicatorBar->transform().localScale().y, c.scale) << c.distance;
        EXPECT_EQ(ui.colorAmount, c.green);
        EXPECT_EQ(ui.indicatorBar->color(), (host::Color{1.f, c.green / 255.f, 0.f, 1.f}));
        EXPECT_EQ(ui.littleWarning->activeSelf(), c.warning) << "once hidden it stays hidden";
    }
    const float size = GameCamera::Instance->OrthoSize();
    // Height 0 stays at the canvas centre line and the camera's half height lands on maxCanvasY,
    // while x does not depend on the height.
    for (float y : {0.f, size}) {
        ui.MoveToRightBound(0.86f, y, 20.f);
        EXPECT_FLOAT_EQ(ui.rectTransform->anchoredPosition().y, y == 0.f ? 0.f : ui.maxCanvasY);
        EXPECT_FLOAT_EQ(ui.rectTransform->anchoredPosition().x, 0.86f * ui.maxCanvasX / 3.f);
    }
    // The boost's bar keeps its own colour.
    auto& boost = s.Spawn<SpeedBoostItem>(s.scene.items.speedBoost, {s.Right() + 35.f, 0.f, 0.f});
    s.Frame();
    ASSERT_TRUE(Shown(boost.indicator));
    // Taken before the move, because a distance of 5 would turn a reddening bar to a different
    // colour. The bar still shrinks, to 5 / 40 = 0.125.
    const host::Color own = boost.indicator->indicatorBar->color();
    boost.indicator->MoveToRightBound(0.86f, 0.f, 5.f);
    EXPECT_EQ(boost.indicator->indicatorBar->color(), own);
    EXPECT_FLOAT_EQ(boost.indicator->indicatorBar->transform().localScale().y, 0.125f);
}

TEST(SpeedPickups, TouchingOneSlowsTheRiderAndIndicatorsAndEffectsStayBounded) {
    ItemScene s;
    // Riding (its step still frozen), so that its speed can change.
    s.scene.rider->SetState(MainCharacter::State::PLAYING);
    const size_t objectsBefore = s.run.world.world.ObjectCount();
    for (int round = 0; round < 40; ++round) {
        const float speed = 10.f;
        // Set again each round, so that every touch starts from the same speed and the losses do
        // not add up.
        s.scene.rider->SetCurrentSpeed(speed);
        // Ten units past the edge is within indicator range, so each round also puts an indicator
        // to use before the pickup is moved onto the rider.
        auto& p = s.Spawn<SpeedReduceItem>(s.scene.items.speedReduce, {s.Right() + 10.f, s.Rider().y, 0.f});
        s.Frame();
        p.transform().SetPosition(s.Rider());
        s.Frames(2);
        ASSERT_FALSE(p.gameObject().activeSelf()) << "round " << round;
        ASSERT_FLOAT_EQ(s.scene.rider->currentSpeed(), speed - SpeedReduceItem::kSpeedLoss)
            << "round " << round;
        s.Frames(60);  // the burst plays out
    }
    size_t copies = 0;
    for (host::GameObject* o : s.scene.objectPool->gameObject().children())
        copies += o->GetComponent<SpeedReduceItem>() ? 1 : 0;
    EXPECT_LE(copies, 3u) << "the pool reuses its copies";
    EXPECT_LE(IndicatorUIContainer::Instance->objectList.size(), copies) << "an indicator a copy, no more";
    // If each of the 40 rounds left even one object behind, the count would rise by 40 and break
    // this bound.
    EXPECT_LE(s.run.world.world.ObjectCount(), objectsBefore + 20) << "bursts remove themselves";
}

TEST(FuelCanister, ACanisterFillsOnlyWhatTheTankHoldsAndGoesBack) {
    ItemScene s;
    std::vector<float> changes;
    host::EventOwner listen;
    UIEvents::FUEL_CHANGE.Subscribe(&listen, [&](float v) { changes.push_back(v); });
    InGameData& run = s.scene.inGameData;
    // One unit short of full. The canister holds more than that, so the reported change must be
    // the 1 that fitted and not fuelIncrease.
    run.SetCurrentFuel(run.CurrentMaxFuel() - 1.f);
    auto& can = s.Spawn<FuelItem>(s.scene.items.fuel, s.Rider());
    // Counted while the canister is out, so its return shows as one more.
    const size_t pooled = s.InPool(s.scene.items.fuel);
    ASSERT_GT(can.fuelIncrease, 1.f);
    s.Frames(3);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0], 1.f);
    EXPECT_FLOAT_EQ(run.CurrentFuel(), run.CurrentMaxFuel());
    EXPECT_FALSE(can.gameObject().activeSelf());
    EXPECT_EQ(s.InPool(s.scene.items.fuel), pooled + 1);
}

TEST(NearMiss, ARocketPassingCloseMakesTheRiderSaySo) {
    ItemScene s;
    std::vector<Speech> said;
    host::EventOwner listen;
    GameEvents::SAY_SOMETHING.Subscribe(&listen, [&](Speech sp) { said.push_back(sp); });
    auto& rocket = s.run.world.world.CreateGameObject("PassingRocket");
    // The object has no rocket component; its tag and trigger box are all that the detection has
    // to go on.
    rocket.SetTag("Rocket");
    auto& box = rocket.AddComponent<host::BoxCollider2D>();
    box.SetSize({1.f, 0.4f});
    box.SetIsTrigger(true);
    // The box passes 1.5 above the rider, its lower edge at 1.3, over 49 frames. It is near for
    // several of them, yet the line may be spoken only once.
    for (float dx = -6.f; dx <= 6.f; dx += 0.25f) {
        rocket.transform().SetPosition(s.Rider() + host::Vector3{dx, 1.5f, 0.f});
        s.Frame();
    }
    EXPECT_EQ(said, std::vector<Speech>{Speech::ROCKET_PASSED});
    EXPECT_EQ(s.scene.rider->deadType(), MainCharacter::DeadType::HOME) << "a miss";
    EXPECT_FALSE(s.scene.rider->IsDeath());
}

}  // namespace
