#pragma once

#include <map>
#include <string>

#include "analytics/TrackingData.h"
#include "core/InGameData.h"
#include "game/ConsentScreen.h"
#include "game/CreditsScreen.h"
#include "game/DifficultyPanelScreen.h"
#include "game/GameContent.h"
#include "game/HudScreen.h"
#include "game/ItemTemplates.h"
#include "game/MenuScreen.h"
#include "game/PauseScreen.h"
#include "game/PopupScreen.h"
#include "game/ResultScreen.h"
#include "game/ReviveScreen.h"
#include "game/SaveNoticeScreen.h"
#include "game/SceneryContent.h"
#include "game/SoundContent.h"
#include "game/TutorialHandScreen.h"
#include "host/object/World.h"
#include "progress/ProfileData.h"
#include "ui/UISetting.h"

class GameManager;
class AutoStartAtLaunch;
class SimpleTracker;
class CloudTracker;
class InventoryManager;
class RateGameManager;
class TutorialManager;
class GameCamera;
class RoadMeshGenerator;
class MainCharacter;
class MCExpressionManager;
class ReviveSystemManager;
class TrajectoryMgr;
class IntroRoad;
class SlowmotionTrigger;
class IntroRoadAfterTutorial;
class LaserTutorialCheck;
class TutorialTextOverlay;
class ObjectPool;
class GameSpawner;
class SpawnStageManager;
class SpawnReverseManager;
class PaternStageManager;
class UIManager;
class SoundMgr;
class MusicController;
class DeadWallManager;
class FakeDeadWall;
class WarningSignManager;
class HoleOnCloud;
class DotLineIndicator;
class CameraShake;
class HSVChangeOverdistance;
class SpeechBubble;
class ToolTipBubble;
class TransformVFX;
namespace host {
class AudioMixer;
class Camera;
class Canvas;
class GameObject;
class Sprite;
}  // namespace host

namespace game {

struct SceneOptions {
    /// Keep the host log on after start-up (tools and development).
    bool keepLogOutput = false;
    /// Build the sound manager and the music. The simulator leaves them out unless asked:
    /// sound changes no run, and mixing it would cost more than the rest of a headless frame.
    bool sound = true;
    /// Show the developer's cheat panel in the main menu (content's CheatPanel switch also does).
    bool cheats = false;
    /// Build the landscape behind the road, the rider's speech bubble and its extra effects.
    /// The simulator leaves them out: they are looks only.
    bool scenery = true;
    /// Show the developer's difficulty overlay (levels, thresholds, stage, frame rate).
    bool difficultyPanel = false;
};

/// The game's one scene: its data assets (alive as long as the World) and the objects
/// built from them, with every reference wired. Build it once per World.
class GameScene : public host::Service {
public:
    explicit GameScene(host::World& world) : Service(world) {}

    /// Loads content and builds the scene; returns the number of content authoring errors.
    int Build(const SceneOptions& sceneOptions = {});

    /// What Build was asked for.
    SceneOptions options;
    GameContent content;
    InGameData inGameData;
    ProfileData profileData;
    TrackingData trackingData;
    SoundContent sound;
    /// The landscape and the rider's remarks (content/Scenery, content/Speech).
    SceneryContent scenery;
    SpeechTable speech;

    GameManager* gameManager = nullptr;
    AutoStartAtLaunch* autoStartAtLaunch = nullptr;
    /// The local play log with its CSV reports, and the remote play events.
    SimpleTracker* simpleTracker = nullptr;
    CloudTracker* cloudTracker = nullptr;
    InventoryManager* inventoryManager = nullptr;
    TutorialManager* tutorialManager = nullptr;
    RateGameManager* rateGame = nullptr;
    GameCamera* gameCamera = nullptr;
    host::Camera* camera = nullptr;
    RoadMeshGenerator* roadDrawer = nullptr;
    MainCharacter* rider = nullptr;
    /// The rider's face; `deadWallActive` is set where the dead wall is built.
    MCExpressionManager* expressions = nullptr;
    ReviveSystemManager* reviveSystem = nullptr;
    TrajectoryMgr* trajectory = nullptr;
    IntroRoad* introRoad = nullptr;
    SlowmotionTrigger* introSlowZone = nullptr;
    // Tutorials (GameSceneTutorial.cpp); the guided roads are the tutorial manager's lists.
    IntroRoadAfterTutorial* introHint = nullptr;
    LaserTutorialCheck* laserTutorial = nullptr;
    TutorialTextOverlay* textOverlay = nullptr;
    ObjectPool* objectPool = nullptr;
    // Sound (GameSceneSound.cpp): effects by number, and the music that follows the game.
    host::AudioMixer* gameMixer = nullptr;
    SoundMgr* soundMgr = nullptr;
    MusicController* music = nullptr;
    GameSpawner* spawner = nullptr;
    SpawnStageManager* subStageSpawner = nullptr;
    SpawnReverseManager* reverseSpawner = nullptr;
    PaternStageManager* paternLevels = nullptr;
    // The dead wall and the sky (GameSceneWall.cpp).
    DeadWallManager* deadWall = nullptr;
    FakeDeadWall* fakeWall = nullptr;
    WarningSignManager* warningSigns = nullptr;
    HoleOnCloud* cloudHole = nullptr;
    DotLineIndicator* drawCeiling = nullptr;
    CameraShake* cameraShake = nullptr;
    host::ObjectTemplate wallBoard;
    host::ObjectTemplate gravityBoard;
    /// Looks (GameSceneScenery.cpp, absent without SceneOptions::scenery): the colour
    /// table's driver, the rider's speech bubble and burst; and the results screen's tip.
    HSVChangeOverdistance* colourShift = nullptr;
    SpeechBubble* speechBubble = nullptr;
    ToolTipBubble* toolTip = nullptr;
    TransformVFX* transformVFX = nullptr;
    /// Rockets, lasers, coins and pickups, and the scene parts that serve them.
    ItemTemplates items;
    /// Storage made ahead for what a run is known to make (GameSceneStock.cpp): particle
    /// storage for kStockedEffects effects, before the scene is built (the pool's copies
    /// and the scene's effects take theirs then), and the blocks and lists of
    /// kStockedRoadPieces road pieces, after it.
    static constexpr size_t kStockedEffects = 128;
    static constexpr size_t kStockedRoadPieces = 64;

