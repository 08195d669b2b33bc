#pragma once

#include <vector>

#include "core/CharacterExpression.h"
#include "core/MainCharacterTypes.h"
#include "core/Speech.h"
#include "host/object/Component.h"
#include "host/object/Vector.h"
#include "host/object/World.h"
#include "host/physics/RaycastHit2D.h"

class GameSetting;
class ReviveSystemSetting;
class InGameData;
class TrackingData;
class CharacterProfile;
class Shield;
class PerfectScoreText;
namespace host {
class Animator;
class Collider2D;
class Physics2D;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace host

/// The rider: slides along the player's roads under gravity, flies off their ends,
/// lands or bounces, scores by distance and is lost by falling, being pushed out on
/// the left or touching a hazard. Moved directly on the fixed step; finds roads by rays.
class MainCharacter : public host::Component, public MainCharacterTypes {
public:
    /// The rider's velocity; one per process, read by the camera zoom and the preview.
    static inline host::Vector2 velocityVector{1.f, 0.f};
    static inline MainCharacter* Instance = nullptr;

    host::Vector3 defaultPosition{};
    float startSpeed = 1.f;
    float maxSpeed = 10.f;
    float minSpeed = 1.f;
    float accelerate = 1.f;
    float accelerateOnAir = -0.3f;
    float offsetFootWithGround = 0.1f;
    float raycastAngleOffset = 0.1f;
    float maxHeightPlayerCanJump = 3.f;
    float angleMCStartBounce = 83.f;
    float bounceDecreaseSpeed = 7.f;
    bool EnableBounceSolidCloud = true;

    GameSetting* gameSetting = nullptr;
    ReviveSystemSetting* reviveSetting = nullptr;
    InGameData* inGameData = nullptr;
    TrackingData* trackingData = nullptr;
    CharacterProfile* m_charProfile = nullptr;

    host::GameObject* Display = nullptr;
    host::SpriteRenderer* DisplayRenderer = nullptr;
    host::ParticleSystem* AirBonus_VFX = nullptr;
    host::ParticleSystem* perfectLandingFX = nullptr;
    host::ParticleSystem* normalAccelerateFX = nullptr;
    host::GameObject* MagnetObject = nullptr;
    host::GameObject* ShieldObject = nullptr;
    Shield* m_shield = nullptr;
    host::ObjectTemplate perfectScoreBonusText;
    std::vector<PerfectScoreText*> PerfectScoreTextList;

    float gravitySpeed = 2.f;
    host::Vector2 sensorVector{0.f, -1.f};
    host::Vector2 raycastVectorOffset{0.f, 0.f};
    int snowRoadLayerMask = 0;
    /// Instance id of the collider of the road last snapped to (-1: none). An id, not a
    /// pointer: that road may be culled and destroyed while the rider is still in the air.
    int lastHitColliderID = -1;
    int currentRoadID = -1;
    /// Roads touched this run, in the order they were first touched (the state hash keeps
    /// that order). Change it through AddRoadID and ClearRoadIDs only.
    std::vector<int> RoadIDList;
    float airTimer = 0.f;
    float onairTimer = 0.f;
    bool SpeedBoostSetTimer = false;
    float SpeedBoostTimer = 0.f;
    float SpeedBootRef = 0.f;
    float speedBoostValue = 0.f;
    bool CheatUndie = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(host::Collider2D& other) override;

    void LoadGameSetting();
    void OnCharacterChanged(CharacterProfile* profile);
    void SetupExpression(CharacterExpression expression);
    void Reset();
    void OnStartRunOnIntroRoad();
    void DropPlayer() { OnStartRunOnIntroRoad(); }
    void OnRoadDrawn();
    void CoinDrop(int amount);
    void OnCloudHoleChanged(host::Vector2 range) { m_CloudHoleRangeX = range; }

    /// One fixed step of a run; dt is already scaled for slow motion.
    void CommonUpdate(float dt);
    void GoSki(float dt);
    void SetupCamera();
    void OnAirBehavior(float dt);
    void SpeedBoostBehavior(float dt);
    void SpeedBoostAngleTrigger();
    void AddPerfectLandingScore();
    PerfectScoreText* GetPerfectTextScore();

    float currentSpeed() const;
    void SetCurrentSpeed(float value);
    void ReduceSpeed(float value) { SetCurrentSpeed(currentSpeed() - value); }

