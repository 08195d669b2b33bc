/*
 * Assembles the playable scene: Build loads the content, connects the shared data objects, and
 * then creates managers, world and interface inside World::LoadScene. The order matters, since
 * sprites must be in the library before character looks are resolved and stage templates must
 * exist before the stage content is read. The components share the scene's own profileData,
 * inGameData and trackingData through pointers, so the scene must outlive them. Content errors are
 * only counted and returned; they do not stop the build.
 */
#include "game/GameScene.h"

#include "analytics/CloudTracker.h"
#include "analytics/SimpleTracker.h"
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
#include "progress/RateGameManager.h"
#include "tutorial/TutorialManager.h"

namespace game {

void GameScene::PlayNextRun() {
    // Answering one message may open the next (the shop's gift opens its hint), so this
    // goes on until none is up; a bound stops a chain that would never end.
    for (int round = 0; round < 16; ++round) {
        // One pop-up takes two rounds: round 0 clicks its button, and round 1 finds nothing to
        // click and ends the loop.
        bool answered = false;
        for (host::Button* b : {popups.okButton, popups.imageOkButton, popups.noButton})
            if (b && b->IsInteractable()) {
                // Whether a button can be pressed is asked right before its own click, so one that
                // an earlier click in the same round has disabled is passed over.
                b->Click();
                answered = true;
            }
        if (!answered) break;
    }
    // Also reached when the 16 rounds run out, whether or not a message is still up.
    if (gameManager) gameManager->StartGame();
}

// Falls back in steps: the named sprite, then the library's own Square, and last a 1 by 1 box
// added under that name. A miss is logged on each call but not counted, so callers that report
// errors must count for themselves.
const host::Sprite* GameScene::SpriteOf(const std::string& name) {
    auto& lib = World().Get<host::SpriteLibrary>();
    if (const host::Sprite* s = lib.Find(name)) return s;
    host::Log::Error("content/Sprites: no sprite named '" + name + "'; a plain square is drawn");
    if (const host::Sprite* fallback = lib.Find("Square")) return fallback;
    return lib.Add(host::Sprite("Square", host::Sprite::Shape::Box, {1.f, 1.f}));
}

// Turns the sprite names of the characters into pointers, and so needs both the characters and the
// Sprites folder loaded. An empty name is allowed and gives null without an error; a name that is
// not found also gives null but is counted in the result.
int GameScene::ResolveCharacterLooks() {
    auto& lib = World().Get<host::SpriteLibrary>();
    int errors = 0;
    for (auto& c : content.characters) {
        auto find = [&](const std::string& name, const char* field) -> const host::Sprite* {
            if (name.empty()) return nullptr;
            if (const host::Sprite* s = lib.Find(name)) return s;
            host::Log::Error("content/Characters/" + c->CharacterID + ": " + field + " '" + name +
                             "' is not in content/Sprites; the plain rider is drawn");
            ++errors;
            return nullptr;
        };
        // Either pointer may stay null after this, so code that draws a rider must be ready for
        // that.
        c->bodySprite = find(c->BodySprite, "BodySprite");
        c->boardSprite = find(c->BoardSprite, "BoardSprite");
        // The shop's card and the height marker show the NORMAL expression's picture.
        if (c->CharacterExpressionSpriteList.empty())
            c->CharacterExpressionSpriteList.push_back(c->bodySprite ? c->bodySprite : SpriteOf("RiderBody"));
    }
    return errors;
}

int GameScene::Build(const SceneOptions& sceneOptions) {
    ProcessState::Reset();
    options = sceneOptions;
    host::World& world = World();
    auto& resources = world.Get<host::Resources>();
    int errors = LoadGameContent(resources, content);
    errors += world.Get<host::SpriteLibrary>().LoadContentFolder("Sprites");
    errors += world.Get<host::AnimatorLibrary>().LoadContentFolder("Animators");
    errors += LoadSound();
    // Must follow both LoadGameContent, which fills the characters, and the loading of the Sprites
    // folder, or each sprite name would be reported as missing.
    errors += ResolveCharacterLooks();
    errors += LoadSceneryContent(resources, world.Get<host::SpriteLibrary>(), scenery);
    errors += LoadSpeechContent(resources, speech);
    // The index that LoadStageContent gets on the next line is taken from these templates.
    MakeStageTemplates();
    errors += LoadStageContent(resources, StageTemplateIndex(), content.stages);
    // The settings get their three stage patterns from levels 0, 1 and 2, which are filled only by
    // the call above.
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
    StockParticleStorage();
    // The members set in here, such as gameManager, are used by later steps of this same function,
    // and rider is read after the call, so the function must have run by the time LoadScene
    // returns.
    world.LoadScene([&](host::World& w) {
        if (options.sound) BuildSound(w);
        host::GameObject& managers = w.CreateGameObject("Managers");
        inventoryManager = &managers.AddComponent<InventoryManager>();
        inventoryManager->trackingData = &trackingData;
        tutorialManager = &managers.AddComponent<TutorialManager>();
        tutorialManager->profileData = &profileData;
        tutorialManager->Settings = &content.tutorialSettings;
        rateGame = &managers.AddComponent<RateGameManager>();
        rateGame->LinkRateGameGG = content.uiSetting.LinkRateGameGG;
        rateGame->LinkRateGameIOS = content.uiSetting.LinkRateGameIOS;

        host::GameObject& gm = w.CreateGameObject("GameManager");
        gameManager = &gm.AddComponent<GameManager>();
        gameManager->profileData = &profileData;
        gameManager->inGameData = &inGameData;
        gameManager->trackingData = &trackingData;
        gameManager->keepLogOutput = options.keepLogOutput;
        // The trackers read the run statistics once the game manager has registered them.
        simpleTracker = &gm.AddComponent<SimpleTracker>();
        simpleTracker->trackingData = &trackingData;
        simpleTracker->profileData = &profileData;
        cloudTracker = &gm.AddComponent<CloudTracker>();
        cloudTracker->trackingData = &trackingData;
        cloudTracker->profileData = &profileData;
        autoStartAtLaunch = &gm.AddComponent<AutoStartAtLaunch>();
        // Inside this handler gm is the GameManager, captured by value as a pointer; it hides the
        // GameObject called gm outside.
        autoStartAtLaunch->autoStart.Subscribe(gameManager, [gm = gameManager] { gm->StartGame(); });

        BuildWorld(w);
        BuildWall(w);
        if (options.scenery) {
            // Without a camera only the scenery is left out; the speech bubble and rider effects
            // are built either way.
            if (camera) BuildScenery(w, camera->gameObject());
            BuildSpeechBubble(w);
            BuildRiderEffects(w);
        }
        // Handed over once the world is built, and before the interface and tutorial are.
        gameManager->m_mainCharacter = rider;
        BuildUI(w);
        BuildTutorial(w);
        WirePauseSound();
    });
    StockRoadPieces();
    // The abilities took their sizes from no character yet; a run shows the ones its
    // character has (MainCharacter::Reset), so the menu's rider shows none.
    if (rider && rider->ShieldObject) rider->ShieldObject->SetActive(false);
    if (rider && rider->MagnetObject) rider->MagnetObject->SetActive(false);
    return errors;
}

}  // namespace game
