/*
 * Runs the chase of the wall as a small state machine. LaunchWall copies the stage's timings and
 * moves INACTIVE to APPEAR; LateUpdate then counts timeCounter up, switches to LAUNCH, lets
 * MoveWall place the wall and raises how near it is to the rider. Landings arrive as events
 * between frames and only change deadTime, the timers and the chase direction, which the next
 * MoveWall turns into a position. ResetWall clears the chase and serves game start, game over and
 * each launch, so launch values must be set after it.
 */
#include "wall/DeadWallManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "analytics/TrackingData.h"
#include "audio/SoundMgr.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/object/StateHasher.h"
#include "host/object/World.h"
#include "host/physics/Collider2D.h"
#include "host/render/SpriteRenderer.h"
#include "scenery/CameraShake.h"
#include "scenery/GameCamera.h"
#include "spawn/Stage.h"
#include "ui/InGameHUD.h"
#include "ui/Localization.h"
#include "wall/WarningSignManager.h"

void DeadWallManager::Awake() {
    Instance = this;
    SetShown(false);
    GameEvents::GAME_START.Subscribe(this, &DeadWallManager::ResetWall);
    GameEvents::GAME_OVER.Subscribe(this, &DeadWallManager::OnGameOver);
    GameEvents::GAME_PAUSE.Subscribe(this, &DeadWallManager::GamePause);
    GameEvents::MC_LAND_ON_ROAD.Subscribe(this, &DeadWallManager::OnMCLandOnRoad);
}

void DeadWallManager::Start() {
    if (MainCamera) cameraShake = MainCamera->GetComponent<CameraShake>();
    if (!wallRenderer) wallRenderer = GetComponentInChildren<host::SpriteRenderer>(true);
    if (!wallCollider) wallCollider = GetComponent<host::Collider2D>();
    // The looks and the trigger may be handed over after waking: a wall at home stays hidden.
    SetShown(wallState != WallStateType::INACTIVE);
}

void DeadWallManager::OnDestroy() {
    // Clears the shared pointer only when it still names this wall, so a wall that woke later
    // keeps its place.
    if (Instance == this) Instance = nullptr;
}

float DeadWallManager::LeftEdge() const {
    return GameCamera::Instance ? GameCamera::Instance->GetCameraLeftBoundX() : 0.f;
}

host::Vector3 DeadWallManager::CalculatePositionLeftBound(float offset) const {
    const host::Vector3 p = transform().position();
    return {LeftEdge() - 2.f + offset, p.y, p.z};
}

// The trigger and the looks switch together, so a hidden wall has no enabled trigger. wallLooks
// wins over wallRenderer when both are set.
void DeadWallManager::SetShown(bool shown) {
    if (wallCollider) wallCollider->SetEnabled(shown);
    if (wallLooks) {
        wallLooks->SetActive(shown);
        return;
    }
    // When the renderer sits on the wall's own object only the renderer is switched, because
    // deactivating that object would take this component down with it.
    if (!wallRenderer) return;
    // The looks sit on a child of their own (slab, eyes, teeth): the whole child shows.
    if (&wallRenderer->gameObject() != &gameObject())
        wallRenderer->gameObject().SetActive(shown);
    else
        wallRenderer->SetEnabled(shown);
}

