/*
 * Drives the character shop in the whole scene: browsing the carousel, buying, the guided first
 * purchase and riding the character bought. The shop keeps the chosen card, the profile's
 * character and the buy or play button in step, while the carousel glides its view to a target
 * over several frames. Presses during a glide are ignored, so tests that browse on have to wait
 * for it to end. Purchases finish through message boxes, which the tests answer by clicking their
 * buttons. Two tests stand apart from the fixture, one for a saved character that is no longer
 * offered and one for a carousel on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UISceneFixture.h"
#include "character/CharacterProfile.h"
#include "character/MainCharacter.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "game/ScriptedRun.h"
#include "host/StoreTestSupport.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "progress/InventoryManager.h"
#include "progress/RateGameManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/Localization.h"
#include "ui/MenuShop.h"
#include "ui/PopUpControl.h"
#include "ui/ScrollViewShopController.h"
#include "ui/ShopCharItem.h"
#include "ui/TutorialHandUI.h"

namespace {

using uitest::SceneWorld;
using Step = TutorialManager::TUTORIAL_STEP;
using Hand = TutorialHandUITypes::UnlockCharacterIndex;

// The main menu of a player past the first guided run, shop open after its first frame.
struct Shop : ::testing::Test {
    // Has to stay the first member: the references and the count below are all taken from its
    // scene.
    SceneWorld s;
    game::GameScene& g = *s.scene;
    MenuShop& shop = *g.menu.shop;
    ScrollViewShopController& carousel = *g.menu.carousel;
    const int count = static_cast<int>(g.content.characters.size());

    // The shop opens in the scene's first frame, so no test may look at it before this.
    void SetUp() override { s.Frame(); }
    float Position() const { return g.menu.carouselView->horizontalNormalizedPosition(); }
    void Settle() {
        // The limit keeps a carousel that never stops from hanging the test; the position checks
        // then fail instead.
        for (int i = 0; i < 600 && carousel.moving(); ++i) s.Frame();
        s.Frame();  // the frame after a move holds the view on its target (the snap)
    }
    std::string Counter() const { return shop.TextCurrentChoose->text(); }
    // With no profile chosen this gives an empty string, so a comparison fails instead of reading
    // through null.
    std::string Shown() const { return shop.chooseProfile() ? shop.chooseProfile()->CharacterID : ""; }
};

TEST_F(Shop, OpensOnTheSavedCharacterWithOneCardEachAndTheCopiesAtTheEnds) {
    ASSERT_GE(count, 3);
    EXPECT_EQ(static_cast<int>(shop.shopCharList().size()), count);
    EXPECT_EQ(Shown(), "DEFAULT");
    EXPECT_EQ(Counter(), "1/" + std::to_string(count));
    // Each end carries a copy of the card at the other end, so that a wrap can glide on in the
    // same direction.
    EXPECT_EQ(shop.borderLeft_Character->ItemProfile(), g.content.characters.back().get());
    EXPECT_EQ(shop.borderRight_Character->ItemProfile(), g.content.characters.front().get());
    EXPECT_TRUE(SceneWorld::Shown(g.menu.playButton));
    EXPECT_FALSE(SceneWorld::Shown(g.menu.buyButton));
    // Only the characters not owned carry the lock.
    EXPECT_FALSE(shop.shopCharList()[0]->gameObject().children()[1]->activeSelf());
    EXPECT_TRUE(shop.shopCharList()[1]->gameObject().children()[1]->activeSelf());
}

TEST_F(Shop, NextWrapsOntoTheRightCopyThenSnapsToTheFirstCardAndPreviousTheOtherWay) {
    const float step = carousel.step();
    // Positions run from 0 at the first card to 1 at the last, which leaves count - 1 gaps. With
    // five cards the step would be 0.25.
    EXPECT_NEAR(step, 1.f / static_cast<float>(count - 1), 1e-6f);
    for (int i = 1; i < count; ++i) {
        shop.NextCharacter();
        // Without the wait the next press would fall into the glide and be ignored, and the loop
        // would stop short of the last card.
        Settle();
    }
    EXPECT_EQ(Shown(), g.content.characters.back()->CharacterID);
    EXPECT_NEAR(Position(), 1.f, 1e-3f);

    shop.NextCharacter();  // past the last: onto the copy of the first card
    EXPECT_EQ(Shown(), "DEFAULT");
    EXPECT_EQ(Counter(), "1/" + std::to_string(count));
    // The copy lies outside the normal range: with five cards its position would be 1.25. The
    // choice and the counter have already wrapped to the first card, before the view moves.
    EXPECT_FLOAT_EQ(carousel.target(), 1.f + step);
    // Settle() is not used here because its extra frame makes the snap, and the view has to be
    // seen resting on the copy first.
    for (int i = 0; i < 600 && carousel.moving(); ++i) s.Frame();
    EXPECT_NEAR(Position(), 1.f + step, 1e-3f);
    s.Frame();
    EXPECT_FLOAT_EQ(Position(), 0.f);  // the real first card, which the copy looks like

    shop.PreviousCharacter();  // before the first: onto the copy of the last card
    EXPECT_EQ(Shown(), g.content.characters.back()->CharacterID);
    // The mirror image of the wrap above: the target is one step below 0, and the snap then puts
    // the view at 1.
    EXPECT_FLOAT_EQ(carousel.target(), -step);
    Settle();
    EXPECT_FLOAT_EQ(Position(), 1.f);
    EXPECT_EQ(carousel.CurrentChoose(), count - 1);
}

TEST_F(Shop, PressesDuringAMoveChangeNothing) {
    shop.NextCharacter();
    s.Frame();
    // Makes sure that the glide outlasts one frame; otherwise the presses below would be ordinary
    // ones.
    ASSERT_TRUE(carousel.moving());
    const float target = carousel.target();
    shop.NextCharacter();
    shop.PreviousCharacter();
    EXPECT_EQ(carousel.CurrentChoose(), 1);
    EXPECT_FLOAT_EQ(carousel.target(), target);
    EXPECT_EQ(Shown(), g.content.characters[1]->CharacterID);
}

TEST_F(Shop, BrowsingSetsTheProfilesCharacterAndClosingHandsItToTheRider) {
    shop.NextCharacter();
    // Browsing writes the profile at once, even for a character not yet owned. Ownership only
    // decides whether buy or play is shown.
    EXPECT_EQ(g.profileData.CurrentCharacterId(), g.content.characters[1]->CharacterID);
    EXPECT_TRUE(SceneWorld::Shown(g.menu.buyButton));
    EXPECT_FALSE(SceneWorld::Shown(g.menu.playButton));
    Settle();
    // Goes back to the owned first character, the one the run is expected to start with.
    shop.PreviousCharacter();
    Settle();
    EXPECT_EQ(g.profileData.CurrentCharacterId(), "DEFAULT");
    CharacterProfile* announced = nullptr;
    host::EventOwner listener;
    // Subscribed after the browsing, so whatever it records comes from starting the run.
    // `announced` starts as null, which a missing event would leave in place.
    GameEvents::CHARACTER_CHANGED.Subscribe(&listener, [&](CharacterProfile* p) { announced = p; });
    s.StartRun();
    EXPECT_EQ(announced, g.content.characters[0].get());
    EXPECT_EQ(g.currentCharacter, g.content.characters[0].get());
}

TEST_F(Shop, BuyingWithTooLittleGoldShowsTheMessageAndChangesNothing) {
    shop.NextCharacter();
    CharacterProfile& wanted = *shop.chooseProfile();
    // A free character could not be refused, and one coin less than its price would be a negative
    // amount.
    ASSERT_GT(wanted.Price, 0);
    // One short of the price is the nearest amount that still has to be refused.
    g.inventoryManager->IncreaseGold(wanted.Price - 1);
    g.menu.buyButton->Click();
    EXPECT_TRUE(SceneWorld::Shown(g.popups.ok));
    // Looked up by key rather than spelled out, so the test does not depend on the wording of the
    // message.
    EXPECT_EQ(g.popups.ok->description->text(), Localization::Instance().GetString("UI_RESULT_SHOP"));
    EXPECT_EQ(g.inventoryManager->TotalGold(), wanted.Price - 1);
    EXPECT_FALSE(g.inventoryManager->IsCharacterInBag(wanted));
    EXPECT_TRUE(SceneWorld::Shown(g.menu.buyButton));
}

TEST_F(Shop, BuyingPaysShowsTheNewRiderAndTurnsBuyIntoPlay) {
    shop.NextCharacter();
    CharacterProfile& wanted = *shop.chooseProfile();
    // The five coins on top show that the price is taken off the total and that the rest stays.
    g.inventoryManager->IncreaseGold(wanted.Price + 5);
    EXPECT_EQ(shop.TextGoldBag->text(), std::to_string(wanted.Price + 5));
    ASSERT_NE(shop.PriceGroup, nullptr);
    EXPECT_TRUE(shop.PriceGroup->activeInHierarchy()) << "a rider for sale shows its price";
    g.menu.buyButton->Click();
    // The gold is gone as soon as buy is pressed; the buttons and the lock are checked only after
    // the box is answered.
    EXPECT_EQ(g.inventoryManager->TotalGold(), 5);
    EXPECT_EQ(shop.TextGoldBag->text(), "5");
    ASSERT_TRUE(SceneWorld::Shown(g.popups.imageOk));
    EXPECT_TRUE(SceneWorld::Shown(g.menu.buyButton));  // until the player confirms
    g.popups.imageOkButton->Click();
    EXPECT_FALSE(SceneWorld::Shown(g.menu.buyButton));
    EXPECT_TRUE(SceneWorld::Shown(g.menu.playButton));
    EXPECT_FALSE(shop.PriceGroup->activeInHierarchy()) << "an owned rider has no price";
    EXPECT_FALSE(shop.shopCharList()[1]->gameObject().children()[1]->activeSelf());  // unlocked
    shop.PreviousCharacter();
    Settle();
    EXPECT_FALSE(shop.PriceGroup->activeInHierarchy()) << "nor has the first rider";
}

TEST(ShopSaved, ACharacterNoLongerInTheListOpensOnTheFirstCard) {
    storetest::TempDir dir;
    SceneWorld::Seed seed;
    seed.consented = true;
    // Both launches use this file, which is how the second one meets the character saved by the
    // first.
    seed.prefsFile = dir.File("prefs.sqlite3");
    {
        // The inner scope ends the first launch, destroying its world before the second opens the
        // same file.
        SceneWorld launch(seed);
        // An id that the content does not list, in place of the saved choice.
        launch.world.Get<host::PlayerPrefs>().SetString("CURRENT_CHARACTER", "RETIRED");
        launch.world.Get<host::PlayerPrefs>().Save();
    }
    SceneWorld again(seed);  // its first frame opens the shop
    again.Frame();
    EXPECT_EQ(again.scene->menu.shop->chooseProfile(), again.scene->content.characters.front().get());
    EXPECT_EQ(again.scene->menu.carousel->CurrentChoose(), 0);
    // The fallback reaches the profile too, not just the card on view.
    EXPECT_EQ(again.scene->profileData.CurrentCharacterId(), "DEFAULT");
}

// With one card the usual step of 1 / (count - 1) would divide by zero. The step has to be 0, both
// directions have to stay on card 0, and no glide may start.
TEST(ShopCarousel, ASingleCharacterNeverMoves) {
    host::World w;
    host::GameObject& o = w.CreateGameObject("Carousel");
    auto& view = o.AddComponent<host::ScrollRect>();
    auto& c = o.AddComponent<ScrollViewShopController>();
    c.scrollView = &view;
    c.Init(0);
    EXPECT_EQ(c.step(), 0.f);
    EXPECT_EQ(c.NextCharacter(), 0);
    EXPECT_EQ(c.PreviousCharacter(), 0);
    c.MoveToDefaultCharacter(0);
    for (int i = 0; i < 10; ++i) w.RunFrame(1.f / 60.f);
    EXPECT_FALSE(c.moving());
    EXPECT_EQ(view.horizontalNormalizedPosition(), 0.f);
}

// The character-buying tutorial from the results screen's message to the purchase.
struct ShopTutorial : Shop {
    std::vector<Hand> hands;
    host::EventOwner listener;
    bool Live(host::Button* b) const { return b->interactable(); }
    // Tells which buttons can be pressed, not which are visible, in the order buy, play, next,
    // previous. The tests below compare all four at once, so a button left live by mistake shows
    // up too.
    std::vector<bool> Buttons() const {
        return {Live(g.menu.buyButton), Live(g.menu.playButton), Live(g.menu.nextButton),
                Live(g.menu.previousButton)};
    }
};

TEST_F(ShopTutorial, GiftHintNextAndBuyLeadThePlayerToTheSecondCharacter) {
    UIEvents::SHOW_TUTORIAL_HAND_UI.Subscribe(&listener, [this](Hand h) { hands.push_back(h); });
    TutorialManager& tm = *g.tutorialManager;
    const int gift = g.content.tutorialSettings.TutorialWelcomeSoftCurrency;
    g.inventoryManager->IncreaseGold(g.content.tutorialSettings.SoftCurrencyTriggerUnlockTutorial);
    // Noted before the gift so that its exact amount can be checked later, whatever the trigger
    // amount is set to.
    const int start = g.inventoryManager->TotalGold();

    // A run ends with enough gold: the results screen holds back the restart and points home.
    s.StartRun();
    // With the trigger amount in hand and no buying step finished, this game over starts the
    // tutorial.
    g.gameManager->GameOver();
    s.Frames(3);
    EXPECT_FALSE(g.results.restartButton->interactable());
    ASSERT_TRUE(SceneWorld::Shown(g.popups.ok));
    g.popups.okButton->Click();
    EXPECT_TRUE(tm.IsFinishTutorial(Step::CHARACTER_BUY_1_RESULT));
    ASSERT_EQ(hands, std::vector<Hand>{Hand::RESULT_SCREEN});
    s.Frame();
    EXPECT_TRUE(g.tutorialHand.hand->shown());
    // On the button as it is drawn this frame (the card may still be easing in).
    const host::Vector2 hand = g.tutorialHand.hand->TutorialHand->position(),
                        home =
                            g.results.homeButton->GetComponent<host::RectTransform>()->screenRect().center();
    EXPECT_NEAR(hand.x, home.x, 0.01f);
    EXPECT_NEAR(hand.y, home.y, 0.01f);

    // Home: the shop gives the gift, then the hint, then only next is live.
    g.results.homeButton->Click();
    s.Frame();
    ASSERT_TRUE(SceneWorld::Shown(g.popups.ok));
    // Answering the gift opens the hint in the same box, so the box is still up afterwards and
    // needs a second click.
    g.popups.okButton->Click();
    EXPECT_EQ(g.inventoryManager->TotalGold(), start + gift);
    EXPECT_TRUE(tm.IsFinishTutorial(Step::CHARACTER_BUY_2_MAIN));
    ASSERT_TRUE(SceneWorld::Shown(g.popups.ok));  // the hint
    g.popups.okButton->Click();
    // Only next is live, so the player cannot start a run or turn back before reaching the second
    // character.
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(hands.back(), Hand::MAIN_MENU_NEXT);

    // Next: the hand moves to buy, and only buy is live.
    s.Tap(*g.menu.nextButton);
    EXPECT_EQ(hands.back(), Hand::MAIN_MENU_BUY);
    EXPECT_TRUE(tm.IsFinishTutorial(Step::CHARACTER_BUY_3_SELECT_CHARACTER));
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false}));

    // The gift always buys the second character; confirming gives every button back.
    Settle();
    s.Tap(*g.menu.buyButton);
    ASSERT_TRUE(SceneWorld::Shown(g.popups.imageOk));
    g.popups.imageOkButton->Click();
    EXPECT_TRUE(tm.IsFinishTutorial(Step::CHARACTER_BUY_4_BUY_CHARACTER));
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(g.tutorialHand.hand->shown());
    // The purchase was paid from the trigger amount and the gift alone, so the two together have
    // to cover the second character's price.
    EXPECT_TRUE(g.inventoryManager->IsCharacterInBag(*g.content.characters[1]));

    // A later purchase leaves the buttons alone.
    g.menu.nextButton->Click();
    Settle();
    g.inventoryManager->IncreaseGold(shop.chooseProfile()->Price);
    g.menu.buyButton->Click();
    g.popups.imageOkButton->Click();
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true}));

    // A new run hides the hand wherever it pointed.
    UIEvents::SHOW_TUTORIAL_HAND_UI.Raise(Hand::MAIN_MENU_BUY);
    s.StartRun();
    EXPECT_FALSE(g.tutorialHand.hand->shown());
}

TEST_F(ShopTutorial, ARefusedPurchaseDuringTheTutorialDoesNotLeaveEveryButtonDead) {
    // Marking the first two steps as finished puts the player straight at the choice of a
    // character, without the gift that would have paid for it.
    g.tutorialManager->SetFinishTutorial(Step::CHARACTER_BUY_1_RESULT);
    g.tutorialManager->SetFinishTutorial(Step::CHARACTER_BUY_2_MAIN);
    shop.NextCharacter();  // the tutorial's step: only buy is live
    ASSERT_EQ(Buttons(), (std::vector<bool>{true, false, false, false}));
    g.menu.buyButton->Click();  // no gold
    EXPECT_TRUE(SceneWorld::Shown(g.popups.ok));
    // The refusal has to free all four buttons. If only buy stayed live, a player without the gold
    // could neither browse nor start a run to earn some.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(ShopTutorial, TheNextRunAnswersTheGiftAndTheHintItOpens) {
    // With the first step finished, the game over holds nothing back, and going home brings the
    // shop's gift.
    g.tutorialManager->SetFinishTutorial(Step::CHARACTER_BUY_1_RESULT);
    s.StartRun();
    g.gameManager->GameOver();
    s.Frames(3);
    g.results.homeButton->Click();  // the shop opens with its gift
    ASSERT_TRUE(SceneWorld::Shown(g.popups.ok));
    // Two messages stand in the way, the second opened by the answer to the first, so closing just
    // the visible one would leave the hint over the run. The finished second step shows that they
    // were answered and not merely hidden.
    g.PlayNextRun();
    s.Frame();
    EXPECT_FALSE(SceneWorld::Shown(g.popups.ok)) << "no message is left over the run";
    EXPECT_TRUE(g.gameManager->IsState(GameManager::State::PLAYING));
    EXPECT_TRUE(g.tutorialManager->IsFinishTutorial(Step::CHARACTER_BUY_2_MAIN));
}

// Bought and ridden: the card's character is the rider's, with its ability and tuning.
TEST(ShopRide, TheBoughtCharacterRidesWithItsAbilityAndModifiers) {
    scenetest::ScriptedRun run;
    game::GameScene& g = run.scene;
    // With all four steps finished, the tutorial neither locks buttons nor opens messages during
    // the purchases below.
    for (Step done : {Step::CHARACTER_BUY_1_RESULT, Step::CHARACTER_BUY_2_MAIN,
                      Step::CHARACTER_BUY_3_SELECT_CHARACTER, Step::CHARACTER_BUY_4_BUY_CHARACTER})
        g.tutorialManager->SetFinishTutorial(done);
    run.world.Frame();
    MenuShop& shop = *g.menu.shop;
    // -1 means not found yet. The search starts at index 1, since the first character is owned
    // from the start and cannot be bought.
    int shieldIndex = -1, magnetIndex = -1;
    for (int i = 1; i < static_cast<int>(g.content.characters.size()); ++i) {
        const CharacterProfile& c = *g.content.characters[i];
        if (shieldIndex < 0 && c.HaveShield()) shieldIndex = i;
        if (magnetIndex < 0 && c.HaveMagnet()) magnetIndex = i;
    }
    ASSERT_GE(shieldIndex, 0);
    ASSERT_GE(magnetIndex, 0);
    for (int wanted : {shieldIndex, magnetIndex}) {
        // Pressing next wraps at the end, so any index can be reached from wherever the last ride
        // left the shop.
        while (g.menu.carousel->CurrentChoose() != wanted) {
            shop.NextCharacter();
            // Lets the glide end before the next press, which would otherwise be ignored.
            for (int i = 0; i < 600 && g.menu.carousel->moving(); ++i) run.world.Frame();
        }
        CharacterProfile& c = *shop.chooseProfile();
        g.inventoryManager->IncreaseGold(c.Price);
        g.menu.buyButton->Click();
        g.popups.imageOkButton->Click();
        ASSERT_TRUE(SceneWorld::Shown(g.menu.playButton)) << c.CharacterID;
        g.menu.playButton->Click();
        run.world.Frame();
        // Shield and magnet are both compared for each ride, so an ability left over from the
        // character ridden before would show.
        EXPECT_EQ(g.rider->ShieldObject->activeSelf(), c.HaveShield()) << c.CharacterID;
        EXPECT_EQ(g.rider->MagnetObject->activeSelf(), c.HaveMagnet()) << c.CharacterID;
        // The character's modifier is added to the common top speed, not put in its place.
        EXPECT_FLOAT_EQ(g.rider->maxSpeed, g.content.gameSetting.MC_MaxSpeed + c.MC_MaxSpeed_Modifier)
            << c.CharacterID;
        EXPECT_EQ(g.profileData.CurrentCharacterId(), c.CharacterID);
        g.gameManager->GameOver();
        run.world.Frames(3);
        g.results.homeButton->Click();
        run.world.Frame();
        EXPECT_EQ(shop.chooseProfile(), &c) << "the shop reopens on the character ridden";
    }
}

}  // namespace
