/*
 * Checks which of the menu, HUD and results screens is up, at two levels. UIManager first runs
 * alone with bare objects: a table row sets their active flags, one global event is raised and the
 * flags are compared. The full scene is then driven by taps and direct GameManager calls. Some of
 * those tests also feed touches and ask EventSystem whether the interface lies under the finger.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UISceneFixture.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "host/ui/EventSystem.h"
#include "ui/InGameHUD.h"
#include "ui/MenuMain.h"
#include "ui/MenuResult.h"
#include "ui/UIManager.h"

namespace {

using uitest::SceneWorld;

// One snapshot of the three screens. The defaulted comparison lets EXPECT_EQ check them together,
// so a row fails if any one differs.
struct Panels {
    bool menu, hud, results;
    bool operator==(const Panels&) const = default;
};

// gtest finds this through the namespace of Panels and prints a failure as, for example, {menu 1,
// hud 0, results 0}.
std::ostream& operator<<(std::ostream& os, const Panels& p) {
    return os << "{menu " << p.menu << ", hud " << p.hud << ", results " << p.results << "}";
}

// UIManager alone, with three plain panels: the table of who is shown on which event.
struct Switcher : ::testing::Test {
    host::World world;
    host::GameObject* menu = nullptr;
    host::GameObject* hud = nullptr;
    host::GameObject* results = nullptr;

    // The panels are wired to UIManager inside the loading callback, so they are in place before a
    // test raises its first event. The raw pointers kept here are used only while world lives.
    void SetUp() override {
        world.LoadScene([&](host::World& w) {
            menu = &w.CreateGameObject("Menu");
            hud = &w.CreateGameObject("Hud");
            results = &w.CreateGameObject("Results");
            auto& ui = w.CreateGameObject("UI").AddComponent<UIManager>();
            ui.MenuMain = menu;
            ui.InGameHud = hud;
            ui.MenuResult = results;
        });
    }
    void Set(Panels p) {
        menu->SetActive(p.menu);
        hud->SetActive(p.hud);
        results->SetActive(p.results);
    }
    // Reads each object's own flag, the one Set writes, while SceneWorld::Shown also takes the
    // parents into account.
    Panels Now() const { return {menu->activeSelf(), hud->activeSelf(), results->activeSelf()}; }
};

struct SwitchCase {
    // Becomes part of the gtest test name, so it must be unique in the table and made of
    // characters allowed in an identifier.
    const char* name;
    // Points at one of the static GameEvents, so a row can choose which event is raised.
    host::Event<>* event;
    Panels before;
    Panels after;
};

class ScreenSwitch : public Switcher, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ScreenSwitch, SetsThePanelsOfTheTable) {
    const SwitchCase& c = GetParam();
    // Sets all three flags before the event, so a row states its full starting point and relies on
    // no default.
    Set(c.before);
    c.event->Raise();
    EXPECT_EQ(Now(), c.after);
}

// The two GAME_START rows together show that UIManager leaves the menu alone: it stays up in one
// and hidden in the other, while the HUD comes on in both. GAME_OVER turns {menu 1, hud 0, results
// 0} into {0, 1, 1}, so the HUD is switched on behind the results. The last three rows guard
// against a screen change on events that happen during play.
INSTANTIATE_TEST_SUITE_P(
    Events, ScreenSwitch,
    ::testing::Values(
        SwitchCase{"StartLeavesTheMenuUp", &GameEvents::GAME_START, {true, false, true}, {true, true, false}},
        SwitchCase{"StartLeavesAHiddenMenuHidden",
                   &GameEvents::GAME_START,
                   {false, false, false},
                   {false, true, false}},
        SwitchCase{"GameOverShowsResultsOverTheHud",
                   &GameEvents::GAME_OVER,
                   {true, false, false},
                   {false, true, true}},
        SwitchCase{"HomeShowsOnlyTheMenu", &GameEvents::BACK_HOME, {false, true, true}, {true, false, false}},
        SwitchCase{
            "StrokesChangeNothing", &GameEvents::ROAD_DRAWN, {false, true, false}, {false, true, false}},
        SwitchCase{"TheFreezeChangesNothing",
                   &GameEvents::FREEZE_TO_INPUT,
                   {false, true, false},
                   {false, true, false}},
        SwitchCase{"TheEndOfTheIntroChangesNothing",
                   &GameEvents::END_INTRO,
                   {false, true, false},
                   {false, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenu, LocksRoadDrawingEachTimeItIsShown) {
    host::World world;
    int locks = 0;
    host::EventOwner listener;
    // Subscribed before the scene loads, otherwise the lock raised while the menu first comes up
    // would be missed.
    GameEvents::LOCK_INPUT.Subscribe(&listener, [&] { ++locks; });
    host::GameObject* menu = nullptr;
    world.LoadScene([&](host::World& w) {
        menu = &w.CreateGameObject("Menu");
        menu->AddComponent<MenuMain>();
    });
    // Loading shows the menu once, which gives the first lock.
    EXPECT_EQ(locks, 1);
    menu->SetActive(false);
    menu->SetActive(true);
    // Hiding adds nothing and showing again adds one, so 1 becomes 2.
    EXPECT_EQ(locks, 2);
}

// The same switching in the built scene, driven by taps on its buttons.
TEST(SceneScreens, PlayGameOverHomeAndRestartMoveBetweenTheScreens) {
    SceneWorld::Seed seed;
    // Without stored consent the gate would take the tap meant for the play button.
    seed.consented = true;
    SceneWorld s(seed);
    game::GameScene& g = *s.scene;
    auto panels = [&] {
        return Panels{SceneWorld::Shown(g.menu.menuMain), SceneWorld::Shown(g.hud.inGameHUD),
                      SceneWorld::Shown(g.results.menuResult)};
    };
    EXPECT_EQ(panels(), (Panels{true, false, false})) << "the menu is up at launch, the HUD hides itself";

    // Tap runs two frames, press and release, so the click has been handled when the checks below
    // run.
    s.Tap(*g.menu.playButton);
    EXPECT_TRUE(g.gameManager->IsState(GameManager::State::PLAYING));
    // By the table above, UIManager leaves the menu up on GAME_START, so in the built scene its
    // hiding comes from elsewhere.
    EXPECT_EQ(panels(), (Panels{false, true, false})) << "the menu makes way for the run";

    g.gameManager->GameOver();
    // No frame runs in between: the results are up as soon as GameOver returns.
    EXPECT_EQ(panels(), (Panels{false, true, true}));

    s.Tap(*g.results.restartButton);
    EXPECT_TRUE(g.gameManager->IsState(GameManager::State::PLAYING));
    EXPECT_EQ(panels(), (Panels{false, true, false}));

    g.gameManager->GameOver();
    s.Tap(*g.results.homeButton);
    EXPECT_EQ(panels(), (Panels{true, false, false}));
    // Going home changes the screens but leaves the game state at END until another run starts.
    EXPECT_TRUE(g.gameManager->IsState(GameManager::State::END));
}

TEST(SceneScreens, ARunStartedByCodeIsNotBlockedByTheMenuOrTheConsentScreen) {
    SceneWorld s;  // no consent stored: the gate is up
    game::GameScene& g = *s.scene;
    ASSERT_TRUE(SceneWorld::Shown(g.consent.menuConsent));
    g.gameManager->StartGame();
    s.Frame();
    EXPECT_FALSE(SceneWorld::Shown(g.consent.menuConsent));
    EXPECT_FALSE(SceneWorld::Shown(g.menu.menuMain));
    EXPECT_TRUE(SceneWorld::Shown(g.hud.inGameHUD));
    // A finger in the play field is free to draw: nothing of the interface is under it.
    host::InputFrame in;
    // The same point is covered by the menu in the last test of this file, so a false result here
    // depends on the menu and the gate being gone.
    in.touches.push_back({0, {700.f, 200.f}, host::TouchPhase::Began});
    in.buttonHeld = true;
    in.pointer = {700.f, 200.f};
    s.Frame(in);
    // The argument is the touch id fed above, not an index of a screen or button.
    EXPECT_FALSE(s.world.Get<host::EventSystem>().IsPointerOverGameObject(0));
}

TEST(SceneScreens, TheConsentScreenCoversTheMenu) {
    SceneWorld s;
    // Tap aims at the middle of the button's rectangle whatever lies on top of it, so the press
    // reaches the topmost screen there.
    s.Tap(*s.scene->menu.playButton);
    EXPECT_FALSE(s.scene->gameManager->IsState(GameManager::State::PLAYING)) << "the tap lands on the gate";
}

TEST(SceneScreens, TheMenuBlocksTheFingerAndThePauseButtonCatchesIt) {
    SceneWorld::Seed seed;
    seed.consented = true;
    SceneWorld s(seed);
    game::GameScene& g = *s.scene;
    host::InputFrame in;
    in.touches.push_back({0, {700.f, 200.f}, host::TouchPhase::Began});
    s.Frame(in);
    EXPECT_TRUE(s.world.Get<host::EventSystem>().IsPointerOverGameObject(0)) << "the menu covers the field";

    // Starts the run and feeds one frame with no touches, so the first finger is gone before the
    // next one lands.
    s.StartRun();
    host::InputFrame onPause;
    // A new finger with id 1, placed by the button's own rectangle so the test survives a change
    // of layout. The query below has to use the same id.
    onPause.touches.push_back({1,
                               g.hud.pauseButton->GetComponent<host::RectTransform>()->screenRect().center(),
                               host::TouchPhase::Began});
    s.Frame(onPause);
    EXPECT_TRUE(s.world.Get<host::EventSystem>().IsPointerOverGameObject(1));
}

}  // namespace
