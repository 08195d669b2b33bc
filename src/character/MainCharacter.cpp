#include "character/MainCharacter.h"

#include <algorithm>
#include <cmath>

#include "analytics/TrackingData.h"
#include "audio/SoundMgr.h"
#include "character/CharacterProfile.h"
#include "character/GlobalVFX.h"
#include "character/PerfectScoreText.h"
#include "character/Shield.h"
#include "character/SplashVFX.h"
#include "character/TrajectoryMgr.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "core/ReviveSystemSetting.h"
#include "core/UIEvents.h"
#include "host/Animator.h"
#include "host/Camera.h"
#include "host/Collider2D.h"
#include "host/GameObject.h"
#include "host/LayerMask.h"
#include "host/Log.h"
#include "host/ParticleSystem.h"
#include "host/SpriteRenderer.h"
#include "host/Physics2D.h"
#include "host/StateHasher.h"
#include "host/TrailRenderer.h"
#include "road/RoadMeshGenerator.h"
#include "road/RoadPart.h"
#include "scenery/GameCamera.h"
#include "tutorial/TutorialManager.h"

namespace {
using host::Vector2;
using host::Vector3;
constexpr Vector2 kRight{1.f, 0.f};
constexpr Vector2 kLeft{-1.f, 0.f};
constexpr Vector2 kUp{0.f, 1.f};
constexpr Vector2 kDown{0.f, -1.f};

Vector2 Reflect(Vector2 v, Vector2 n) { return v - n * (2.f * Vector2::Dot(v, n)); }
Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * host::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool InTutorial(TutorialManager::TUTORIAL_STEP step) {
    return TutorialManager::Instance && TutorialManager::Instance->IsInTutorial(step);
}
bool FinishedTutorial(TutorialManager::TUTORIAL_STEP step) {
    return TutorialManager::Instance && TutorialManager::Instance->IsFinishTutorial(step);
}
}  // namespace

void MainCharacter::Awake() {
    Instance = this;
    PerfectScoreTextList.clear();
    RoadIDList.clear();
    if (ShieldObject && !m_shield) m_shield = ShieldObject->GetComponent<Shield>();
    m_collider = GetComponent<host::Collider2D>();
    if (DisplayRenderer) m_animator = DisplayRenderer->gameObject().GetComponent<host::Animator>();
    GameEvents::CHARACTER_CHANGED.Subscribe(this, &MainCharacter::OnCharacterChanged);
    GameEvents::CHARACTER_EXPRESSION_CHANGED.Subscribe(this, &MainCharacter::SetupExpression);
    GameEvents::GAME_START.Subscribe(this, &MainCharacter::Reset);
    GameEvents::START_RUN_ON_INTRO_ROAD.Subscribe(this, &MainCharacter::OnStartRunOnIntroRoad);
    GameEvents::ROAD_DRAWN.Subscribe(this, &MainCharacter::OnRoadDrawn);
    GameEvents::COIN_DROP.Subscribe(this, &MainCharacter::CoinDrop);
    GameEvents::CLOUD_HOLE_CHANGED.Subscribe(this, &MainCharacter::OnCloudHoleChanged);
    UIEvents::REVIVE_CONFIRM.Subscribe(this, &MainCharacter::Revive);
    UIEvents::REVIVE_SKIP.Subscribe(this, &MainCharacter::ReviveSkip);
}

void MainCharacter::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MainCharacter::Start() {
    if (Display) m_trail = Display->GetComponent<host::TrailRenderer>();
    defaultPosition = transform().position();
    raycastVectorOffset = {raycastAngleOffset, 0.f};
    velocityVector = {1.f, 0.f};
    snowRoadLayerMask = host::LayerMask::GetMask({"SnowRoad"});
    LoadGameSetting();
}

void MainCharacter::LoadGameSetting() {
    if (!gameSetting) return;
    startSpeed = gameSetting->MC_StartSpeed;
    maxSpeed = gameSetting->MC_MaxSpeed + Modifier(&CharacterProfile::MC_MaxSpeed_Modifier);
    minSpeed = gameSetting->MC_MinSpeed;
    maxHeightPlayerCanJump = gameSetting->MC_MaxJumpHeight;
    accelerateOnAir = gameSetting->AccelerateOnAir;
}

