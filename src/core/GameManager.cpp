/*
 * Starts the game's services and drives a run from start to end. Awake configures the services and
 * subscribes to the flow events; StartGame then resets the run data and sets the state to PLAYING.
 * While that state holds and SetMultiplier is true, FixedUpdate steps the rider and Update watches
 * for its death, which leads to GameOver. Slow motion and the freeze work by changing one time
 * factor that scales the rider's step.
 */
#include "core/GameManager.h"

#include "analytics/TrackingData.h"
#include "character/MainCharacter.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "host/object/Log.h"
#include "host/object/StateHasher.h"
#include "host/object/World.h"
#include "progress/ProfileData.h"
#include "scenery/GraphicProfiler.h"
#include "ui/Localization.h"

void GameManager::Awake() {
    // Run data registers and resets here, before this object's own handlers are added.
    Init();
    GameEvents::START_RUN_ON_INTRO_ROAD.Subscribe(this, &GameManager::OnStartRunOnIntroRoad);
    GameEvents::END_RUN_ON_INTRO_ROAD.Subscribe(this, &GameManager::OnEndRunIntroRoad);
    GameEvents::ROAD_DRAWN.Subscribe(this, &GameManager::OnRoadDrawn);
    GameEvents::FREEZE_TO_INPUT.Subscribe(this, &GameManager::OnFreezeToInput);
    GameEvents::SLOW_MOTION_ENABLE.Subscribe(this, &GameManager::OnSlowmotionEnable);
    GameEvents::SLOW_MOTION_DISABLE.Subscribe(this, &GameManager::OnSlowmotionDisable);
    GameEvents::BACK_HOME.Subscribe(this, &GameManager::BackHome);
}

void GameManager::Init() {
    World().time().SetTargetFrameRate(60);
    // Only ever switches the log off; with keepLogOutput set, the log stays as it was.
    if (!keepLogOutput) host::Log::SetEnabled(false);
    if (inGameData) inGameData->RegisterEvents();
    if (trackingData) trackingData->RegisterEvents();
    if (profileData) profileData->Load();
    Localization::Instance().SetLanguage(World(), Language::English);
    GraphicProfiler::Init(World());
}

void GameManager::FixedUpdate() {
    if (m_state != State::PLAYING || !SetMultiplier || !m_mainCharacter) return;
    // In slow motion a 0.02 s step reaches the rider as 0.02 * 0.2 = 0.004 s. During a freeze the
    // rider is still updated, with a step of 0.
    m_mainCharacter->CommonUpdate(World().time().fixedDeltaTime() * m_slowMotionTimeScale);
}

void GameManager::Update() {
    // GameOver sets the state to END, so a dead rider does not end the run again on the next
    // frame.
    if (m_state == State::PLAYING && SetMultiplier && m_mainCharacter && m_mainCharacter->IsDeath()) GameOver();
}

void GameManager::StartGame() {
    m_slowMotionTimeScale = 1.f;
    // Reset first, so GAME_START handlers see a fresh score, fuel and gravity.
    if (inGameData) inGameData->ResetNewGame();
    ActionExt::Raise(GameEvents::GAME_START);
    m_state = State::PLAYING;
    // Cleared before the raise below, whose handler OnStartRunOnIntroRoad sets it to true.
    // Clearing it afterwards would leave the rider standing still.
    SetMultiplier = false;
    ActionExt::Raise(GameEvents::START_RUN_ON_INTRO_ROAD);
}

void GameManager::GameOver() {
    if (profileData && inGameData) {
        int score = inGameData->ScoreInGame();
        // Stored and saved before GAME_OVER is raised, so its handlers already read the new high
        // score.
        if (score > profileData->HighScore()) profileData->SetHighScore(score);
        profileData->Save();
    }
    ActionExt::Raise(GameEvents::GAME_OVER);
    ActionExt::Raise(GameEvents::GAME_SAVE);
    // Set after both events, so their handlers still find the state they were raised in.
    m_state = State::END;
}

void GameManager::BackHome() {
    ActionExt::Raise(GameEvents::GAME_SAVE);
    m_state = State::END;
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    // Tracking hears of both gaining and losing focus, hence the call before the early return.
    if (trackingData) trackingData->TrackingSession(hasFocus);
    if (hasFocus) return;
    ActionExt::Raise(GameEvents::LOST_FOCUS);
    if (m_state == State::PLAYING) ActionExt::Raise(GameEvents::LOST_FOCUS_PAUSE);
}

void GameManager::OnApplicationQuit() {
    // Quitting closes the session in the same way as losing focus, but without the pause event.
    if (trackingData) trackingData->TrackingSession(false);
    ActionExt::Raise(GameEvents::LOST_FOCUS);
}

void GameManager::HashState(host::StateHasher& h) const {
    h.Add(static_cast<int>(m_state));
    h.Add(SetMultiplier);
    h.Add(m_slowMotionTimeScale);
    // Run data has no component of its own here to report it, so it is added to this hash.
    if (inGameData) inGameData->HashState(h);
}