void DeadWallManager::LaunchWall(const Stage& stage) {
    if (!stage.ActivateWall || wallState != WallStateType::INACTIVE) return;
    ActionExt::Raise(GameEvents::STAGE_BEGIN);
    if (warningSigns) warningSigns->TurnOnDeadWallSign();
    if (InGameHUD::Instance)
        InGameHUD::Instance->ShowTextWarning(Localization::Instance().GetText("GUI_EVENT_START_1"), 2.f, 0,
                                             0.f, ColorWarning::RED);
    startWallTimer = stage.StartWallTimer;
    timeOfStage = stage.TimeOfStage;
    // Has to come before the lines below: it hides the wall, zeroes deadTime and sets INACTIVE,
    // which would undo the launch if it ran later. startWallTimer and timeOfStage are not touched
    // by it.
    ResetWall();
    sound::Play(SoundDefine::ID::DEAD_WALL_TRIGGER);
    timeCounter = 0.f;
    if (cameraShake) cameraShake->ShakeCamera();
    SetShown(true);
    if (trackingData) trackingData->SetCountDeadWallTrigger(trackingData->CountDeadWallTrigger() + 1);
    wallState = WallStateType::APPEAR;
    moveForwardTimer = 0.f;
    moveBackwardTimer = 0.f;
    // The approach starts with the default duration, and each good landing adds an equal share of
    // the rest. With WallDuration 20, a default of 5 and 5 landings the share is (20 - 5 + 0.5) /
    // 5 = 3.1, so all five bring the total granted to 20.5 seconds.
    deadTime = stage.DefaultDurationWallReachMC;
    // The content check refuses a wall stage without good landings to expect; should one get
    // through, landings grant nothing rather than a division by zero.
    timeWallReachMCOffsetAddition =
        stage.TotalDownSlopeToEscape > 0
            ? (stage.WallDuration - stage.DefaultDurationWallReachMC + 0.5f) / stage.TotalDownSlopeToEscape
            : 0.f;
    m_chaseState = ChaseState::FORWARD;
    goodMoveCount = 0;
}

void DeadWallManager::ResetWall() {
    SetShown(false);
    wallState = WallStateType::INACTIVE;
    // A chase cut short leaves nothing behind: every run starts from the same wall.
    m_chaseState = ChaseState::NONE;
    timeCounter = moveForwardTimer = moveBackwardTimer = deadTime = 0.f;
    goodMoveCount = 0;
    // Uses the left edge of this moment: with the edge at x 50 the wall is parked at 48, and it
    // stays there in the world until MoveWall first runs.
    transform().SetPosition(CalculatePositionLeftBound(0.f));
    ActionExt::Raise(GameEvents::END_SAY_SOMETHING);
}

void DeadWallManager::OnGameOver() {
    ResetWall();
    sound::Pause(SoundDefine::ID::DEAD_WALL_TRIGGER);
}

void DeadWallManager::GamePause(bool paused) {
    // Without this check, resuming a game with no chase running would start the wall's sound.
    if (wallState == WallStateType::INACTIVE) return;
    if (paused) {
        sound::Pause(SoundDefine::ID::DEAD_WALL_TRIGGER);
    } else {
        sound::Play(SoundDefine::ID::DEAD_WALL_TRIGGER);
        host::Log::Info("Should play resume dead wall");
    }
}

void DeadWallManager::OnMCLandOnRoad(float angleLanding) {
    // Only landings steeper than -1 count, -1 itself does not, and the negated test also turns
    // away NaN. Landings during APPEAR earn nothing.
    if (!(angleLanding < -1.f) || wallState != WallStateType::LAUNCH) return;
    // Turns deadTime into the time still left plus the bonus, since both timers restart from zero.
    // With deadTime 5, 2 seconds of approach and a bonus of 3.1 it becomes 6.1. A landing during a
    // fall back also restarts that fall.
    deadTime = deadTime + timeWallReachMCOffsetAddition - moveForwardTimer - moveBackwardTimer;
    moveForwardTimer = 0.f;
    moveBackwardTimer = 0.f;
    m_chaseState = ChaseState::BACKWARD;
    ++goodMoveCount;
    // The line is made whether or not the log shows it: on the stack.
    constexpr std::string_view kLine = "OnMCLandOnRoad +offset";
    // Twelve characters hold any 32-bit int with its sign, so to_chars cannot run out of room. The
    // text has no terminator, hence the explicit length below.
    char line[kLine.size() + 12];
    kLine.copy(line, kLine.size());
    const auto end = std::to_chars(line + kLine.size(), line + sizeof line, goodMoveCount).ptr;
    host::Log::Info(std::string_view(line, static_cast<size_t>(end - line)));
    ActionExt::Raise(GameEvents::SAY_SOMETHING, Speech::CAKE_WALL_GOOD_MOVE);
}

