#pragma once

#include <cstdint>

#include "host/object/Component.h"
#include "host/object/Vector.h"

class InGameData;
class TrackingData;
class Stage;
class CameraShake;
class WarningSignManager;
namespace host {
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace host

/// The wall that chases the rider through a wall stage. Parked two units behind the left
/// screen edge at launch, it jumps in two units inside the edge StartWallTimer + 2 seconds
/// later and closes in on the rider over `deadTime`; a downhill landing sends it back home
/// and grants more time. The chase ends TimeOfStage seconds after the launch and leaves the
/// wall behind. Its object is tagged "Wall" and carries the trigger that kills the rider.
class DeadWallManager : public host::Component {
public:
    enum class WallStateType : int32_t { INACTIVE = 0, APPEAR = 1, LAUNCH = 2 };
    enum class ChaseState : int32_t { NONE = 0, FORWARD = 1, BACKWARD = 2 };
    static constexpr float FALL_BACK_TIME = 0.3f;

    static inline DeadWallManager* Instance = nullptr;

    InGameData* inGameData = nullptr;
    TrackingData* trackingData = nullptr;
    host::GameObject* MainCamera = nullptr;
    WarningSignManager* warningSigns = nullptr;
    host::SpriteRenderer* wallRenderer = nullptr;
    /// The wall's looks (slab, eyes, teeth) when they are an object of their own: shown and
    /// hidden whole. Without it the renderer alone is.
    host::GameObject* wallLooks = nullptr;
    host::Collider2D* wallCollider = nullptr;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void HashState(host::StateHasher& h) const override;

    /// Starts a chase with `stage` (ignored without ActivateWall or while a chase runs).
    void LaunchWall(const Stage& stage);
    /// Hides the wall and parks it two units behind the left screen edge.
    void ResetWall();
    bool LaunchingWall() const { return wallState != WallStateType::INACTIVE; }
    /// (left screen edge - 2 + offset, the wall's y, the wall's z).
    host::Vector3 CalculatePositionLeftBound(float offset) const;

    WallStateType State() const { return wallState; }
    ChaseState Chase() const { return m_chaseState; }
    float TimeCounter() const { return timeCounter; }
    float DeadTime() const { return deadTime; }
    float BonusPerGoodMove() const { return timeWallReachMCOffsetAddition; }
    int GoodMoveCount() const { return goodMoveCount; }

private:
    void OnGameOver();
    void GamePause(bool paused);
    void OnMCLandOnRoad(float angleLanding);
    void MoveWall(float dt);
    float LeftEdge() const;
    void SetShown(bool shown);

    CameraShake* cameraShake = nullptr;
    // The launching stage's timeline: the sequencer may replace its stage list mid-chase.
    float startWallTimer = 0.f;
    float timeOfStage = 0.f;
    float timeCounter = 0.f;
    float moveForwardTimer = 0.f;
    float moveBackwardTimer = 0.f;
    float deadTime = 0.f;
    float timeWallReachMCOffsetAddition = 0.f;
    WallStateType wallState = WallStateType::INACTIVE;
    ChaseState m_chaseState = ChaseState::NONE;
    int goodMoveCount = 0;
};
