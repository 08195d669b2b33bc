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
#include "host/object/World.h"
#include "progress/ProfileData.h"
#include "ui/UISetting.h"

class GameManager;
class AutoStartAtLaunch;
class InventoryManager;
class TutorialManager;
class GameCamera;
class RoadMeshGenerator;
class MainCharacter;
class ReviveSystemManager;
class TrajectoryMgr;
class IntroRoad;
class SlowmotionTrigger;
class ObjectPool;
class GameSpawner;
class SpawnStageManager;
class SpawnReverseManager;
class PaternStageManager;
class UIManager;
class SoundMgr;
class MusicController;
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
    int Build(const SceneOptions& options = {});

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
    InventoryManager* inventoryManager = nullptr;
    TutorialManager* tutorialManager = nullptr;
    GameCamera* gameCamera = nullptr;
    host::Camera* camera = nullptr;
    RoadMeshGenerator* roadDrawer = nullptr;
    MainCharacter* rider = nullptr;
    ReviveSystemManager* reviveSystem = nullptr;
    TrajectoryMgr* trajectory = nullptr;
    IntroRoad* introRoad = nullptr;
    SlowmotionTrigger* introSlowZone = nullptr;
    ObjectPool* objectPool = nullptr;
    // Sound (GameSceneSound.cpp): effects by number, and the music that follows the game.
    host::AudioMixer* gameMixer = nullptr;
    SoundMgr* soundMgr = nullptr;
    MusicController* music = nullptr;
    GameSpawner* spawner = nullptr;
    SpawnStageManager* subStageSpawner = nullptr;
    SpawnReverseManager* reverseSpawner = nullptr;
    PaternStageManager* paternLevels = nullptr;
    /// Looks (GameSceneScenery.cpp, absent without SceneOptions::scenery): the colour
    /// table's driver, the rider's speech bubble and burst; and the results screen's tip.
    HSVChangeOverdistance* colourShift = nullptr;
    SpeechBubble* speechBubble = nullptr;
    ToolTipBubble* toolTip = nullptr;
    TransformVFX* transformVFX = nullptr;
    /// Rockets, lasers, coins and pickups, and the scene parts that serve them.
    ItemTemplates items;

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
    CreditsScreen credits;
    /// Only with SceneOptions::difficultyPanel.
    DifficultyPanelScreen difficultyPanel;

    /// The character the player rides now (the profile's, or "DEFAULT").
    CharacterProfile* currentCharacter = nullptr;

    /// Starts a run as a player does from wherever the last one left them: the results
    /// screen's message is closed first (left open, its backdrop takes every touch), then
    /// the game starts as the play button starts it. Drivers that play run after run use it.
    void PlayNextRun();

    /// A sprite from content by name; a plain white square (and one log line) when missing.
    const host::Sprite* SpriteOf(const std::string& name);

private:
    /// The mixer and the sound database with its clips; returns the authoring errors.
    int LoadSound();
    void BuildSound(host::World& w);
    /// The pause screen silences the run's sounds and music while it is up.
    void WirePauseSound();
    void BuildWorld(host::World& w);
    void BuildRider(host::World& w);
    /// The landscape under the camera's object, and the speech bubble (GameSceneScenery.cpp).
    void BuildScenery(host::World& w, host::GameObject& camObj);
    void BuildSpeechBubble(host::World& w);
    /// The rider's perfect-slide burst and the world's one-shot effects.
    void BuildRiderEffects(host::World& w);
    /// The pool and the stage spawners (GameSceneStage.cpp).
    void BuildSpawning(host::World& w);
    /// The interface: every screen, panel and pop-up, each by its own builder (GameSceneUI.cpp).
    void BuildUI(host::World& w);
    SceneOptions m_options;
    host::ObjectTemplate RoadTemplate(const std::string& name, std::vector<host::Vector2> fixedPoints);
};

}  // namespace game