float MainCharacter::Modifier(float CharacterProfile::*field) const {
    return m_charProfile ? m_charProfile->*field : 0.f;
}

void MainCharacter::OnCharacterChanged(CharacterProfile* profile) {
    m_charProfile = profile;
    if (profile && AirBonus_VFX) AirBonus_VFX->SetStartColor(profile->AirBonusTrailColor);
    if (profile && m_animator && profile->AnimatorExpression) m_animator->SetController(profile->AnimatorExpression);
    LoadGameSetting();
    ActionExt::Raise(GameEvents::REQUEST_CHANGE_CHARACTER_EXPRESSION, CharacterExpression::NORMAL);
}

void MainCharacter::SetupExpression(CharacterExpression expression) {
    if (!m_animator) return;
    switch (expression) {
        case CharacterExpression::NORMAL: m_animator->SetTrigger("NORMAL"); break;
        case CharacterExpression::COLLECT:
        case CharacterExpression::PERFECT_SLIDE: m_animator->SetTrigger("HAPPY"); break;
        case CharacterExpression::ENERGY_LOW:
        case CharacterExpression::EVENT: m_animator->SetTrigger("SAD"); break;
        default: break;
    }
}

void MainCharacter::Reset() {
    m_isIntroRoad = true;
    m_isInPerfectLanding = false;
    m_isOnSky = false;
    onairTimer = 0.f;
    accelerate = 0.1f;
    SetState(State::IDLE);
    if (inGameData) {
        inGameData->SetGravityType(ReverseGravityType::Down);
        gravitySpeed = inGameData->Gravity_Default();
    }
    transform().SetPosition(defaultPosition);
    transform().SetRotation(host::Quaternion::identity());
    SetStatus(MC_STATUS::INIT);
    velocityVector = {1.f, 0.f};
    if (gameSetting) {
        startSpeed = gameSetting->MC_StartSpeed;
        accelerateOnAir = gameSetting->AccelerateOnAir;
    }
    m_currentSpeed = startSpeed;
    StopAirBonusVFX();
    RoadIDList.clear();
    m_isCollidedRainbow = false;
    UseShield(m_charProfile && m_charProfile->HaveShield());
    if (MagnetObject) MagnetObject->SetActive(m_charProfile && m_charProfile->HaveMagnet());
    m_flightCount = 0;
    m_perfectLandingCount = 0;
    m_hasBounced = false;
}

void MainCharacter::OnStartRunOnIntroRoad() {
    if (m_state == State::IDLE) SetState(State::RUN_INTRO);
}

void MainCharacter::OnRoadDrawn() {
    if (m_state == State::RUN_INTRO || m_state == State::WAIT_FOR_INPUT) ActionExt::Raise(GameEvents::END_INTRO);
}

void MainCharacter::CoinDrop(int) {
    if (trackingData) trackingData->SetCountSoftCurrency(trackingData->CountSoftCurrency() + 1);
}

float MainCharacter::currentSpeed() const {
    float intro = gameSetting ? gameSetting->MC_Speed_At_Intro : 50.f;
    if (TutorialManager::Instance && TutorialManager::Instance->IsInTutorial())
        return m_state == State::RUN_INTRO ? intro : m_currentSpeed;
    return m_state == State::PLAYING ? m_currentSpeed : intro;
}

void MainCharacter::SetCurrentSpeed(float value) {
    if (m_state != State::PLAYING) return;
    m_currentSpeed = std::clamp(value, minSpeed, std::max(minSpeed, maxSpeed));
}

void MainCharacter::SetState(State state) {
    m_state = state;
    if (inGameData) inGameData->SetMcState(state);
}