    void SetState(State state);
    bool IsState(State state) const { return m_state == state; }
    State state() const { return m_state; }
    bool IsDeath() const { return m_state == State::DEATH; }
    bool IsInActionPhase() const {
        return m_state == State::RUN_INTRO || m_state == State::WAIT_FOR_INPUT || m_state == State::PLAYING;
    }
    void SetStatus(MC_STATUS status);
    bool IsMCStatus(MC_STATUS status) const { return m_mcStatus == status; }
    MC_STATUS status() const { return m_mcStatus; }
    bool IsNewRoad(int id) const;
    void AddRoadID(int id);
    void SaySomething(Speech speech);
    void SetEnableBounce(bool enable) { EnableBounceSolidCloud = enable; }

    void ActiveReviveConfirm();
    void Revive();
    void ReviveSkip() { Death(); }
    void Death();
    void UseShield(bool EnableShield);
    void OnShieldDestroy() { m_isShieldEnable = false; }
    void SetCheatUndie() { CheatUndie = true; }

    DeadType deadType() const { return m_deadType; }
    bool isIntroRoad() const { return m_isIntroRoad; }
    bool isInPerfectLanding() const { return m_isInPerfectLanding; }
    bool isOnSky() const { return m_isOnSky; }
    bool isCollidedRainbow() const { return m_isCollidedRainbow; }
    bool isShieldEnable() const { return m_isShieldEnable; }
    /// Take-offs from a road and perfect landings since the last reset (run report).
    int flightCount() const { return m_flightCount; }
    int perfectLandingCount() const { return m_perfectLandingCount; }

    void HashState(host::StateHasher& h) const override;
    host::StatePart HashPart() const override { return host::StatePart::Rider; }

    void ClearRoadIDs();

private:
    std::vector<int> m_roadIdsSorted;  // RoadIDList sorted, searched every flying frame
    bool InFlight() const {
        return m_mcStatus == MC_STATUS::ON_AIR_UP || m_mcStatus == MC_STATUS::ON_AIR_DOWN;
    }
    void StopAirBonusVFX();
    void PlayAirBonusVFX();
    host::RaycastHit2D Probe(host::Vector2 origin, host::Vector2 dir, float length) const;
    /// No road within reach: cloud ceiling, gravity and flight status.
    void Fly(host::Vector3 start, float dt, float gravity);
    /// A usable road under (fromAbove) or over the rider: bounce off it, or snap onto it,
    /// land and ride. Returns whether the rider now follows the road's direction.
    bool TouchRoad(const host::RaycastHit2D& hit, bool fromAbove, host::Vector2 o, float dt,
                   float gravityDefault, float& y);
    /// Too steep a touchdown: reflected off road direction g, slowed, still in flight.
    void Bounce(host::Vector2 g, float gravityDefault);
    /// Where a free move from `from` to `to` ends: short of the first road it would cross
    /// that can still carry the rider, else at `to`.
    host::Vector3 StopAboveRoadInTheWay(host::Vector3 from, host::Vector3 to) const;
    /// Touching down from a flight: perfect or normal, with its rewards and effects.
    void Land(const host::RaycastHit2D& front, float a, float slope);
    /// Riding along direction g: slope acceleration, status and the road's speed.
    void Ride(host::Vector2 g, float slope, const host::RaycastHit2D& front, float dt, float gravityDefault,
              float& y);
    static int RoadId(const host::RaycastHit2D& hit);
    float Modifier(float CharacterProfile::*field) const;
    /// The wired tuning sheets, or their defaults.
    const GameSetting& Settings() const;
    const ReviveSystemSetting& ReviveSettings() const;

    State m_state = State::IDLE;
    MC_STATUS m_mcStatus = MC_STATUS::INIT;
    DeadType m_deadType = DeadType::HOME;
    float m_currentSpeed = 0.f;
    bool m_isIntroRoad = true;
    bool m_isInPerfectLanding = false;
    bool m_isOnSky = false;
    bool m_isCollidedRainbow = false;
    host::Vector2 m_CloudHoleRangeX{0.f, 0.f};
    bool m_isShieldEnable = false;
    host::Animator* m_animator = nullptr;
    host::TrailRenderer* m_trail = nullptr;
    host::Collider2D* m_collider = nullptr;
    mutable host::Physics2D* m_physics = nullptr;  // the World's, kept by the first probe
    /// The current flight has bounced off a road; its next touchdown is a landing.
    bool m_hasBounced = false;
    int m_flightCount = 0;
    int m_perfectLandingCount = 0;
};
