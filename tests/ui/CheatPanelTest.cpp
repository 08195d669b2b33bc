/*
 * Checks the cheat panel in an assembled game scene: when it can be seen, what its actions change
 * and what a wiped profile leaves for the next launch. The actions are called directly on
 * CheatMenu, and their effects are read from the components they reach.
 */
#include <gtest/gtest.h>

#include "UISceneFixture.h"
#include "host/StoreTestSupport.h"
#include "host/data/PlayerPrefs.h"
#include "host/platform/Screen.h"
#include "host/ui/Text.h"
#include "progress/InventoryManager.h"
#include "road/RoadMeshGenerator.h"
#include "tutorial/TutorialManager.h"
#include "ui/CheatMenu.h"
#include "ui/MenuShop.h"

namespace {

using uitest::SceneWorld;

TEST(CheatPanel, IsHiddenUnlessTheSceneAsksForIt) {
    SceneWorld s;
    CheatMenu& cheats = *s.scene->menu.cheats;
    EXPECT_FALSE(cheats.gameObject().activeInHierarchy());
    EXPECT_FALSE(s.scene->menu.cheats->gameObject().parent()->activeSelf()) << "its button is hidden too";

    host::World w;
    auto& scene = w.Get<game::GameScene>();
    game::SceneOptions options;
    // Has to be set before Build, which takes the options and assembles the scene from them.
    options.cheats = true;
    scene.Build(options);
    w.RunFrame(SceneWorld::kFrame);
    EXPECT_TRUE(scene.menu.cheats->gameObject().parent()->activeInHierarchy());
    EXPECT_FALSE(scene.menu.cheats->gameObject().activeSelf()) << "closed until its button is pressed";
    scene.menu.cheats->SwitchState();
    EXPECT_TRUE(scene.menu.cheats->gameObject().activeInHierarchy());
    w.RunFrame(SceneWorld::kFrame);
    scene.gameManager->StartGame();
    EXPECT_FALSE(scene.menu.cheats->gameObject().activeSelf()) << "a run closes the panel";
}

TEST(CheatPanel, ActionsReachGoldFuelAndScreen) {
    SceneWorld s;
    s.Frame();
    CheatMenu& cheats = *s.scene->menu.cheats;
    cheats.IncreaseGold();
    EXPECT_EQ(s.scene->inventoryManager->TotalGold(), CheatMenu::kGoldStep);
    // No frame runs between the cheat and this check, so the shop label must follow the gold
    // within the call itself.
    EXPECT_EQ(s.scene->menu.shop->TextGoldBag->text(), std::to_string(CheatMenu::kGoldStep)) << "at once";
    cheats.ClearInventory();
    EXPECT_EQ(s.scene->inventoryManager->TotalGold(), 0);
    // The mode is read first, so the test asks for a flip and does not depend on the starting
    // value.
    const bool unlimited = s.scene->roadDrawer->unlimitedMode;
    cheats.UnlimitedEnergy();
    EXPECT_NE(s.scene->roadDrawer->unlimitedMode, unlimited);
    cheats.SetIPhoneXRes();
    const auto& asked = s.world.Get<host::Screen>().resolutionRequest();
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->width, CheatMenu::kPhoneWidth);
    EXPECT_EQ(asked->height, CheatMenu::kPhoneHeight);
    EXPECT_FALSE(asked->fullScreen);
}

TEST(CheatPanel, AfterResetProfileTheNextLaunchIsAFirstLaunch) {
    storetest::TempDir dir;
    SceneWorld::Seed seed;
    seed.consented = true;
    // Both launches share this file, so whatever the first one leaves behind reaches the second.
    // The inner scope ends the first world before the second opens the file.
    seed.prefsFile = dir.File("prefs.sqlite3");
    {
        SceneWorld s(seed);
        s.scene->menu.cheats->IncreaseGold();
        s.scene->menu.cheats->ResetProfile();
    }
    // Both flags go off for the second launch. Otherwise the seed itself could supply the consent
    // and the finished tutorial that the checks below rule out.
    seed.consented = false;
    seed.firstTutorialDone = false;
    SceneWorld again(seed);
    EXPECT_EQ(again.scene->inventoryManager->TotalGold(), 0);
    EXPECT_FALSE(again.scene->tutorialManager->IsFinishTutorial(TutorialManager::TUTORIAL_STEP::FIRST_TIME_TUTORIAL));
    EXPECT_FALSE(again.world.Get<host::PlayerPrefs>().HasKey("ConsentVersion"));
}

}  // namespace