void MainCharacter::SetStatus(MC_STATUS status) {
    if (status == m_mcStatus) return;
    ActionExt::Raise(GameEvents::MC_STATUS_CHANGED, status);
    if (status == MC_STATUS::ON_AIR_DOWN) transform().SetLocalRotation(host::Quaternion::identity());
    const bool wasRiding = m_mcStatus == MC_STATUS::CLIMB_UP || m_mcStatus == MC_STATUS::GO_STRAIGHT ||
                           m_mcStatus == MC_STATUS::SLIDE_DOWN;
    m_mcStatus = status;
    if (wasRiding && InFlight()) ++m_flightCount;
    if (status == MC_STATUS::ON_AIR_UP) {
        if (trackingData) trackingData->SetEnergyRegenNum(trackingData->EnergyRegenNum() + 1);
    }
}

bool MainCharacter::IsNewRoad(int id) const {
    return std::find(RoadIDList.begin(), RoadIDList.end(), id) == RoadIDList.end();
}

void MainCharacter::AddRoadID(int id) {
    if (IsNewRoad(id)) RoadIDList.push_back(id);
}

void MainCharacter::SaySomething(Speech speech) { ActionExt::Raise(GameEvents::SAY_SOMETHING, speech); }

// ---- the fixed step ---------------------------------------------------------------

void MainCharacter::CommonUpdate(float dt) {
    if (m_state == State::PLAYING && InFlight()) onairTimer += dt;
    SetupCamera();
    if (IsInActionPhase()) {
        GoSki(dt);
        GameCamera* cam = GameCamera::Instance;
        if (cam) {
            Vector3 p = transform().position();
            if (p.x < cam->GetCameraLeftBoundX() - 2.f) {
                m_deadType = DeadType::BOUNCE;
                ActiveReviveConfirm();
            } else if (p.y < -2.f - cam->OrthoSize()) {
                m_deadType = DeadType::FALL;
                ActiveReviveConfirm();
            }
            if (m_isIntroRoad && transform().position().x > cam->transform().position().x) {
                m_isIntroRoad = false;
                ActionExt::Raise(GameEvents::END_RUN_ON_INTRO_ROAD);
            }
        }
        if (m_state == State::RUN_INTRO && !m_isIntroRoad)
            SetState(FinishedTutorial(TutorialManager::TUTORIAL_STEP::FIRST_TIME_TUTORIAL) ? State::WAIT_FOR_INPUT
                                                                                            : State::PLAYING);
    }
    OnAirBehavior(dt);
    SpeedBoostBehavior(dt);
}

void MainCharacter::SetupCamera() {
    GameCamera* cam = GameCamera::Instance;
    if (!cam) return;
    using CS = GameCamera::CAMERA_STATUS;
    CS status = CS::ZOOM_NORMAL;
    if (inGameData && inGameData->IsInReverseGravityStage() && gameSetting) {
        status = gameSetting->ForceZoomSize_Reverse;
    } else if (gameSetting) {
        const GameSetting& s = *gameSetting;
        float y = transform().position().y;
        float vx = velocityVector.normalized().x * currentSpeed();
        int height = y > s.ZoomOutYtriggerV3 ? 4 : y > s.ZoomOutYtriggerV2 ? 3 : y > s.ZoomOutYtriggerV1 ? 2 : 0;
        int speed = vx > s.ZoomOutSpeedTriggerV3 ? 3 : vx > s.ZoomOutSpeedTriggerV2 ? 2 : vx > s.ZoomOutSpeedTriggerV1 ? 1 : 0;
        status = static_cast<CS>(std::max(height, speed));
    }
    cam->SetZoomStatus(status);
    cam->EnterRainbow(m_isCollidedRainbow);
}

host::RaycastHit2D MainCharacter::Probe(Vector2 origin, Vector2 dir, float length) const {
    return World().Get<host::Physics2D>().Raycast(origin, dir, length, snowRoadLayerMask);
}

int MainCharacter::RoadId(const host::RaycastHit2D& hit) {
    return hit.collider ? static_cast<int>(hit.collider->GetInstanceID()) : -1;
}

