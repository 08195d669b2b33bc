/*
 * Ends a run in the whole game scene with a chosen score, best score and coin count, then checks
 * what the results screen shows and which events it raises. The fixture's listener writes five
 * events as strings into one list, so a test can check their order as well as their presence. Gold
 * or a stored best has to be set before the run ends, because the checks follow the game over
 * directly, with no frame in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UISceneFixture.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "host/ui/Text.h"
#include "progress/InventoryManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/MenuResult.h"
#include "ui/PopUpControl.h"

namespace {

using uitest::SceneWorld;
using Step = TutorialManager::TUTORIAL_STEP;

// A run in the whole scene that ends with a chosen score, best score and coin count.
struct Results : ::testing::Test {
    SceneWorld s;
    // Both references reach into the scene, so `s` has to stay declared above them: members are
    // initialised in declaration order.
    game::GameScene& g = *s.scene;
    MenuResult& r = *g.results.menuResult;
    host::EventOwner listener;
    std::vector<std::string> events;

    void SetUp() override {
        UIEvents::SHOW_RATE_GAME.Subscribe(&listener, [this](bool forced) {
            events.push_back(forced ? "SHOW_RATE_GAME(true)" : "SHOW_RATE_GAME(false)");
        });
        UIEvents::SHOW_POPUP_OK.Subscribe(
            &listener, [this](std::string_view, UIEvents::Callback) { events.push_back("SHOW_POPUP_OK"); });
        UIEvents::SHOW_TUTORIAL_HAND_UI.Subscribe(
            &listener, [this](TutorialHandUITypes::UnlockCharacterIndex i) {
                events.push_back(i == TutorialHandUITypes::UnlockCharacterIndex::RESULT_SCREEN
                                     ? "HAND(RESULT_SCREEN)"
                                     : "HAND(other)");
            });
        GameEvents::BACK_HOME.Subscribe(&listener, [this] { events.push_back("BACK_HOME"); });
        UIEvents::HIDE_TUTORIAL_HAND_UI.Subscribe(&listener,
                                                  [this] { events.push_back("HIDE_TUTORIAL_HAND_UI"); });
    }
    // Ends a run of `score` metres (two units of distance per metre) with `coins` coins.
    void EndRun(int score, int coins) {
        g.gameManager->StartGame();
        // The extra half unit keeps the distance clear of the metre's edge. A score of 120 gives
        // 240.5 units, or 120.25 m, and has to read "120m".
        g.inGameData.IncreaseDistance(2.f * static_cast<float>(score) + 0.5f);
        // The amount comes from the number of calls, not from the argument: 17 calls with 0 lead
        // to the "+17" expected below.
        for (int i = 0; i < coins; ++i) g.trackingData.SetCountSoftCurrency(0);
        g.gameManager->GameOver();
    }
};

struct ScoreCase {
    const char* name;
    int best;
    int score;
    const char* bestText;
    bool newBest;
};

class ResultScores : public Results, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ResultScores, ShowTheRunAndTheBest) {
    const ScoreCase& c = GetParam();
    // The best is stored before the run so that the game over has something to compare with. A run
    // of 250 against a best of 100 then shows "250m" as the best as well.
    g.profileData.SetHighScore(c.best);
    EndRun(c.score, 0);
    ASSERT_TRUE(SceneWorld::Shown(&r));
    EXPECT_EQ(r.GameOverText->text(), "GAME OVER");
    EXPECT_EQ(r.RestartButtonText->text(), "PLAY AGAIN");
    EXPECT_EQ(r.ScoreText->text(), std::to_string(c.score) + "m");
    EXPECT_EQ(r.HighScoreText->text(), c.bestText);
    // The two images stand in for each other: exactly one is up, chosen by whether the run set the
    // best.
    EXPECT_EQ(SceneWorld::Shown(r.MC_Image_Highscore), c.newBest);
    EXPECT_EQ(SceneWorld::Shown(r.MC_Image), !c.newBest);
}

// Matching the best counts as setting it: 180 against 180 expects the new-best image.
INSTANTIATE_TEST_SUITE_P(Scores, ResultScores,
                         ::testing::Values(ScoreCase{"BelowTheBest", 300, 120, "300m", false},
                                           ScoreCase{"ANewBest", 100, 250, "250m", true},
                                           ScoreCase{"EqualToTheBest", 180, 180, "180m", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CoinCase {
    int coins;
    bool shown;
    const char* text;
};

class ResultCoins : public Results, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(ResultCoins, TheCoinBagShowsOnlyARunWithCoins) {
    EndRun(40, GetParam().coins);
    EXPECT_EQ(SceneWorld::Shown(r.GoldBagEarned), GetParam().shown);
    // With no coins the bag is hidden and its text is not compared, so the empty string in that
    // case is only a filler.
    if (GetParam().shown) {
        EXPECT_EQ(r.txt_GoldBagEarned->text(), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Coins, ResultCoins,
                         ::testing::Values(CoinCase{0, false, ""}, CoinCase{1, true, "+1"},
                                           CoinCase{17, true, "+17"}));

TEST_F(Results, WithLittleGoldRestartIsFreeAndTheRatingPromptMayShow) {
    EndRun(10, 0);
    EXPECT_TRUE(r.ButtonRestart->interactable());
    // Comparing the whole list also proves that no message box and no hand came up beside the
    // rating prompt.
    EXPECT_EQ(events, std::vector<std::string>{"SHOW_RATE_GAME(false)"});
}

TEST_F(Results, TheFirstTimeGoldIsEnoughRestartWaitsForTheShopTutorial) {
    // Adds exactly the trigger amount, so reaching it has to be enough; it need not be exceeded.
    g.inventoryManager->IncreaseGold(g.content.tutorialSettings.SoftCurrencyTriggerUnlockTutorial);
    EndRun(10, 0);
    EXPECT_FALSE(r.ButtonRestart->interactable());
    EXPECT_EQ(events, std::vector<std::string>{"SHOW_POPUP_OK"});
    ASSERT_TRUE(SceneWorld::Shown(g.popups.ok));
    EXPECT_EQ(g.popups.ok->description->text(), "You found gold!\nLet's spend it on a new rider.");

    // The answer to the box does two things: it finishes the first buying step and then sends the
    // hand to the results screen.
    s.Tap(*g.popups.okButton);
    EXPECT_TRUE(g.tutorialManager->IsFinishTutorial(Step::CHARACTER_BUY_1_RESULT));
    EXPECT_EQ(events.back(), "HAND(RESULT_SCREEN)");

    // Every later result screen lets the player restart.
    events.clear();
    // The gold has not been spent, so it is the finished step that frees the restart this time.
    // Going home raises events of its own, which is why only the last one is compared below.
    s.Tap(*g.results.homeButton);
    EndRun(12, 0);
    EXPECT_TRUE(r.ButtonRestart->interactable());
    EXPECT_EQ(events.back(), "SHOW_RATE_GAME(false)");
}

TEST_F(Results, HomeRaisesBackHomeThenHidesTheHand) {
    EndRun(10, 0);
    // Drops what the results screen raised on opening, so the list holds just the two events of
    // the tap, in their order.
    events.clear();
    s.Tap(*g.results.homeButton);
    EXPECT_EQ(events, (std::vector<std::string>{"BACK_HOME", "HIDE_TUTORIAL_HAND_UI"}));
}

}  // namespace