void DeadWallManager::MoveWall(float dt) {
    if (m_chaseState == ChaseState::BACKWARD) {
        moveBackwardTimer += dt;
        if (moveBackwardTimer > FALL_BACK_TIME) {
            moveForwardTimer = 0.f;
            // The fall back is paid for out of the approach: 6.1 becomes about 5.8 after 0.3
            // seconds. Both timers are zero from here, so the FORWARD branch below puts the wall
            // exactly at home in this same frame.
            deadTime -= moveBackwardTimer;
            moveBackwardTimer = 0.f;
            m_chaseState = ChaseState::FORWARD;
        }
    } else if (m_chaseState == ChaseState::FORWARD) {
        moveForwardTimer += dt;
    }
    const float home = LeftEdge() + 2.f;
    const host::Vector3 p = transform().position();
    float x = p.x;
    if (m_chaseState == ChaseState::BACKWARD) {
        // Starts from the wall's current x, not from where the fall began, so the steps compound
        // and the wall nears home faster than a straight line would. The factor stays at or below
        // 1 because a larger timer has already switched to FORWARD.
        x = host::Mathf::Lerp(p.x, home, moveBackwardTimer / FALL_BACK_TIME);
    } else if (m_chaseState == ChaseState::FORWARD) {
        const float rider = inGameData ? inGameData->PlayerPosition().x : home;
        // A used-up approach (deadTime at or below 0) keeps the wall at home: factor 0.
        const float t = deadTime > 0.f ? moveForwardTimer / deadTime : 0.f;
        // Both ends are taken anew each frame, so the wall keeps up with camera and rider. With
        // home 2, rider 10 and half of deadTime gone, x is 2 + 8.35 * 0.5 = 6.175.
        x = host::Mathf::Lerp(home, rider + 0.35f, t);
    }
    ActionExt::Raise(GameEvents::SAY_SOMETHING, Speech::CAKE_WALL);
    transform().SetPosition({x, p.y, p.z});
}

void DeadWallManager::LateUpdate() {
    if (wallState == WallStateType::INACTIVE) return;
    const float dt = World().time().deltaTime();
    timeCounter += dt;
    // During the wait the wall stands shown but still, and no distance is raised.
    if (timeCounter < startWallTimer) return;
    if (wallState == WallStateType::APPEAR && timeCounter >= startWallTimer + 2.f) {
        wallState = WallStateType::LAUNCH;
        ActionExt::Raise(GameEvents::SAY_SOMETHING, Speech::CAKE_WALL);
    }
    if (wallState == WallStateType::LAUNCH) MoveWall(dt);
    if (timeCounter > timeOfStage) {
        sound::Pause(SoundDefine::ID::DEAD_WALL_TRIGGER);
        if (InGameHUD::Instance)
            InGameHUD::Instance->ShowTextWarning(Localization::Instance().GetText("GUI_EVENT_END_1"), 2.f,
                                                 0, 0.f, ColorWarning::BLUE);
        // Only the state ends here: the wall stays shown where it is, and ResetWall later hides
        // and parks it. The distance below is still raised once for this last frame.
        wallState = WallStateType::INACTIVE;
        ActionExt::Raise(GameEvents::STAGE_END);
        timeCounter = 0.f;
        ActionExt::Raise(GameEvents::END_SAY_SOMETHING);
    }
    const float left = LeftEdge();
    const float riderX = inGameData ? inGameData->PlayerPosition().x : left;
    const float span = riderX - left;
    // A rider on the left edge itself counts as reached instead of dividing by zero.
    const float percentage = span != 0.f ? (transform().position().x - left) / span : 1.f;
    // 0 is the left edge and 1 the rider. With the edge at 0 and the rider at 10, a wall at 4
    // gives 0.4 and one parked at -2 gives -0.2, so listeners must expect values outside 0 to 1.
    ActionExt::Raise(GameEvents::DEADWALL_DISTANCE_WITH_MC_PERCENTAGE, percentage);
}

void DeadWallManager::HashState(host::StateHasher& h) const {
    h.Add(static_cast<int>(wallState));
    h.Add(static_cast<int>(m_chaseState));
    h.Add(timeCounter);
    h.Add(moveForwardTimer);
    h.Add(moveBackwardTimer);
    h.Add(deadTime);
    h.Add(goodMoveCount);
    h.Add(transform().position());
}