void MainCharacter::GoSki(float dt) {
    const Vector3 start = transform().position();
    const Vector2 o{start.x, start.y};
    float y = start.y;
    const float gravity = inGameData ? inGameData->Gravity() : 4.f;
    const float gravityDefault = inGameData ? inGameData->Gravity_Default() : 2.f;
    bool onRoad = false;

    sensorVector = kDown;
    host::RaycastHit2D upHit = Probe(o, kUp, 5.f);
    host::RaycastHit2D downHit = Probe(o, kDown, 5.f);

    if (!upHit && !downHit) {
        Fly(start, dt, gravity);
    } else {
        airTimer = 0.f;
        auto usable = [&](const host::RaycastHit2D& hit) {
            if (!hit) return false;
            float d = (hit.point - o).magnitude();
            int id = RoadId(hit);
            return d < offsetFootWithGround && (id == currentRoadID || IsNewRoad(id));
        };
        bool downOk = usable(downHit);
        bool upOk = !downOk && usable(upHit);
        const host::RaycastHit2D* hit = downOk ? &downHit : upOk ? &upHit : nullptr;
        // A rebound still leaving the road it bounced off has not come down yet: it flies
        // on instead of being caught and bounced again.
        if (hit && m_hasBounced && InFlight() && Vector2::Dot(velocityVector, hit->normal) > 0.f)
            hit = nullptr;
        if (!hit) {
            // A road is in range but not close: fall towards it.
            gravitySpeed += gravity * dt;
            velocityVector = velocityVector.normalized() * currentSpeed() + kDown * (dt * gravitySpeed);
        } else {
            onRoad = TouchRoad(*hit, downOk, o, dt, gravityDefault, y);
        }
    }

    // Move. A step that did not follow a road may be longer than the snap distance: it
    // stops short of a road it would cross, so that the next step comes down on it.
    Vector3 next{start.x + velocityVector.x * dt, y + velocityVector.y * dt, start.z};
    if (!onRoad) next = StopAboveRoadInTheWay({start.x, y, start.z}, next);
    if (inGameData && next.y >= maxHeightPlayerCanJump && inGameData->IsInReverseGravityStage())
        inGameData->SetGravityType(ReverseGravityType::Down);
    transform().SetPosition(next);
    if (inGameData) {
        inGameData->IncreaseDistance(next.x - start.x);
        inGameData->UpdateSpeed(currentSpeed());
        inGameData->SetPlayerPosition(next);
        inGameData->SetMCStatus(m_mcStatus);
        inGameData->SetMCVelocity(velocityVector);
    }
}

bool MainCharacter::TouchRoad(const host::RaycastHit2D& hit, bool fromAbove, Vector2 o, float dt,
                              float gravityDefault, float& y) {
    const bool touchingDown = InFlight();
    sensorVector = fromAbove ? kDown : kUp;
    if (touchingDown) {
        if (RoadPart* part = hit.collider->gameObject().GetComponent<RoadPart>()) part->CharacterHitRoad();
        SetState(State::PLAYING);
    }
    host::RaycastHit2D rear = Probe(o - raycastVectorOffset, sensorVector, 2.f);
    host::RaycastHit2D front = Probe(o + raycastVectorOffset, sensorVector, 2.f);
    Vector2 g;
    float slope = 0.f, a = 0.f;
    if (front) {
        if (rear) {
            g = front.point - rear.point;
        } else {
            // At the very start of a road there is no rear point: ride along the
            // surface at the front hit, oriented left to right.
            g = {front.normal.y, -front.normal.x};
            if (g.x < 0.f) g = -g;
        }
        if (g.sqrMagnitude() < 1e-12f) g = kRight;
        slope = Vector2::SignedAngle(kRight, g);
        a = Vector2::Angle(velocityVector, g);
        // Decided before the snap: a rider pulled onto the road first would start its
        // rebound inside the snap distance and be caught and bounced again every step.
        // One bounce per flight: the rider comes down from it onto the road.
        if (touchingDown && a > angleMCStartBounce && m_state == State::PLAYING && !m_hasBounced) {
            Bounce(g, gravityDefault);
            if (TrajectoryMgr::Instance) TrajectoryMgr::Instance->UpdateVelocityInfo(velocityVector);
            return false;
        }
    }
    // Snap.
    if (fromAbove)
        y = hit.point.y - 0.01f + (offsetFootWithGround - 0.1f);
    else
        y = hit.point.y - 0.01f - (offsetFootWithGround - 0.1f);
    lastHitColliderID = RoadId(hit);
    m_hasBounced = false;
    // No road ahead under the front probe: the velocity stays the flight's, so the move
    // is checked like a free one.
    if (!front) return false;
    if (touchingDown) Land(front, a, slope);
    Ride(g, slope, front, dt, gravityDefault, y);
    if (TrajectoryMgr::Instance) TrajectoryMgr::Instance->UpdateVelocityInfo(velocityVector);
    return true;
}

