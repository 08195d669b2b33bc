/*
 * Checks the fuel gauge: its two fill images, when it is shown, and the highlight that freezes it.
 * The fixture wires a FuelBar by hand to an InGameData with a tank of 10, so 6 units read as a
 * fill of 0.6. IncreaseCurrentFuel tells the bar about a change through an event, while
 * SetCurrentFuel changes the level silently, which lets a test put bar and tank out of step on
 * purpose. During a highlight the fill stays where it was until a drawn road or a direct request
 * ends it. The last test follows the same path in the whole scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "UISceneFixture.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "core/UIEvents.h"
#include "host/render/Animator.h"
#include "host/render/AnimatorLibrary.h"
#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/data/Resources.h"
#include "host/object/World.h"
#include "ui/FuelBar.h"

namespace {

// The fuel bar on its own, over a run state with a 10-unit tank.
struct Fuel : ::testing::Test {
    host::World world;
    GameSetting setting;
    InGameData inGame;
    FuelBar* bar = nullptr;
    host::GameObject* display = nullptr;
    host::Animator* animator = nullptr;
    host::Image* fuel = nullptr;
    host::Image* refuel = nullptr;

    void SetUp() override {
        // MaxFuel and the link to the settings have to be in place before ResetNewGame, which
        // fills the tank from them.
        setting.MaxFuel = 10.f;
        inGame.gameSetting = &setting;
        inGame.ResetNewGame();
        auto& lib = world.Get<host::AnimatorLibrary>();
        // The folder has to be loaded first, or Find below would have no FuelBar controller to
        // return.
        lib.LoadContentFolder("Animators");
        world.LoadScene([&](host::World& w) {
            host::GameObject& root = w.CreateGameObject("FuelBar");
            display = &w.CreateGameObject("Display", &root);
            animator = &display->AddComponent<host::Animator>();
            animator->SetController(lib.Find("FuelBar"));
            fuel = &w.CreateGameObject("Fuel", display).AddComponent<host::Image>();
            refuel = &w.CreateGameObject("Refuel", display).AddComponent<host::Image>();
            bar = &root.AddComponent<FuelBar>();
            bar->inGameData = &inGame;
            bar->FuelBarDisplay = display;
            bar->FuelBarAnimator = animator;
            bar->CurrentFuelImage = fuel;
            bar->CurrentFuelImage_Filling = refuel;
        });
        // Tests on this fixture therefore begin inside a run, with the bar shown and full.
        ActionExt::Raise(GameEvents::GAME_START);
    }
    void Frame() { world.RunFrame(1.f / 60.f); }
};

TEST_F(Fuel, ARunStartsWithAFullBarAndTheAnimatorOff) {
    EXPECT_TRUE(display->activeSelf());
    EXPECT_FLOAT_EQ(fuel->fillAmount(), 1.f);
    EXPECT_FLOAT_EQ(refuel->fillAmount(), 1.f);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(Fuel, FollowsEveryFuelChangeAndShowsTheRefuelFillOnlyWhileFuelRises) {
    // 10 - 4 = 6 gives 0.6, and 6 + 1.5 = 7.5 then gives 0.75. No frame is run in between: the
    // handler of the fuel event sets the fill at once.
    inGame.IncreaseCurrentFuel(-4.f);
    EXPECT_FLOAT_EQ(fuel->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(refuel->fillAmount(), 0.6f);
    EXPECT_FALSE(refuel->gameObject().activeSelf());
    EXPECT_TRUE(animator->enabled());
    inGame.IncreaseCurrentFuel(1.5f);
    EXPECT_FLOAT_EQ(fuel->fillAmount(), 0.75f);
    EXPECT_TRUE(refuel->gameObject().activeSelf());
    // A change of 0 still reaches the bar, and as it is not a rise, it turns the refuel image off.
    inGame.IncreaseCurrentFuel(0.f);  // a full tank that could not take more
    EXPECT_FALSE(refuel->gameObject().activeSelf());
}

struct ShowCase {
    const char* name;
    host::Event<>* event;
    bool shown;
};

// Fuel is already a Test, so the parameter comes in through WithParamInterface; TestWithParam
// would bring a second Test base.
class FuelShow : public Fuel, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(FuelShow, FollowsTheRunAndTheReviveOffer) {
    // Starts from the opposite state, so the event itself has to switch the display.
    display->SetActive(!GetParam().shown);
    inGame.SetCurrentFuel(3.f);  // no event: the bar catches up when shown or hidden
    GetParam().event->Raise();
    EXPECT_EQ(display->activeSelf(), GetParam().shown);
    // 3 / 10 = 0.3. The events that hide the bar refresh the fill just as those that show it do.
    EXPECT_FLOAT_EQ(fuel->fillAmount(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Events, FuelShow,
                         ::testing::Values(ShowCase{"GameStart", &GameEvents::GAME_START, true},
                                           ShowCase{"GameOver", &GameEvents::GAME_OVER, false},
                                           ShowCase{"BackHome", &GameEvents::BACK_HOME, false},
                                           ShowCase{"ReviveOffer", &UIEvents::REVIVE_OPTION_SHOW, false},
                                           ShowCase{"ReviveConfirmed", &UIEvents::REVIVE_CONFIRM, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fuel, FuelBarShowAsksForEitherState) {
    ActionExt::Raise(UIEvents::FUEL_BAR_SHOW, false);
    EXPECT_FALSE(display->activeSelf());
    ActionExt::Raise(UIEvents::FUEL_BAR_SHOW, true);
    EXPECT_TRUE(display->activeSelf());
}

TEST_F(Fuel, AHighlightHoldsTheBarUntilAStrokeEndsIt) {
    ActionExt::Raise(UIEvents::FUEL_BAR_HIGHLIGHT);
    EXPECT_TRUE(bar->isHighlight());
    EXPECT_TRUE(animator->IsInState("ShowHighlight"));
    EXPECT_TRUE(animator->enabled());
    // Half the tank is gone, yet the fill stays at 1 while the highlight lasts. Ending the
    // highlight reads the tank again, which gives 5 / 10 = 0.5.
    inGame.IncreaseCurrentFuel(-5.f);
    EXPECT_FLOAT_EQ(fuel->fillAmount(), 1.f) << "the bar shows what the stroke will cost only after it";

    ActionExt::Raise(GameEvents::ROAD_DRAWN);
    EXPECT_FALSE(bar->isHighlight());
    EXPECT_TRUE(animator->IsInState("Fuel_Bar_Fill"));
    EXPECT_FLOAT_EQ(fuel->fillAmount(), 0.5f);
}

struct EndCase {
    const char* name;
    host::Event<>* event;
};

class FuelHighlightEnd : public Fuel, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FuelHighlightEnd, EndsTheHighlight) {
    ActionExt::Raise(UIEvents::FUEL_BAR_HIGHLIGHT);
    GetParam().event->Raise();
    EXPECT_FALSE(bar->isHighlight());
}

INSTANTIATE_TEST_SUITE_P(Events, FuelHighlightEnd,
                         ::testing::Values(EndCase{"RoadDrawn", &GameEvents::ROAD_DRAWN},
                                           EndCase{"TutorialRoadDrawn", &GameEvents::TUTORIAL_ROAD_DRAWED},
                                           EndCase{"AskedDirectly", &UIEvents::FUEL_BAR_DISABLE_HIGHLIGHT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fuel, AHiddenBarIsNeverHighlighted) {
    display->SetActive(false);
    ActionExt::Raise(UIEvents::FUEL_BAR_HIGHLIGHT);
    EXPECT_FALSE(bar->isHighlight());
    // The count covers highlights that took place, so a refused request leaves it at 0.
    EXPECT_EQ(bar->highlightCount(), 0);
}

TEST_F(Fuel, ABarAboveTheFuelHighlightsItselfOnlyTheFirstTime) {
    // The bar still shows 1 while the tank is at 0.8. The next frame finds the bar above the fuel
    // and starts a highlight without being asked.
    inGame.SetCurrentFuel(8.f);  // the level dropped without an event
    Frame();
    EXPECT_TRUE(bar->isHighlight());
    EXPECT_EQ(bar->highlightCount(), 1);
    ActionExt::Raise(GameEvents::ROAD_DRAWN);
    // This puts the bar above the tank a second time, 0.8 against 0.4. Ten frames give it ample
    // chance to highlight again, and the count has to stay at 1.
    inGame.SetCurrentFuel(4.f);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(bar->isHighlight());
    EXPECT_EQ(bar->highlightCount(), 1);
}

// In the scene the gauge follows the tank of the run.
TEST(SceneFuelBar, FollowsFuelChangeDuringARun) {
    uitest::SceneWorld s;
    game::GameScene& g = *s.scene;
    s.StartRun();
    ASSERT_TRUE(uitest::SceneWorld::Shown(g.hud.fuelBar->FuelBarDisplay));
    // Taken as a quarter of the tank, so the expected 0.75 holds for whatever tank size the
    // scene's settings give.
    g.inGameData.IncreaseCurrentFuel(-g.inGameData.CurrentMaxFuel() / 4.f);
    EXPECT_FLOAT_EQ(g.hud.fuelBar->CurrentFuelImage->fillAmount(), g.inGameData.CurrentFuelRatio());
    EXPECT_NEAR(g.hud.fuelBar->CurrentFuelImage->fillAmount(), 0.75f, 1e-5f);
    g.gameManager->GameOver();
    EXPECT_FALSE(uitest::SceneWorld::Shown(g.hud.fuelBar->FuelBarDisplay));
}

}  // namespace
