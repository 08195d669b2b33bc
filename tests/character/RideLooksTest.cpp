// What a player sees of a ride, as the window would draw it: the rider between its steps
// and the view with it, the bonus text, landing splashes by kind, speed streaks, the
// low-fuel flash and the top row giving way to a rider flying under it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "character/MainCharacter.h"
#include "character/PerfectScoreText.h"
#include "character/SpeedVFX.h"
#include "character/SplashVFX.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "frontends/headless/FingerScript.h"
#include "host/render/Camera.h"
#include "host/render/DrawInterpolation.h"
#include "host/ui/Graphic.h"
#include "host/ui/Image.h"
#include "host/render/ParticleSystem.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "host/render/TextMesh.h"
#include "scenery/GameCamera.h"
#include "ui/FadeUnderRider.h"
#include "ui/UISceneFixture.h"

namespace {

using uitest::SceneWorld;

// A run of the assembled scene played with a scripted finger (frames from the run's start).
struct RideOf : ::testing::Test {
    explicit RideOf(SceneWorld::Seed seed) : scene(seed) {}
    SceneWorld scene;
    headless::FingerScript finger;
    long frame = 0;

    MainCharacter& rider() { return *scene.scene->rider; }
    void Start(const char* input = nullptr) {
        if (input) {
            std::string error;
            ASSERT_TRUE(finger.LoadFile(std::string(SLOPELINE_TEST_DATA_DIR) + "/input/" + input, error))
                << error;
        }
        scene.scene->gameManager->StartGame();
    }
    void Frame() {
        auto before = frame > 0 ? finger.At(frame - 1) : headless::FingerScript::Step{};
        scene.Frame(headless::FingerScript::ToInput(before, finger.At(frame), 720.f));
        ++frame;
    }
    // Plays until `done` holds, at most `limit` frames; false when it never did.
    template <class F>
    bool Until(F done, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    host::GameObject* Child(const char* path) { return rider().gameObject().Find(path); }
    int Particles(const char* path) {
        return Child(path)->GetComponent<host::ParticleSystem>()->particleCount();
    }
};

// A player who has finished the first guided run: the rider waits for the first stroke.
struct Ride : RideOf {
    Ride() : RideOf(SceneWorld::Seed{}) {}
};
// A run as the simulator plays it on its in-memory save (past the guided runs).
struct SimulatorRide : RideOf {
    SimulatorRide() : RideOf(SceneWorld::Seed{}) {}
};

TEST_F(Ride, TheRiderIsDrawnMovingEveryFrameAndTheViewKeepsItInPlace) {
    Start();
    for (int i = 0; i < 5; ++i) Frame();
    host::Transform& cam = scene.scene->gameCamera->transform();
    float lastDrawn = 0.f;
    int stillStepped = 0;
    for (int i = 0; i < 60; ++i) {
        const float steppedX = rider().transform().position().x;
        Frame();
        if (rider().transform().position().x == steppedX) ++stillStepped;
        const host::Vector3 stepped = rider().transform().position(), camera = cam.position();
        const float leftEdge = scene.scene->gameCamera->GetCameraLeftBoundX();
        float drawnX, drawnViewX;
        {
            host::DrawInterpolation::Scope drawn(scene.world);
            drawnX = rider().transform().position().x;
            drawnViewX = cam.position().x;
        }
        // The game itself sees only the stepped poses.
        EXPECT_EQ(rider().transform().position(), stepped);
        EXPECT_EQ(cam.position(), camera);
        EXPECT_EQ(scene.scene->gameCamera->GetCameraLeftBoundX(), leftEdge);
        if (i > 0) {
            EXPECT_GT(drawnX, lastDrawn) << "frame " << i;
        }
        // While the view follows the rider it is drawn centred on the drawn rider.
        if (camera.x == stepped.x) {
            EXPECT_FLOAT_EQ(drawnViewX, drawnX);
        }
        lastDrawn = drawnX;
    }
    EXPECT_GT(stillStepped, 0) << "every frame held a step: nothing to smooth";
}

TEST_F(SimulatorRide, APerfectLandingShowsARisingFadingBonusTextAndTheGoldSplash) {
    Start("perfect-landing.jsonl");
    ASSERT_TRUE(Until([&] { return rider().perfectLandingCount() > 0; }));
    ASSERT_EQ(rider().PerfectScoreTextList.size(), 1u);
    PerfectScoreText& text = *rider().PerfectScoreTextList.front();
    ASSERT_TRUE(text.gameObject().activeSelf());
    EXPECT_EQ(text.textMesh->text(),
              "+" + std::to_string(scene.scene->content.gameSetting.BonusScoreOnPerfectLanding));
    EXPECT_GE(text.textMesh->lineHeight(), 0.8f);  // about a unit tall, as big as the rider
    EXPECT_GT(Particles("Splashes/PerfectSplash"), 20);
    EXPECT_EQ(Particles("Splashes/BadSplash"), 0);

    const float y0 = text.transform().localPosition().y;
    float alpha = text.textMesh->color().a, lastY = y0;
    bool faded = false;
    while (text.gameObject().activeSelf() && text.shownFor() < 2.f) {
        Frame();
        if (!text.gameObject().activeSelf()) break;
        EXPECT_GT(text.transform().localPosition().y, lastY);
        EXPECT_LE(text.textMesh->color().a, alpha);
        faded = faded || text.textMesh->color().a < 0.5f;
        lastY = text.transform().localPosition().y;
        alpha = text.textMesh->color().a;
    }
    EXPECT_FALSE(text.gameObject().activeSelf()) << "the text never went away";
    EXPECT_TRUE(faded);
    EXPECT_GT(lastY, y0 + 0.5f);
    // The next one reuses it, fully opaque again.
    rider().AddPerfectLandingScore();
    EXPECT_EQ(rider().PerfectScoreTextList.size(), 1u);
    EXPECT_TRUE(text.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(text.textMesh->color().a, 1.f);
}

TEST_F(SimulatorRide, ANormalLandingShowsTheWhitePuffOnly) {
    Start("two-strokes.jsonl");
    int landings = 0;
    GameEvents::MC_LAND_ON_ROAD.Subscribe(scene.scene->gameManager, [&](float) { ++landings; });
    ASSERT_TRUE(Until([&] { return landings > 0; }));
    Frame();
    EXPECT_GT(Particles("Splashes/NormalSplash"), 0);
    EXPECT_EQ(Particles("Splashes/PerfectSplash"), 0);
    EXPECT_EQ(Particles("Splashes/BadSplash"), 0);
}

TEST_F(Ride, EachLandingKindPlaysItsOwnSplashAndTakingOffEndsOnlyThePerfectOne) {
    const char* names[] = {"Splashes/BadSplash", "Splashes/NormalSplash", "Splashes/PerfectSplash"};
    for (int kind = 0; kind < 3; ++kind) {
        ActionExt::Raise(SplashVFX::LANDING_SPLASH, static_cast<SplashVFX::SplashType>(kind),
                         host::Vector3{});
        Frame();
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(Particles(names[other]) > 0, other <= kind) << names[other] << " after kind " << kind;
    }
    ActionExt::Raise(GameEvents::MC_STATUS_CHANGED, MainCharacter::MC_STATUS::ON_AIR_UP);
    EXPECT_FALSE(Child(names[2])->GetComponent<host::ParticleSystem>()->isPlaying());
    EXPECT_TRUE(Child(names[1])->GetComponent<host::ParticleSystem>()->isPlaying());
}

TEST_F(Ride, SpeedStreaksThickenWithSpeed) {
    SpeedVFX& streaks = *Child("SpeedStreaks")->GetComponent<SpeedVFX>();
    const GameSetting& s = scene.scene->content.gameSetting;
    float lastRate = -1.f;
    const float range = s.MC_MaxSpeed - s.MC_MinSpeed;
    for (float share : {0.05f, 0.35f, 0.75f, 1.f}) {
        const float speed = s.MC_MinSpeed + share * range;
        scene.scene->inGameData.UpdateSpeed(speed);
        Frame();
        Frame();  // the new level starts a frame after it is seen
        EXPECT_EQ(streaks.speedLevel(), static_cast<int>(std::floor((speed - s.MC_MinSpeed) / range / 0.1f)));
        const float rate = Child("SpeedStreaks")->GetComponent<host::ParticleSystem>()->rateOverTime();
        EXPECT_GT(rate, lastRate);
        lastRate = rate;
    }
}

TEST_F(Ride, TheFuelBarFlashesWhileFuelIsLowAndNotOtherwise) {
    Start();
    Frame();
    host::Image& back = *scene.scene->hud.fuelBar->LowFuelFlashImage;
    const host::Color normal = back.color();
    InGameData& run = scene.scene->inGameData;
    run.SetCurrentFuel(run.CurrentMaxFuel() * (scene.scene->content.uiSetting.LowFuelFlashRatio + 0.05f));
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(scene.scene->hud.fuelBar->isLowFuelFlash());
    EXPECT_EQ(back.color(), normal);

    run.SetCurrentFuel(run.CurrentMaxFuel() * (scene.scene->content.uiSetting.LowFuelFlashRatio - 0.05f));
    bool flashed = false;
    for (int i = 0; i < 40; ++i) {
        Frame();
        flashed = flashed || !(back.color() == normal);
    }
    EXPECT_TRUE(scene.scene->hud.fuelBar->isLowFuelFlash());
    EXPECT_TRUE(flashed);

    run.SetCurrentFuel(run.CurrentMaxFuel());
    Frame();
    EXPECT_FALSE(scene.scene->hud.fuelBar->isLowFuelFlash());
    EXPECT_EQ(back.color(), normal);
}

TEST_F(Ride, TheScorePillGivesWayToARiderFlyingUnderIt) {
    Start();
    ASSERT_TRUE(Until([&] { return rider().IsState(MainCharacter::State::WAIT_FOR_INPUT); }));
    host::GameObject& pill = *scene.world.FindObject("UI/InGameHUD/Score");
    FadeUnderRider& fade = *pill.GetComponent<FadeUnderRider>();
    const host::Camera& cam = *scene.scene->gameCamera->GetCamera();
    host::Rect r = pill.GetComponent<host::RectTransform>()->screenRect();
    // The frozen rider, put where a high flight takes it: behind the pill.
    host::Vector3 top = cam.ScreenToWorldPoint({r.center().x, r.center().y, 0.f});
    const host::Vector3 waiting = rider().transform().position();
    rider().transform().SetPosition({top.x, top.y - fade.riderCentreHeight, 0.f});
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(fade.riderUnder());
    EXPECT_NEAR(pill.GetComponentInChildren<host::Text>()->fade(), fade.fadedAlpha, 1e-4f);
    EXPECT_NEAR(pill.GetComponent<host::Graphic>()->drawColor().a, fade.fadedAlpha, 1e-4f);
    // Back in the field the pill is solid again.
    rider().transform().SetPosition(waiting);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(fade.riderUnder());
    EXPECT_FLOAT_EQ(pill.GetComponent<host::Graphic>()->drawColor().a, 1.f);
}

// The four elements of the top row share the rider's screen points within a frame: after
// the view moves, or the rider, each must judge from where the rider is now on screen.
TEST_F(Ride, EachOfTheTopRowJudgesTheRiderWhereTheViewShowsItNow) {
    Start();
    ASSERT_TRUE(Until([&] { return rider().IsState(MainCharacter::State::WAIT_FOR_INPUT); }));
    const char* const row[] = {"UI/InGameHUD/FuelBar", "UI/InGameHUD/Gold", "UI/InGameHUD/PauseButton",
                                "UI/InGameHUD/Score"};
    std::vector<FadeUnderRider*> fades;
    for (const char* path : row) {
        host::GameObject* element = scene.world.FindObject(path);
        ASSERT_NE(element, nullptr) << path;
        fades.push_back(element->GetComponent<FadeUnderRider>());
        ASSERT_NE(fades.back(), nullptr) << path;
    }
    const host::Camera& cam = *scene.scene->gameCamera->GetCamera();
    host::Transform& view = scene.scene->gameCamera->transform();
    const FadeUnderRider& score = *fades.back();
    const host::Rect pill = score.gameObject().GetComponent<host::RectTransform>()->screenRect();
    const host::Vector3 behind = cam.ScreenToWorldPoint({pill.center().x, pill.center().y, 0.f});
    rider().transform().SetPosition({behind.x, behind.y - score.riderCentreHeight, 0.f});
    for (int i = 0; i < 30; ++i) Frame();
    auto under = [&] {
        std::vector<bool> out;
        for (const FadeUnderRider* f : fades) out.push_back(f->riderUnder());
        return out;
    };
    EXPECT_EQ(under(), (std::vector<bool>{false, false, false, true})) << "behind the score only";
    // The view rises: the rider, left where it was, drops down the screen, out of the row.
    view.Translate({0.f, 3.f, 0.f});
    Frame();
    EXPECT_EQ(under(), (std::vector<bool>(4, false))) << "after the view rose";
    view.Translate({0.f, -3.f, 0.f});
    Frame();
    EXPECT_EQ(under(), (std::vector<bool>{false, false, false, true})) << "with the view back";
    // The rider moves behind the pause button: the score gives way back, the pause button fades.
    const host::Rect pause = fades[2]->gameObject().GetComponent<host::RectTransform>()->screenRect();
    const host::Vector3 there = cam.ScreenToWorldPoint({pause.center().x, pause.center().y, 0.f});
    rider().transform().SetPosition({there.x, there.y - score.riderCentreHeight, 0.f});
    Frame();
    EXPECT_EQ(under(), (std::vector<bool>{false, false, true, false})) << "behind the pause button";
}

}  // namespace