void MainCharacter::Bounce(Vector2 g, float gravityDefault) {
    Vector2 n = Perpendicular(g).normalized();
    Vector2 r = Reflect(velocityVector, n);
    transform().SetLocalEulerAngles({0.f, 0.f, Vector2::SignedAngle(kLeft, r)});
    gravitySpeed = gravityDefault;
    SetCurrentSpeed(currentSpeed() - bounceDecreaseSpeed);
    velocityVector = r.normalized() * currentSpeed();
    m_hasBounced = true;
    ActionExt::Raise(SplashVFX::LANDING_SPLASH, SplashVFX::SplashType::BAD, transform().position());
}

Vector3 MainCharacter::StopAboveRoadInTheWay(Vector3 from, Vector3 to) const {
    const Vector2 motion{to.x - from.x, to.y - from.y};
    const float length = motion.magnitude();
    if (!(length > 0.f)) return to;
    host::RaycastHit2D hit = Probe({from.x, from.y}, motion, length);
    if (!hit || std::fabs(hit.normal.y) < 1e-4f) return to;
    // Roads the rider has left behind do not catch it, so they do not stop it either.
    int id = RoadId(hit);
    if (id != currentRoadID && !IsNewRoad(id)) return to;
    // Straight above (or below) the crossing, on the side the rider came from, well inside
    // the snap distance whatever the road's slope.
    const float side = hit.normal.y > 0.f ? 1.f : -1.f;
    return {hit.point.x, hit.point.y + side * 0.5f * offsetFootWithGround, to.z};
}

void MainCharacter::Fly(host::Vector3 start, float dt, float gravity) {
    const float cloud = gameSetting ? gameSetting->SolidCloudHeight : 8.f;
    if (m_mcStatus == MC_STATUS::ON_AIR_UP && start.y > cloud) {
        if (m_CloudHoleRangeX.x < start.x && start.x < m_CloudHoleRangeX.y) {
            m_isOnSky = true;
        } else if (!m_isOnSky && EnableBounceSolidCloud) {
            velocityVector = Reflect(velocityVector, Vector2{1.f, start.y}.normalized());
            velocityVector = Rotate(velocityVector, 0.5f * Vector2::SignedAngle(velocityVector, kRight));
            SetCurrentSpeed(currentSpeed() - (gameSetting ? gameSetting->SolidCloudReduceSpeed : 8.f));
            ActionExt::Raise(GlobalVFX::PLAY_VFX, GlobalVFX::VFXDefine::HIT_SOLID_CLOUD, transform().position());
        }
    } else if (m_mcStatus != MC_STATUS::ON_AIR_UP && m_isOnSky && start.y < cloud) {
        m_isCollidedRainbow = false;
        if (trackingData) trackingData->SetCountReachTheSky(trackingData->CountReachTheSky() + 1);
        ActionExt::Raise(GameEvents::MC_BACK_TO_PLAYGROUND);
        ActionExt::Raise(GameEvents::END_SAY_SOMETHING);
        m_isOnSky = false;
    }
    accelerate = accelerateOnAir;
    if (gameSetting && airTimer < gameSetting->airSpeedTimer && m_state == State::PLAYING)
        SetCurrentSpeed(currentSpeed() + accelerate * dt);
    gravitySpeed += gravity * dt;
    velocityVector = velocityVector.normalized() * currentSpeed();
    if (TrajectoryMgr::Instance) TrajectoryMgr::Instance->UpdateVelocityInfo(velocityVector);
    velocityVector += sensorVector * (dt * gravitySpeed);
    SetStatus(velocityVector.y < 0.f ? MC_STATUS::ON_AIR_DOWN : MC_STATUS::ON_AIR_UP);
    airTimer += dt;
    if (lastHitColliderID >= 0) AddRoadID(lastHitColliderID);
}

