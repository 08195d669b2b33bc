/*
 * Checks what the player sees during a run: score, super gauge, pause button, warning banner,
 * height indicator and gold counter. The objects a component needs are built inside LoadScene and
 * linked by hand, then driven by frames, events or direct calls. Score and rider height are put
 * into InGameData and checked after a frame has run, whereas the pause button and the gold counter
 * answer their events at once. The banner tests depend on time, so they advance in frames of a
 * fixed length and look shortly before and after the moments of change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "core/UIEvents.h"
#include "host/render/Animator.h"
#include "host/render/AnimatorLibrary.h"
#include "host/ui/Button.h"
#include "host/render/Camera.h"
#include "host/object/GameObject.h"
#include "host/data/Resources.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/object/World.h"
#include "progress/InventoryManager.h"
#include "scenery/GameCamera.h"
#include "ui/InGameHUD.h"
#include "ui/MCHeightIndicator.h"
#include "ui/SoftcurrencyText.h"

namespace {

// The HUD on its own: score, super gauge, warning banner and pause button.
struct Hud : ::testing::Test {
    static constexpr float kStep = 0.25f;  // exact in binary: timer edges land on frames
    host::World world;
    GameSetting setting;
    InGameData inGame;
    InGameHUD* hud = nullptr;
    host::Text* score = nullptr;
    host::Text* warning = nullptr;
    host::Text* countDown = nullptr;
    host::Slider* gauge = nullptr;
    host::Button* pause = nullptr;
    float now = 0.f;

    void SetUp() override {
        inGame.gameSetting = &setting;
        auto& lib = world.Get<host::AnimatorLibrary>();
        lib.LoadContentFolder("Animators");
        world.LoadScene([&](host::World& w) {
            host::GameObject& root = w.CreateGameObject("HUD");
            score = &w.CreateGameObject("Score", &root).AddComponent<host::Text>();
            warning = &w.CreateGameObject("Warning", &root).AddComponent<host::Text>();
            // A reference to the component itself, so the address stored in warningAnimator stays
            // good after this lambda returns.
            auto& anim = warning->gameObject().AddComponent<host::Animator>();
            anim.SetController(lib.Find("WarningBanner"));
            countDown = &w.CreateGameObject("CountDown", &root).AddComponent<host::Text>();
            gauge = &w.CreateGameObject("Super", &root).AddComponent<host::Slider>();
            pause = &w.CreateGameObject("Pause", &root).AddComponent<host::Button>();
            hud = &root.AddComponent<InGameHUD>();
            hud->inGameData = &inGame;
            hud->scoreText = score;
            hud->warningText = warning;
            hud->countDownText = countDown;
            hud->warningAnimator = &anim;
            hud->barSuper = gauge;
            hud->PauseButton = pause;
        });
        // InGameHUD hides its object on waking, so without this line the tests would work on an
        // inactive HUD.
        hud->gameObject().SetActive(true);  // as the screen switcher does at a run's start
    }
    void RunTo(float t) {
        // Runs a step as long as it ends no later than t; the small margin absorbs rounding in
        // now. From 1.75 to 2.25 that makes two frames, and a time already reached, such as 0 at
        // the start, runs none.
        while (now + kStep <= t + 1e-4f) {
            world.RunFrame(kStep);
            now += kStep;
        }
    }
    bool Shown(host::Component* c) const { return c->gameObject().activeSelf(); }
};

TEST(HudWake, HidesItselfAndPublishesItself) {
    host::World w;
    InGameHUD* h = nullptr;
    w.LoadScene([&](host::World& ww) { h = &ww.CreateGameObject("HUD").AddComponent<InGameHUD>(); });
    // Both effects come from waking inside LoadScene, so they show without a frame being run.
    EXPECT_FALSE(h->gameObject().activeSelf());
    EXPECT_EQ(InGameHUD::Instance, h);
}

TEST_F(Hud, ShowsTheScoreInWholeMetres) {
    inGame.IncreaseDistance(101.f);  // half a metre of score per unit of distance
    // 101 * 0.5 = 50.5, and the half metre is dropped from the text.
    RunTo(kStep);
    EXPECT_EQ(score->text(), "50m");
}

struct SuperCase {
    float energy;
    bool active;
};

class HudSuper : public Hud, public ::testing::WithParamInterface<SuperCase> {};

TEST_P(HudSuper, AFullGaugeSwitchesSuperModeOnOnce) {
    inGame.UpdateSuperModeValue(GetParam().energy);
    RunTo(1.f);  // several frames: a full gauge must not toggle it back off
    EXPECT_EQ(inGame.SuperModeIsActive(), GetParam().active) << GetParam().energy;
    // The gauge's maximum is also the threshold: 11.9 stays below it, while 12 itself and 30
    // switch the mode on.
    EXPECT_EQ(gauge->maxValue(), 12.f);
}

INSTANTIATE_TEST_SUITE_P(Energy, HudSuper,
                         ::testing::Values(SuperCase{0.f, false}, SuperCase{11.9f, false},
                                           SuperCase{12.f, true}, SuperCase{30.f, true}));

TEST_F(Hud, ThePauseButtonFollowsShowPauseButton) {
    ActionExt::Raise(UIEvents::SHOW_PAUSE_BUTTON, false);
    EXPECT_FALSE(Shown(pause));
    ActionExt::Raise(UIEvents::SHOW_PAUSE_BUTTON, true);
    EXPECT_TRUE(Shown(pause));
}

struct BannerAt {
    float t;
    bool warning;
    bool countDown;
    const char* number;  // when the countdown shows
};

TEST_F(Hud, ACountdownWarningSplitsItsLastSecondsAmongTheNumbers) {
    hud->ShowTextWarning("GRAVITY FLIPS IN", 5.f, 3, 3.f, ColorWarning::RED);
    EXPECT_EQ(warning->text(), "GRAVITY FLIPS IN");
    // Compares addresses: the text has to point at the HUD's own preset, not at an equal copy.
    EXPECT_EQ(warning->colorGradientPreset(), &hud->warningTextRed);
    EXPECT_TRUE(hud->warningAnimator->IsTriggerSet("Begin"));
    // A 5 s banner with 3 numbers over its last 3 s: the countdown begins at 5 - 3 = 2 and each
    // number lasts 3 / 3 = 1 s. So 3 shows from 2 s, 2 from 3 s and 1 from 4 s, and everything is
    // gone at 5 s. Apart from 0, the sampled times lie one 0.25 s step before or after such an
    // edge.
    const BannerAt timeline[] = {{0.f, true, false, ""},   {1.75f, true, false, ""},
                                 {2.25f, true, true, "3"}, {3.25f, true, true, "2"},
                                 {4.25f, true, true, "1"}, {5.25f, false, false, ""}};
    for (const BannerAt& at : timeline) {
        // Times count from the start of the test and cannot go back, so the rows have to stand in
        // rising order.
        RunTo(at.t);
        EXPECT_EQ(Shown(warning), at.warning) << "t=" << at.t;
        EXPECT_EQ(Shown(countDown), at.countDown) << "t=" << at.t;
        if (at.countDown) {
            EXPECT_EQ(countDown->text(), at.number) << "t=" << at.t;
        }
    }
}

TEST_F(Hud, APlainWarningLastsItsDurationInBlue) {
    // With zero numbers there is no countdown part, and the text alone stays up for the 2 s.
    hud->ShowTextWarning("YOU ESCAPED THE WALL!", 2.f, 0, 0.f, ColorWarning::BLUE);
    EXPECT_EQ(warning->colorGradientPreset(), &hud->warningTextBlue);
    RunTo(1.75f);
    EXPECT_TRUE(Shown(warning));
    EXPECT_FALSE(Shown(countDown));
    RunTo(2.25f);
    EXPECT_FALSE(Shown(warning));
}

TEST_F(Hud, ABannerClearedBeforeItsCountdownShowsNoNumbers) {
    hud->ShowTextWarning("GRAVITY FLIPS IN", 5.f, 3, 3.f, ColorWarning::RED);
    // At 1 s the countdown, due at 5 - 3 = 2 s, has not begun, so its start is still pending when
    // the banner is cleared.
    RunTo(1.f);
    GameEvents::GAME_START.Raise();  // a new run clears the banner
    EXPECT_FALSE(Shown(warning));
    // The first three are times at which 3, 2 and 1 would have shown, the last lies after the
    // banner's end. A pending start that survived the clearing would bring the number back here.
    for (float t : {2.25f, 3.25f, 4.25f, 5.25f}) {
        RunTo(t);
        EXPECT_FALSE(Shown(countDown)) << "t=" << t;
        EXPECT_FALSE(Shown(warning)) << "t=" << t;
    }
}

TEST_F(Hud, TheFirstWarningsTimerCanHideASecondBannerEarly) {
    hud->ShowTextWarning("THE WALL IS COMING!", 2.f, 0, 0.f, ColorWarning::RED);
    RunTo(1.f);
    hud->ShowTextWarning("YOU ESCAPED THE WALL!", 2.f, 0, 0.f, ColorWarning::BLUE);
    RunTo(2.25f);
    EXPECT_FALSE(Shown(warning)) << "hidden by the first banner's timer, a second early";
}

TEST_F(Hud, EnablingTheHudClearsTheBanner) {
    hud->ShowTextWarning("THE WALL IS COMING!", 2.f, 0, 0.f, ColorWarning::RED);
    // The HUD is already active from SetUp, so it is switched off first to make the next call a
    // real enabling, which is what clears the banner.
    hud->gameObject().SetActive(false);
    hud->gameObject().SetActive(true);
    EXPECT_FALSE(Shown(warning));
    EXPECT_FALSE(Shown(countDown));
}

// The height indicator under a still camera.
struct Height : ::testing::Test {
    host::World world;
    GameSetting setting;
    InGameData inGame;
    MCHeightIndicator* indicator = nullptr;
    host::GameObject* display = nullptr;
    host::Text* text = nullptr;

    void SetUp() override {
        inGame.gameSetting = &setting;
        world.LoadScene([&](host::World& w) {
            host::GameObject& cam = w.CreateGameObject("Main Camera");
            // With the camera at 1.5 and not at 0, a top edge computed from the half height alone
            // would come out wrong and be noticed.
            cam.transform().SetPosition({0.f, 1.5f, -10.f});
            auto& camera = cam.AddComponent<host::Camera>();
            auto& gc = cam.AddComponent<GameCamera>();
            gc.gameSetting = &setting;
            gc.m_camera = &camera;
            host::GameObject& root = w.CreateGameObject("Height");
            display = &w.CreateGameObject("Display", &root);
            text = &w.CreateGameObject("Text", display).AddComponent<host::Text>();
            display->SetActive(false);
            indicator = &root.AddComponent<MCHeightIndicator>();
            indicator->m_inGameData = &inGame;
            indicator->Display = display;
            indicator->HeightIndicatorText = text;
        });
        world.RunFrame(1.f / 60.f);
    }
    void RiderAt(float y) {
        // The indicator picks up the new position when a frame runs, so setting it alone would
        // change nothing on screen.
        inGame.SetPlayerPosition({0.f, y, 0.f});
        world.RunFrame(1.f / 60.f);
    }
};

TEST_F(Height, TheTopEdgeIsTheCamerasHeightPlusItsHalfHeight) {
    const host::Camera* cam = GameCamera::Instance->GetCamera();
    EXPECT_FLOAT_EQ(indicator->PositionYToShow(), cam->orthographicSize() + 1.5f);
}

TEST_F(Height, ShowsHowFarAboveTheTopTheRiderFlies) {
    // Rider heights are given relative to the computed top, so the checks hold for whatever view
    // size the camera has.
    const float top = indicator->PositionYToShow();
    RiderAt(top - 1.f);
    EXPECT_FALSE(display->activeSelf());
    RiderAt(top + 2.6f);
    EXPECT_TRUE(display->activeSelf());
    // 2.6 above the top reads 3, and 12.2 below reads 12: the distance is rounded to the nearest
    // whole number, neither cut off nor rounded up.
    EXPECT_EQ(text->text(), "3");
    RiderAt(top + 12.2f);
    EXPECT_EQ(text->text(), "12");
    RiderAt(top - 0.5f);
    EXPECT_FALSE(display->activeSelf());
}

TEST_F(Height, ARiderExactlyAtTheTopChangesNothing) {
    const float top = indicator->PositionYToShow();
    RiderAt(top);
    EXPECT_FALSE(display->activeSelf()) << "hidden stays hidden";
    RiderAt(top + 1.f);
    // Showing takes a height above the top and hiding one below it, so equality leaves the display
    // as it was. The number is still refreshed while it is shown: it goes from 1 to 0 here.
    RiderAt(top);
    EXPECT_TRUE(display->activeSelf()) << "shown stays shown";
    EXPECT_EQ(text->text(), "0");
}

// The gold counter reads the inventory.
TEST(GoldCounter, ShowsTheTotalAndBouncesOnEachCoin) {
    host::World world;
    auto& lib = world.Get<host::AnimatorLibrary>();
    lib.LoadContentFolder("Animators");
    InventoryManager* inv = nullptr;
    SoftcurrencyText* counter = nullptr;
    host::Animator* anim = nullptr;
    world.LoadScene([&](host::World& w) {
        inv = &w.CreateGameObject("Inventory").AddComponent<InventoryManager>();
        host::GameObject& gold = w.CreateGameObject("Gold");
        gold.AddComponent<host::Text>();
        anim = &gold.AddComponent<host::Animator>();
        anim->SetController(lib.Find("SoftCurrency"));
        // The test links only the animator; coinText is filled by the counter itself, from the
        // Text on the same object.
        counter = &gold.AddComponent<SoftcurrencyText>();
        counter->scAnimator = anim;
    });
    inv->IncreaseGold(7);
    EXPECT_EQ(counter->coinText->text(), "7");
    // The coin arrives as an event: the total goes from 7 to 8, and the Collect trigger is set
    // along with the new text, before any frame runs.
    ActionExt::Raise(GameEvents::COIN_DROP, 1);
    EXPECT_EQ(counter->coinText->text(), "8");
    EXPECT_TRUE(anim->IsTriggerSet("Collect"));
    // 8 - 5 = 3 shows that the dropped coin really was added to the inventory and not just to the
    // text.
    inv->SpendGold(5);
    EXPECT_EQ(counter->coinText->text(), "3");
}

}  // namespace
