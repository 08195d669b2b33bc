#include "game/GameScene.h"

#include "character/CharacterProfile.h"
#include "character/MainCharacter.h"
#include "core/ActionExt.h"
#include "core/AutoStartAtLaunch.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/ReviveSystemManager.h"
#include "game/ProcessState.h"
#include "host/render/AnimatorLibrary.h"
#include "host/render/Camera.h"
#include "host/object/Log.h"
#include "host/data/PlayerPrefs.h"
#include "host/data/Resources.h"
#include "host/render/SpriteLibrary.h"
#include "host/ui/Button.h"
#include "progress/InventoryManager.h"
#include "tutorial/TutorialManager.h"

namespace game {

void GameScene::PlayNextRun() {
    for (host::Button* b : {popups.okButton, popups.imageOkButton, popups.noButton})
        if (b) b->Click();  // a button that is not up ignores the click
    if (gameManager) gameManager->StartGame();
}

const host::Sprite* GameScene::SpriteOf(const std::string& name) {
    auto& lib = World().Get<host::SpriteLibrary>();
    if (const host::Sprite* s = lib.Find(name)) return s;
    host::Log::Error("content/Sprites: no sprite named '" + name + "'; a plain square is drawn");
    if (const host::Sprite* fallback = lib.Find("Square")) return fallback;
    return lib.Add(host::Sprite("Square", host::Sprite::Shape::Box, {1.f, 1.f}));
}

int GameScene::Build(const SceneOptions& options) {
    ProcessState::Reset();
    m_options = options;
    host::World& world = World();
    auto& resources = world.Get<host::Resources>();
    int errors = LoadGameContent(resources, content);
    errors += world.Get<host::SpriteLibrary>().LoadContentFolder("Sprites");
    errors += world.Get<host::AnimatorLibrary>().LoadContentFolder("Animators");
    errors += LoadSound();
    errors += LoadSceneryContent(resources, world.Get<host::SpriteLibrary>(), scenery);
    errors += LoadSpeechContent(resources, speech);
    MakeStageTemplates();
    errors += LoadStageContent(resources, StageTemplateIndex(), content.stages);
    content.gameSetting.StagesPatern = content.stages.levels[0];
    content.gameSetting.StagesPatern1 = content.stages.levels[1];
    content.gameSetting.StagesPatern2 = content.stages.levels[2];

    inGameData.gameSetting = &content.gameSetting;
    inGameData.reviveSetting = &content.reviveSetting;
    profileData.SetStore(&world.Get<host::PlayerPrefs>());
    trackingData.inGameData = &inGameData;
    trackingData.SetClock(&world.time());

    // The log switch holds from the first component that wakes, not only from the game manager on.
    host::Log::SetEnabled(options.keepLogOutput);
    world.LoadScene([&](host::World& w) {
        if (options.sound) BuildSound(w);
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

        BuildWorld(w);
        if (options.scenery) {
            if (camera) BuildScenery(w, camera->gameObject());
            BuildSpeechBubble(w);
            BuildRiderEffects(w);
        }
        gameManager->m_mainCharacter = rider;
        BuildUI(w);
        WirePauseSound();
    });

    // The chosen character is announced once the scene is awake, as the shop does when it
    // opens; until the shop exists this picks the profile's character.
    const CharacterProfile* chosen = content.FindCharacter(profileData.CurrentCharacterId());
    if (!chosen && !content.characters.empty()) chosen = content.characters.front().get();
    currentCharacter = const_cast<CharacterProfile*>(chosen);
    if (currentCharacter) ActionExt::Raise(GameEvents::CHARACTER_CHANGED, currentCharacter);
    // The abilities took their sizes from the character; they show only if it has them.
    if (rider && rider->ShieldObject)
        rider->ShieldObject->SetActive(currentCharacter && currentCharacter->HaveShield());
    if (rider && rider->MagnetObject)
        rider->MagnetObject->SetActive(currentCharacter && currentCharacter->HaveMagnet());
    return errors;
}

}  // namespace game