void MainCharacter::Land(const host::RaycastHit2D& front, float a, float slope) {
    const float a2 = Vector2::SignedAngle(velocityVector, kRight);
    const GameSetting* s = gameSetting;
    float perfectGround = s ? s->PerfectAngleBetweenVelocityAndGroundVector : 10.f;
    float perfectRight = s ? s->PerfectAngleBetweenVelocityAndRightVector : 15.f;
    bool byAngles = sensorVector == kDown && a <= perfectGround && a2 > perfectRight;
    bool perfect = (byAngles || InTutorial(TutorialManager::TUTORIAL_STEP::SECOND_TIME_TUTORIAL)) &&
                   !InTutorial(TutorialManager::TUTORIAL_STEP::FIRST_TIME_TUTORIAL);
    if (perfect) {
        SaySomething(Speech::PERFECT_LANDING);
        ActionExt::Raise(GameEvents::CHARACTER_LAND_PERFECT_ROAD,
                         Vector3{front.point.x, front.point.y, 0.f});
        m_isInPerfectLanding = true;
        ++m_perfectLandingCount;
        SpeedBoostAngleTrigger();
        sound::Play(SoundDefine::ID::SPEED_BOOST);
        ActionExt::Raise(GameEvents::REQUEST_CHANGE_CHARACTER_EXPRESSION,
                         CharacterExpression::PERFECT_SLIDE);
        ActionExt::Raise(SplashVFX::LANDING_SPLASH, SplashVFX::SplashType::PERFECT,
                         transform().position());
        if (perfectLandingFX) perfectLandingFX->Play();
    } else {
        SpeedBoostSetTimer = false;
        SpeedBoostTimer = 0.f;
        if (slope < -1.f && normalAccelerateFX) normalAccelerateFX->Play();
        ActionExt::Raise(SplashVFX::LANDING_SPLASH, SplashVFX::SplashType::NORMAL,
                         transform().position());
        sound::Play(SoundDefine::ID::LAND_SLOPE);
    }
    ActionExt::Raise(GameEvents::MC_LAND_ON_ROAD, slope);
}

void MainCharacter::Ride(host::Vector2 g, float slope, const host::RaycastHit2D& front, float dt, float gravityDefault,
                         float& y) {
    transform().SetLocalEulerAngles({0.f, 0.f, slope});
    const GameSetting* s = gameSetting;
    const float d = std::clamp(std::fabs(slope) / 90.f, 0.f, 1.f);
    const bool onTop = sensorVector == kDown;
    // The modifier follows the probe direction, not the slope: on top the climb one, underneath the descent one.
    const float probeModifier = onTop ? Modifier(&CharacterProfile::MaxAccelerateClimbUpSlope_Modifier)
                                 : Modifier(&CharacterProfile::MaxAccelerateSlideDownSlope_Modifier);
    auto climb = [&] {
        return s ? s->ClimbUpSlopeAccelerateCurve.Evaluate(d) * (s->MaxAccelerateClimbUpSlope + probeModifier)
                 : 0.f;
    };
    auto slide = [&] {
        return s ? s->SlideDownSlopeAccelerateCurve.Evaluate(d) *
                       (s->MaxAccelerateSlideDownSlope + probeModifier)
                 : 0.f;
    };
    if (slope > 0.f) {
        if (onTop) {
            accelerate = climb();
            SetStatus(MC_STATUS::CLIMB_UP);
            y += 0.1f;
        } else {
            accelerate = slide();
            SetStatus(MC_STATUS::SLIDE_DOWN);
        }
    } else if (slope < 0.f) {
        if (onTop) {
            accelerate = slide();
            SetStatus(MC_STATUS::SLIDE_DOWN);
        } else {
            accelerate = climb();
            SetStatus(MC_STATUS::CLIMB_UP);
            y -= 0.1f;
        }
    } else {
        accelerate = (s ? s->AccelerateWhenGoStraight : 0.1f) +
                     Modifier(&CharacterProfile::AccelerateWhenGoStraight_Modifier);
        SetStatus(MC_STATUS::GO_STRAIGHT);
    }
    StopAirBonusVFX();
    SetCurrentSpeed(currentSpeed() + accelerate * dt);
    velocityVector = g.normalized() * currentSpeed();
    gravitySpeed = gravityDefault;
    currentRoadID = RoadId(front);
}

