/*
 * Plays the whole scene through taps, frames and focus changes to check how pausing stops the game
 * clock and how a run continues or ends from there. The Paused fixture starts a run and records
 * the pause, mute and pause button signals, so tests can compare both the visible state and the
 * exact sequence of events. Resuming goes through a countdown that advances while the game clock
 * is at zero. The focus tests build their own scene, because they differ in what happens before
 * focus is lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UISceneFixture.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "host/ui/Text.h"
#include "progress/InventoryManager.h"
#include "ui/PausePopup.h"
#include "ui/TriggerPauseGame.h"

namespace {

using uitest::SceneWorld;

// A run under way in the whole scene, with the pause screen's signals recorded.
struct Paused : ::testing::Test {
    // The scene world comes first because `g` is a reference into it.
    SceneWorld s;
    game::GameScene& g = *s.scene;
    host::EventOwner listener;
    std::vector<bool> pauses;     // GAME_PAUSE payloads
    std::vector<bool> mutes;      // onMuteActionPhase payloads
    std::vector<bool> pauseKeys;  // SHOW_PAUSE_BUTTON payloads

    // Subscribing before StartRun means signals raised by the start would be recorded too. The
    // exact one-entry lists in the first test therefore also show that starting a run raises none
    // of them.
    void SetUp() override {
        GameEvents::GAME_PAUSE.Subscribe(&listener, [this](bool p) { pauses.push_back(p); });
        UIEvents::SHOW_PAUSE_BUTTON.Subscribe(&listener, [this](bool p) { pauseKeys.push_back(p); });
        g.pause.pausePopup->onMuteActionPhase.Subscribe(&listener, [this](bool m) { mutes.push_back(m); });
        s.StartRun();
    }
    bool PauseShown() const { return SceneWorld::Shown(g.pause.pausePopup); }
    // Returns the label's text even while the label is hidden, so pair it with NumberShown or
    // PauseShown where visibility matters.
    std::string Number() const { return g.pause.pausePopup->CountDownText->text(); }
    bool NumberShown() const { return SceneWorld::Shown(g.pause.pausePopup->CountDownText); }
    float TimeScale() { return s.world.time().timeScale(); }
};

TEST_F(Paused, ThePauseButtonStopsTheClockAndSilencesTheRun) {
    s.Tap(*g.hud.pauseButton);
    ASSERT_TRUE(PauseShown());
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_TRUE(g.gameManager->IsState(GameManager::State::PAUSE));
    EXPECT_TRUE(SceneWorld::Shown(g.pause.pausePopup->PauseText));
    EXPECT_FALSE(NumberShown());
    EXPECT_FALSE(SceneWorld::Shown(g.hud.pauseButton)) << "no second pause from under the screen";
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_EQ(mutes, std::vector<bool>{true});
    EXPECT_EQ(pauseKeys, std::vector<bool>{false});

    const double gameTime = s.world.time().timeAsDouble();
    s.Frames(30);
    // Exact equality is right here: at time scale 0 each frame adds exactly nothing.
    EXPECT_EQ(s.world.time().timeAsDouble(), gameTime) << "the game clock stands still";
}

TEST_F(Paused, ResumeCountsThreeTwoOneOnRealTimeThenPlays) {
    s.Tap(*g.hud.pauseButton);
    s.Tap(*g.pause.resumeButton);
    ASSERT_TRUE(g.pause.pausePopup->showingCountDown());
    EXPECT_FALSE(SceneWorld::Shown(g.pause.pausePopup->PauseText));
    EXPECT_TRUE(NumberShown());

    // Record the number on show each frame until the screen closes (the release frame
    // of the tap already counted one frame).
    std::vector<std::string> shown{Number()};
    int frames = 1;
    // The limit of 400 frames ends the loop with a failure below if the screen never closes.
    while (PauseShown() && frames < 400) {
        EXPECT_EQ(TimeScale(), 0.f);
        s.Frame();
        ++frames;
        // The screen is checked again because the frame just run may have closed it, and a label
        // changed by closing is not part of the count.
        if (PauseShown() && Number() != shown.back()) shown.push_back(Number());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    // 3 seconds at 1.2x are 2.5 s of real time: 150 frames of 1/60 s.
    EXPECT_NEAR(frames, 150, 1);
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_TRUE(g.gameManager->IsState(GameManager::State::PLAYING));
    EXPECT_TRUE(SceneWorld::Shown(g.hud.pauseButton));
    EXPECT_EQ(pauses.back(), false);
    EXPECT_EQ(mutes, (std::vector<bool>{true, false}));
    // -1 stands for no number on show, so the next countdown starts without a leftover.
    EXPECT_EQ(g.pause.pausePopup->shownNumber(), -1);
}

TEST_F(Paused, PressingResumeAgainDoesNotRestartTheCountdown) {
    s.Tap(*g.hud.pauseButton);
    s.Tap(*g.pause.resumeButton);
    // 40 frames are 2/3 s, or about 0.8 of the 3 counted seconds. A restart would drop the counter
    // to near zero, below the value stored next.
    s.Frames(40);
    const float counted = g.pause.pausePopup->timeCounter();
    s.Tap(*g.pause.resumeButton);
    EXPECT_GT(g.pause.pausePopup->timeCounter(), counted);
}

TEST_F(Paused, LosingFocusFreezesTheCountdownAndRegainingItStartsOverFromThree) {
    s.Tap(*g.hud.pauseButton);
    s.Tap(*g.pause.resumeButton);
    // At 1.2x each number lasts 50 frames, so frame 70 lies between 51 and 100, where "2" is
    // shown.
    s.Frames(70);  // well into "2"
    ASSERT_EQ(Number(), "2");
    s.world.SetApplicationFocus(false);
    // 200 frames exceed the 150 of a full countdown, so a counter that kept running would have
    // closed the screen.
    s.Frames(200);
    EXPECT_TRUE(PauseShown()) << "no countdown without focus";
    EXPECT_EQ(g.pause.pausePopup->timeCounter(), 0.f);
    s.world.SetApplicationFocus(true);
    s.Frame();
    EXPECT_EQ(Number(), "3");
    EXPECT_TRUE(PauseShown());
}

TEST_F(Paused, HomeRestoresTheClockAndLeavesForTheMenu) {
    s.Tap(*g.hud.pauseButton);
    s.Tap(*g.pause.homeButton);
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(TimeScale(), 1.f);
    // The saved time scale has to return to 1 as well; a saved 0 could be restored later and leave
    // a run frozen.
    EXPECT_EQ(g.pause.pausePopup->backupTimeScale(), 1.f);
    EXPECT_TRUE(SceneWorld::Shown(g.menu.menuMain));
    EXPECT_FALSE(SceneWorld::Shown(g.hud.inGameHUD));
    EXPECT_TRUE(g.gameManager->IsState(GameManager::State::END));
    EXPECT_EQ(mutes.back(), false);

    // The next run starts on a running clock and pauses again as usual.
    s.Tap(*g.menu.playButton);
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_FALSE(PauseShown());
    s.Tap(*g.hud.pauseButton);
    EXPECT_EQ(TimeScale(), 0.f);
}

// Focus is lost while the screen is open and regained after it closed, so a remembered "no focus"
// must not outlive the closing. If it did, the later countdown would stand still.
TEST_F(Paused, FocusRegainedWhileTheScreenWasClosedDoesNotFreezeTheNextCountdown) {
    s.Tap(*g.hud.pauseButton);
    s.world.SetApplicationFocus(false);
    s.Tap(*g.pause.homeButton);
    s.world.SetApplicationFocus(true);  // the closed screen does not hear this
    s.Tap(*g.menu.playButton);
    s.Tap(*g.hud.pauseButton);
    s.Tap(*g.pause.resumeButton);
    // 160 frames cover the 150 of the countdown with a small margin.
    s.Frames(160);
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(Paused, ANewRunStartedWhilePausedClosesTheScreenOnARunningClock) {
    s.Tap(*g.hud.pauseButton);
    // The run is started directly on the manager, without the screen's own buttons, so the screen
    // has to close in response to the new run.
    g.gameManager->StartGame();
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_TRUE(SceneWorld::Shown(g.hud.pauseButton));
}

// Focus loss during a run presses the pause button by itself, except while the revive
// offer is up.
struct FocusCase {
    const char* name;
    bool reviveShown;
    // Used together with `reviveShown`: the confirm button belongs to the offer opened there.
    bool reviveConfirmed;
    // Expected both for the screen being shown and for canShowPause() after focus is lost.
    bool pauses;
};

class FocusLoss : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusLoss, PausesOnlyWhenAllowed) {
    const FocusCase& c = GetParam();
    SceneWorld s;
    game::GameScene& g = *s.scene;
    s.StartRun();
    if (c.reviveShown) {
        g.inventoryManager->IncreaseGold(5000);
        ActionExt::Raise(UIEvents::REVIVE_OPTION_SHOW);
        ASSERT_TRUE(SceneWorld::Shown(g.revive.offer));
    }
    if (c.reviveConfirmed) g.revive.confirmButton->Click();
    // The game is still PLAYING while the offer is up, so the game state alone cannot decide
    // whether focus loss may pause.
    ASSERT_TRUE(g.gameManager->IsState(GameManager::State::PLAYING));
    s.world.SetApplicationFocus(false);
    EXPECT_EQ(SceneWorld::Shown(g.pause.pausePopup), c.pauses);
    EXPECT_EQ(g.hud.triggerPause->canShowPause(), c.pauses);
}

// The last case shows that the block is lifted again: once the revive is confirmed, focus loss
// pauses as in an ordinary run.
INSTANTIATE_TEST_SUITE_P(Runs, FocusLoss,
                         ::testing::Values(FocusCase{"DuringARun", false, false, true},
                                           FocusCase{"WhileTheReviveOfferIsUp", true, false, false},
                                           FocusCase{"AfterARevive", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// StartRun is left out on purpose, so focus is lost with no run under way and the clock must keep
// its scale of 1.
TEST(FocusLossOutsideARun, NeverOpensThePauseScreen) {
    SceneWorld s;
    s.world.SetApplicationFocus(false);
    EXPECT_FALSE(SceneWorld::Shown(s.scene->pause.pausePopup));
    EXPECT_EQ(s.world.time().timeScale(), 1.f);
}

}  // namespace
