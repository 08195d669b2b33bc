#include "game/GameScene.h"

#include "core/AutoStartAtLaunch.h"
#include "core/GameManager.h"
#include "host/PlayerPrefs.h"
#include "host/Resources.h"
#include "progress/InventoryManager.h"
#include "tutorial/TutorialManager.h"

namespace game {

int GameScene::Build(const SceneOptions& options) {
    host::World& world = World();
    int errors = LoadGameContent(world.Get<host::Resources>(), content);

    inGameData.gameSetting = &content.gameSetting;
    inGameData.reviveSetting = &content.reviveSetting;
    profileData.SetStore(&world.Get<host::PlayerPrefs>());
    trackingData.inGameData = &inGameData;
    trackingData.SetClock(&world.time());

    world.LoadScene([&](host::World& w) {
        host::GameObject& managers = w.CreateGameObject("Managers");
        inventoryManager = &managers.AddComponent<InventoryManager>();
        inventoryManager->trackingData = &trackingData;
        tutorialManager = &managers.AddComponent<TutorialManager>();
        tutorialManager->profileData = &profileData;
        tutorialManager->Settings = &content.tutorialSettings;

        host::GameObject& gm = w.CreateGameObject("GameManager");
        gameManager = &gm.AddComponent<GameManager>();
        gameManager->profileData = &profileData;
        gameManager->inGameData = &inGameData;
        gameManager->trackingData = &trackingData;
        gameManager->keepLogOutput = options.keepLogOutput;
        autoStartAtLaunch = &gm.AddComponent<AutoStartAtLaunch>();
        autoStartAtLaunch->autoStart.Subscribe(gameManager, [gm = gameManager] { gm->StartGame(); });
    });
    return errors;
}

}  // namespace game