// ---- flight rewards ----------------------------------------------------------------

void MainCharacter::OnAirBehavior(float dt) {
    if (!InFlight() || !gameSetting) return;
    bool drawing = RoadMeshGenerator::Instance && RoadMeshGenerator::Instance->IsDrawing();
    if (onairTimer > gameSetting->AirEnergyTimerTrigger && !drawing &&
        !InTutorial(TutorialManager::TUTORIAL_STEP::FIRST_TIME_TUTORIAL)) {
        if (inGameData) inGameData->IncreaseCurrentFuel(gameSetting->ValueWinByAir * dt);
        PlayAirBonusVFX();
    }
}

void MainCharacter::PlayAirBonusVFX() {
    if (!AirBonus_VFX) return;
    AirBonus_VFX->Play();
    AirBonus_VFX->Emit(1);
}

void MainCharacter::StopAirBonusVFX() {
    onairTimer = 0.f;
    if (AirBonus_VFX) AirBonus_VFX->Stop();
}

void MainCharacter::SpeedBoostAngleTrigger() {
    if (SpeedBoostSetTimer)
        SpeedBoostTimer = 0.f;
    else
        SpeedBoostSetTimer = true;
    const GameSetting* s = gameSetting;
    float value = s ? s->SpeedBonusColliderValue : 2.5f;
    float end = s ? s->SpeedBoostEnd : 1.5f;
    speedBoostValue = end != 0.f ? value / end * World().time().fixedDeltaTime() : 0.f;
    SpeedBootRef = s ? s->SpeedBonusColliderTimer : 1.5f;
    if (inGameData) inGameData->IncreaseCurrentFuel(s ? s->EnergyBonusSpeedBoost : 10.f);
    if (trackingData) trackingData->SetCountSpeedBoost(trackingData->CountSpeedBoost() + 1);
}

void MainCharacter::SpeedBoostBehavior(float dt) {
    if (!SpeedBoostSetTimer || World().time().timeScale() == 0.f) return;
    SpeedBoostTimer += dt;
    SetCurrentSpeed(currentSpeed() + speedBoostValue);
    if (SpeedBoostTimer > SpeedBootRef) {
        SpeedBoostSetTimer = false;
        SpeedBoostTimer = 0.f;
    }
}

void MainCharacter::AddPerfectLandingScore() {
    PerfectScoreText* text = GetPerfectTextScore();
    if (!text) return;
    text->SetBonusText(gameSetting ? gameSetting->BonusScoreOnPerfectLanding : 10);
    text->gameObject().SetActive(true);
}

PerfectScoreText* MainCharacter::GetPerfectTextScore() {
    for (auto it = PerfectScoreTextList.rbegin(); it != PerfectScoreTextList.rend(); ++it)
        if (!(*it)->gameObject().activeSelf()) return *it;
    host::GameObject& copy = World().Instantiate(perfectScoreBonusText, &gameObject(), false);
    PerfectScoreText* text = copy.GetComponent<PerfectScoreText>();
    if (!text) text = &copy.AddComponent<PerfectScoreText>();
    PerfectScoreTextList.push_back(text);
    return text;
}

// ---- contacts, losses and revive -----------------------------------------------------

