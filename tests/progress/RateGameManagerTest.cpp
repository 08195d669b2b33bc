/*
 * Drives the rating prompt through its UI events in a full scene and counts the yes/no popups that
 * follow. Occasion compares the counter before and after raising the event, so a prompt counts
 * only if it comes up inside Raise. The tests then answer through the popup's buttons or call
 * Accept directly, and read the outcome from the prompts left, the stored flag and the URLs the
 * device recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/UIEvents.h"
#include "host/data/PlayerPrefs.h"
#include "host/platform/Device.h"
#include "progress/RateGameManager.h"
#include "tutorial/TutorialManager.h"
#include "host/ui/Text.h"
#include "ui/Localization.h"
#include "ui/PopUpControl.h"
#include "ui/UISceneFixture.h"

namespace {

using uitest::SceneWorld;

// The rating prompt in the whole scene; each Occasion is one results screen with restart allowed.
struct Rating : ::testing::Test {
    SceneWorld s;
    game::GameScene& g = *s.scene;
    RateGameManager& rate = *g.rateGame;
    int prompts = 0;
    host::EventOwner listener;

    void SetUp() override {
        // The day is pinned because the prompt allowance is counted per day; the day-change test
        // moves on to 5 to get a fresh one.
        s.world.Get<host::Device>().SetDayOfMonth(4);
        UIEvents::SHOW_POPUP_YES_NO.Subscribe(&listener,
                                              [this](std::string_view, UIEvents::Callback, UIEvents::Callback) { ++prompts; });
    }
    // True when the occasion showed the prompt.
    bool Occasion(bool forced = false) {
        const int before = prompts;
        UIEvents::SHOW_RATE_GAME.Raise(forced);
        return prompts > before;
    }
};

// The first prompt comes at 3 and repeats follow 5 apart. Occasion 18 would be next, but it stays
// silent because three prompts use up the day.
TEST_F(Rating, ADayPromptsOnOccasionsThreeEightAndThirteenOnly) {
    std::vector<int> shown;
    for (int i = 1; i <= 20; ++i)
        if (Occasion()) shown.push_back(i);
    EXPECT_EQ(shown, (std::vector<int>{3, 8, 13}));
    EXPECT_EQ(g.popups.yesNo->description->text(), Localization::Instance().GetString("UI_RATE_GAME_DES"));
    // A new day counts afresh.
    s.world.Get<host::Device>().SetDayOfMonth(5);
    shown.clear();
    for (int i = 1; i <= 3; ++i)
        if (Occasion()) shown.push_back(i);
    EXPECT_EQ(shown, (std::vector<int>{3}));
}

TEST_F(Rating, ForcedAndNextTimePromptsUseUpOneOfTheDays) {
    EXPECT_TRUE(Occasion(true));
    EXPECT_EQ(rate.promptsLeftToday(), 2);
    // This makes the very next occasion prompt without waiting for the usual count. It works once:
    // the occasion after it is silent, and the allowance has gone from 2 to 1.
    UIEvents::SHOW_RATE_GAME_NEXT_TIME.Raise();  // the shop tutorial's purchase
    EXPECT_TRUE(Occasion());
    EXPECT_FALSE(Occasion());
    EXPECT_EQ(rate.promptsLeftToday(), 1);
}

TEST_F(Rating, NothingBeforeTheFirstGuidedRunIsDoneEvenForced) {
    g.tutorialManager->ResetTutorial(TutorialManager::TUTORIAL_STEP::FIRST_TIME_TUTORIAL);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Occasion(true));
}

TEST_F(Rating, YesOpensTheStorePageOverHttpsAndIsNeverAskedAgain) {
    ASSERT_TRUE(Occasion(true));
    g.popups.yesButton->Click();
    auto& device = s.world.Get<host::Device>();
    ASSERT_EQ(device.openedURLs().size(), 1u);
    EXPECT_EQ(device.openedURLs()[0], g.content.uiSetting.LinkRateGameGG);
    // With position 0, rfind can match only at the start, so this is a prefix check.
    EXPECT_EQ(device.openedURLs()[0].rfind("https://", 0), 0u);
    EXPECT_EQ(s.world.Get<host::PlayerPrefs>().GetInt(RateGameManager::kRatedKey), 1);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(Occasion(true));
}

TEST_F(Rating, NoDeclinesAndKeepsCounting) {
    ASSERT_TRUE(Occasion(true));
    g.popups.noButton->Click();
    EXPECT_FALSE(rate.isRated());
    EXPECT_TRUE(s.world.Get<host::Device>().openedURLs().empty());
}

TEST_F(Rating, WithoutARepeatIntervalOnlyTheFirstDueOccasionPrompts) {
    rate.LoopTimeToShow = 0;
    std::vector<int> shown;
    // Twelve occasions go past number 8, where the default interval would have prompted again.
    for (int i = 1; i <= 12; ++i)
        if (Occasion()) shown.push_back(i);
    EXPECT_EQ(shown, std::vector<int>{3});
}

TEST_F(Rating, ALinkThatIsNotHttpsIsNotOpened) {
    rate.LinkRateGameGG = "javascript:alert(1)";
    // Accept records the rating even when it refuses to open the link, so the two results are
    // checked separately.
    rate.Accept();
    EXPECT_TRUE(s.world.Get<host::Device>().openedURLs().empty());
    EXPECT_TRUE(rate.isRated());
}

}  // namespace
