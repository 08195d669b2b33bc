/*
 * Puts the rider through hazards, shields and the paid revive, and checks the state, events and
 * gold that result. A loss raises REVIVE_OPTION_SHOW. The offer answers by opening, or by raising
 * REVIVE_SKIP at once when the revive is used up or the gold is short. Confirming takes the price
 * and puts the rider back into play, and a skip ends the run. Gold therefore has to be added
 * before the loss, because the offer decides when it is shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/CharacterProfile.h"
#include "character/RiderFixture.h"
#include "character/Shield.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/ReviveSystemManager.h"
#include "core/UIEvents.h"
#include "host/physics/BoxCollider2D.h"
#include "progress/InventoryManager.h"

namespace {

using State = MainCharacter::State;
constexpr float kFrame = 1.f / 60.f;

// Counts how often the offer is asked for. This fixture adds no offer manager, so nothing answers
// the request and the rider can be seen waiting in WAIT_FOR_REVIVE.
struct Contact : RiderFixture {
    int shown = 0;
    host::EventOwner listen;
    Contact() {
        UIEvents::REVIVE_OPTION_SHOW.Subscribe(&listen, [this] { ++shown; });
    }
    // A trigger with a tag, overlapping the rider for one fixed step.
    void Touch(const char* tag) {
        auto& o = world.CreateGameObject(std::string(tag) + "Hazard");
        o.SetTag(tag);
        // Placed exactly on the rider, so the overlap is certain whatever the rider's size.
        o.transform().SetPosition(rider->transform().position());
        auto& box = o.AddComponent<host::BoxCollider2D>();
        box.SetSize({1.f, 1.f});
        box.SetIsTrigger(true);
        world.RunFrame(0.02f);
        world.Destroy(&o);
        // A frame of zero length lets the destruction complete without moving the game on, so the
        // next touch does not meet this hazard as well.
        world.RunFrame(0.f);
    }
};

TEST(Contacts, AHazardLosesTheRiderOnceAndOnlyWhileRiding) {
    Contact c;
    c.Play();
    c.Touch("Rocket");
    EXPECT_TRUE(c.rider->IsState(State::WAIT_FOR_REVIVE));
    EXPECT_EQ(c.rider->deadType(), MainCharacter::DeadType::ROCKET);
    EXPECT_EQ(c.shown, 1);
    c.Touch("Wall");  // already waiting for the offer: not lost again
    EXPECT_EQ(c.shown, 1);
    // The first cause of death is kept, and the later wall does not overwrite it.
    EXPECT_EQ(c.rider->deadType(), MainCharacter::DeadType::ROCKET);
}

TEST(Contacts, ShieldCheatAndTheIntroRoadProtect) {
    struct Case {
        const char* what;
        bool shield, cheat, intro;
    };
    for (Case k : {Case{"shield", true, false, false}, Case{"cheat", false, true, false},
                   Case{"intro", false, false, true}}) {
        Contact c;
        // Each case uses a fresh rider and a single protection. The intro case has neither shield
        // nor cheat, so the RUN_INTRO state alone must keep the hazard from counting.
        c.Play(k.intro ? State::RUN_INTRO : State::PLAYING);
        if (k.shield) c.rider->UseShield(true);
        if (k.cheat) c.rider->SetCheatUndie();
        c.Touch("Laser");
        EXPECT_EQ(c.shown, 0) << k.what;
        EXPECT_FALSE(c.rider->IsState(State::WAIT_FOR_REVIVE)) << k.what;
    }
}

TEST(Contacts, ARainbowNeverLosesTheRider) {
    Contact c;
    c.Play();
    int entered = 0;
    GameEvents::MC_ENTER_RAINBOW.Subscribe(&c.listen, [&] { ++entered; });
    c.Touch("Rainbow");
    EXPECT_TRUE(c.rider->isCollidedRainbow());
    // The contact is noticed and announced once, so the missing offer is not simply a missed
    // collision.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(c.shown, 0);
}

TEST(Shields, AbsorbHitsForTheCooldownThenDisappear) {
    RiderFixture f;
    auto& so = f.world.CreateGameObject("Shield", &f.rider->gameObject());
    auto& circle = so.AddComponent<host::CircleCollider2D>();
    circle.SetIsTrigger(true);
    auto& shield = so.AddComponent<Shield>();
    // The links between rider, shield and collider are set by hand here, and in both directions:
    // the rider needs the object and the component, the shield needs its circle.
    shield.circleCollider = &circle;
    f.rider->ShieldObject = &so;
    f.rider->m_shield = &shield;
    CharacterProfile p;
    p._HaveShield = true;
    p.ShieldRadius = 1.5f;
    // The event hands the profile to the rider, which is when the radius reaches the collider. It
    // has to come before Reset, which switches the shield on for a profile that has one.
    ActionExt::Raise(GameEvents::CHARACTER_CHANGED, &p);
    EXPECT_FLOAT_EQ(circle.radius(), 1.5f);
    f.rider->Reset();
    EXPECT_TRUE(f.rider->isShieldEnable());
    auto& rocket = f.world.CreateGameObject("Rocket");
    rocket.SetTag("Rocket");
    rocket.transform().SetPosition(f.rider->transform().position());
    rocket.AddComponent<host::BoxCollider2D>().SetIsTrigger(true);
    // One step of contact starts the cooldown but does not remove the shield at once.
    f.world.RunFrame(0.02f);
    EXPECT_TRUE(shield.isCooldown());
    // Waits at most 200 frames, about 3.3 s, and stops as soon as the shield object is switched
    // off.
    for (int i = 0; i < 200 && so.activeSelf(); ++i) f.world.RunFrame(kFrame);
    EXPECT_FALSE(so.activeSelf());
    EXPECT_FALSE(f.rider->isShieldEnable()) << "its disable callback tells the rider";
}

// Adds the offer manager and an inventory to the rider's world. The member named revive hides the
// fixture's settings of the same name, so those have to be written as RiderFixture::revive.
struct Offer : RiderFixture {
    ReviveSystemManager* revive = nullptr;
    InventoryManager* inventory = nullptr;
    int skips = 0, confirms = 0;
    host::EventOwner listen;
    Offer() {
        revive = &world.CreateGameObject("Revive").AddComponent<ReviveSystemManager>();
        revive->setting = &this->RiderFixture::revive;
        // Manager and rider share the same run data, which is how a used revive is remembered for
        // the next loss.
        revive->inGameData = &inGame;
        inventory = &world.CreateGameObject("Inventory").AddComponent<InventoryManager>();
        UIEvents::REVIVE_SKIP.Subscribe(&listen, [this] { ++skips; });
        UIEvents::REVIVE_CONFIRM.Subscribe(&listen, [this] { ++confirms; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
};

TEST(ReviveOffer, CountsDownInRealTimeThenSkipsItself) {
    Offer o;
    o.inventory->IncreaseGold(o.RiderFixture::revive.Price);
    o.world.time().SetTimeScale(0.f);  // the countdown runs on unscaled time
    ActionExt::Raise(UIEvents::REVIVE_OPTION_SHOW);
    ASSERT_TRUE(o.revive->showing());
    std::vector<int> digits;
    int frames = 0;
    // The limit of 600 frames, 10 s, ends the loop if the offer never closes.
    while (o.revive->showing() && frames < 600) {
        o.Frames(1);
        ++frames;
        // Visibility is checked again because the frame just run may have closed the offer. Each
        // digit is noted only when it changes, so 180 frames shrink to 3, 2, 1.
        if (o.revive->showing() && (digits.empty() || digits.back() != o.revive->shownDigit()))
            digits.push_back(o.revive->shownDigit());
    }
    EXPECT_EQ(digits, (std::vector<int>{3, 2, 1}));
    EXPECT_NEAR(frames, 180, 3);
    EXPECT_EQ(o.skips, 1);
}

TEST(ReviveOffer, SkipWaitsAndAFocusLossRestartsTheCountdown) {
    Offer o;
    o.inventory->IncreaseGold(o.RiderFixture::revive.Price);
    ActionExt::Raise(UIEvents::REVIVE_OPTION_SHOW);
    // Half a second in, a click on skip is still refused and must not be remembered for later.
    o.Frames(30);
    o.revive->SkipClick();
    EXPECT_EQ(o.skips, 0) << "skipping is not allowed yet";
    o.world.SetApplicationFocus(false);
    o.Frames(600);
    EXPECT_TRUE(o.revive->showing()) << "no countdown without focus";
    o.world.SetApplicationFocus(true);
    // 150 frames are 2.5 s. Together with the 30 before the focus loss they make the full 180, so
    // a countdown that merely went on would have ended by now, while a restarted one has 30 left.
    o.Frames(150);
    EXPECT_TRUE(o.revive->showing()) << "restarted from the full duration";
    // The same click is accepted now, so the wait before skipping has passed within those 2.5 s.
    o.revive->SkipClick();
    EXPECT_EQ(o.skips, 1);
}

TEST(ReviveOffer, ConfirmPaysRevivesAndASecondLossSkipsAtOnce) {
    Offer o;
    o.Play();
    o.inventory->IncreaseGold(o.RiderFixture::revive.Price);
    o.rider->m_charProfile = nullptr;
    o.rider->ActiveReviveConfirm();  // lost: the offer opens
    ASSERT_TRUE(o.revive->showing());
    o.revive->ConfirmClick();
    EXPECT_EQ(o.confirms, 1);
    // Exactly the price was added, so a total of 0 shows that it was taken once and in full.
    EXPECT_EQ(o.inventory->TotalGold(), 0);
    EXPECT_TRUE(o.rider->IsState(State::PLAYING));
    EXPECT_EQ(o.pos(), (host::Vector3{o.RiderFixture::revive.MC_RevivePosition.x,
                                      o.RiderFixture::revive.MC_RevivePosition.y, 0.f}));
    // The direction is static and outlives a single rider, so the revive has to set it anew. It
    // points straight down.
    EXPECT_EQ(MainCharacter::velocityVector, (host::Vector2{0.f, -1.f}));
    EXPECT_TRUE(o.inGame.IsUsedRevive());

    // Plenty of gold rules out a lack of it as the reason for the skip, which leaves the used
    // revive.
    o.inventory->IncreaseGold(5000);
    o.rider->ActiveReviveConfirm();  // a second loss in the same run
    EXPECT_FALSE(o.revive->showing());
    EXPECT_EQ(o.skips, 1);
    EXPECT_TRUE(o.rider->IsDeath());
    // A run that ends through a skipped offer is recorded as HOME, not under the hazard that
    // caused the loss.
    EXPECT_EQ(o.tracking.DeadType(), MainCharacter::DeadType::HOME);
}

TEST(ReviveOffer, WithoutEnoughGoldTheRunEnds) {
    Offer o;
    o.Play();
    // No gold was added, so the offer skips itself as part of this call, with no frame run in
    // between.
    o.rider->ActiveReviveConfirm();
    EXPECT_EQ(o.skips, 1);
    EXPECT_TRUE(o.rider->IsDeath());
    o.revive->ConfirmClick();  // nothing to pay with: the offer stays as it was
    EXPECT_EQ(o.confirms, 0);
}

TEST(ReviveOffer, ARunStartClosesAnOpenOffer) {
    Offer o;
    o.inventory->IncreaseGold(o.RiderFixture::revive.Price);
    ActionExt::Raise(UIEvents::REVIVE_OPTION_SHOW);
    ASSERT_TRUE(o.revive->showing());
    // The new run has to close the offer quietly: neither a skip nor a confirm may be raised,
    // because a skip would end the run that has just begun.
    ActionExt::Raise(GameEvents::GAME_START);
    EXPECT_FALSE(o.revive->showing());
    o.Frames(600);  // far past the countdown
    EXPECT_EQ(o.skips, 0) << "a closed offer never skips inside the new run";
    // A late click on a closed offer must do nothing, even though the time before skipping is
    // allowed has long passed.
    o.revive->SkipClick();
    EXPECT_EQ(o.skips, 0);
}

}  // namespace