void MainCharacter::OnTriggerEnter2D(host::Collider2D& other) {
    host::GameObject& o = other.gameObject();
    const bool hazard = o.CompareTag("Wall") || o.CompareTag("Rocket") || o.CompareTag("Laser");
    // Only a rider that is riding can be lost: one already waiting for the revive offer,
    // or dead, is not lost a second time.
    if (hazard && !CheatUndie && !m_isShieldEnable && IsInActionPhase() && !m_isIntroRoad) {
        if (o.CompareTag("Wall")) {
            m_deadType = DeadType::WALL;
            sound::Pause(SoundDefine::ID::DEAD_WALL_TRIGGER);
            sound::Play(SoundDefine::ID::DEAD_WALL_HIT_MC);
        } else if (o.CompareTag("Rocket")) {
            m_deadType = DeadType::ROCKET;
            sound::Play(SoundDefine::ID::ROCKET_HIT_MC);
        } else {
            m_deadType = DeadType::LASER_STATIC;
            sound::Play(SoundDefine::ID::LASER_SHOCK);
        }
        sound::Pause(SoundDefine::ID::LASER_ON);
        ActiveReviveConfirm();
        host::Log::Info("Dead by: " + o.tag());
    }
    if (o.CompareTag("Rainbow")) {
        host::Log::Info("Collide Rainbow");
        m_isCollidedRainbow = true;
        ActionExt::Raise(GameEvents::MC_ENTER_RAINBOW);
        SaySomething(Speech::ENTER_RAINBOW);
    }
}

void MainCharacter::ActiveReviveConfirm() {
    if (m_isIntroRoad || !IsInActionPhase()) return;
    SetState(State::WAIT_FOR_REVIVE);
    ActionExt::Raise(UIEvents::REVIVE_OPTION_SHOW);
    sound::Play(SoundDefine::ID::GAMEOVER);
}

void MainCharacter::Revive() {
    m_deadType = DeadType::HOME;
    Reset();
    m_isIntroRoad = false;
    Vector2 p = reviveSetting ? reviveSetting->MC_RevivePosition : Vector2{};
    transform().SetPosition({p.x, p.y, 0.f});
    velocityVector = kDown;
    SetState(State::PLAYING);
}

void MainCharacter::Death() {
    sound::Pause(SoundDefine::ID::LASER_ON);
    SetState(State::DEATH);
    if (trackingData) trackingData->SetDeadType(m_deadType);
    ActionExt::Raise(UIEvents::DEAD_TOOL_TIP, m_deadType);
}

void MainCharacter::UseShield(bool EnableShield) {
    if (EnableShield && m_shield) m_shield->SetShieldDisableCallback([this] { OnShieldDestroy(); });
    if (ShieldObject) ShieldObject->SetActive(m_charProfile && m_charProfile->HaveShield());
    m_isShieldEnable = EnableShield;
}

void MainCharacter::HashState(host::StateHasher& h) const {
    h.Add(transform().position());
    h.Add(transform().localRotation().z);
    h.Add(static_cast<int>(m_state));
    h.Add(static_cast<int>(m_mcStatus));
    // The cause of the last loss stays until a revive; it means something only once lost.
    if (m_state == State::WAIT_FOR_REVIVE || m_state == State::DEATH) h.Add(static_cast<int>(m_deadType));
    h.Add(m_currentSpeed);
    h.Add(velocityVector);
    h.Add(sensorVector);
    h.Add(gravitySpeed);
    h.Add(accelerate);
    h.AddRef(currentRoadID);
    h.AddRef(lastHitColliderID);
    h.Add(static_cast<uint64_t>(RoadIDList.size()));
    for (int id : RoadIDList) h.AddRef(id);
    h.Add(airTimer);
    h.Add(onairTimer);
    h.Add(SpeedBoostSetTimer);
    h.Add(SpeedBoostTimer);
    h.Add(speedBoostValue);
    h.Add(m_isIntroRoad);
    h.Add(m_isInPerfectLanding);
    h.Add(m_isOnSky);
    h.Add(m_isCollidedRainbow);
    h.Add(m_isShieldEnable);
    h.Add(m_flightCount);
    h.Add(m_perfectLandingCount);
}