    /// The objects stage content may place, by template name (GameSceneStage.cpp). The
    /// pool keeps copies of each.
    struct StageObject {
        host::ObjectTemplate tpl;
        bool laser = false;
        int prefill = 0;
    };
    std::map<std::string, StageObject> stageObjects;
    /// Makes stageObjects (the content check makes them too, to check names against).
    void MakeStageTemplates();
    /// stageObjects as the stage loader takes them.
    StageTemplates StageTemplateIndex() const;

    // Interface (GameSceneUI.cpp). Tests, tools and frontends press the buttons with
    // Click() or through host::Input over their screen rectangles.
    host::Canvas* canvas = nullptr;
    UIManager* uiManager = nullptr;
    MenuScreen menu;
    HudScreen hud;
    ResultScreen results;
    SaveNoticeScreen saveNotice;
    ReviveScreen revive;
    PauseScreen pause;
    ConsentScreen consent;
    PopupScreen popups;
    TutorialHandScreen tutorialHand;
    CreditsScreen credits;
    /// Only with SceneOptions::difficultyPanel.
    DifficultyPanelScreen difficultyPanel;

    /// The character the shop shows now, which the next run rides (set on CHARACTER_CHANGED).
    CharacterProfile* currentCharacter = nullptr;

    /// Starts a run as a player does from wherever the last one left them: every message
    /// up is answered first (left open, its backdrop takes every touch), then
    /// the game starts as the play button starts it. Drivers that play run after run use it.
    void PlayNextRun();

    /// A sprite from content by name; a plain white square (and one log line) when missing.
    const host::Sprite* SpriteOf(const std::string& name);

private:
    /// Each character's body and board sprites by name; returns the names not found.
    int ResolveCharacterLooks();
    /// The mixer and the sound database with its clips; returns the authoring errors.
    int LoadSound();
    void BuildSound(host::World& w);
    /// The pause screen silences the run's sounds and music while it is up.
    void WirePauseSound();
    void BuildWorld(host::World& w);
    /// See kStockedEffects and kStockedRoadPieces.
    void StockParticleStorage();
    void StockRoadPieces();
    void BuildRider(host::World& w);
    /// The dead wall, the warning boards, the cloud ceiling and the shake (GameSceneWall.cpp).
    void BuildWall(host::World& w);
    /// The landscape under the camera's object, and the speech bubble (GameSceneScenery.cpp).
    void BuildScenery(host::World& w, host::GameObject& camObj);
    void BuildSpeechBubble(host::World& w);
    /// The rider's perfect-slide burst and the world's one-shot effects.
    void BuildRiderEffects(host::World& w);
    /// The pool and the stage spawners (GameSceneStage.cpp).
    void BuildSpawning(host::World& w);
    /// The interface: every screen, panel and pop-up, each by its own builder (GameSceneUI.cpp).
    void BuildUI(host::World& w);
    /// The guided roads, the hints and the sentence bubble (GameSceneTutorial.cpp).
    void BuildTutorial(host::World& w);
    host::GameObject& BuildGuidedRoad(host::World& w, const TutorialRoadContent& c, host::GameObject& parent);
    host::ObjectTemplate RoadTemplate(const std::string& name, std::vector<host::Vector2> fixedPoints);
};

}  // namespace game
