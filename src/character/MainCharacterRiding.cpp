#include <algorithm>
#include <cmath>

#include "character/CharacterProfile.h"
#include "character/MainCharacter.h"
#include "character/MainCharacterHelpers.h"
#include "character/TrajectoryMgr.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/physics/Collider2D.h"
#include "host/object/GameObject.h"
#include "host/physics/Physics2D.h"
#include "road/RoadPart.h"
#include "scenery/GameCamera.h"

using host::Vector2;
using host::Vector3;
using namespace main_character;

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
    // Found once, when first cast with (as before: the service is made by whoever asks first).
    if (!m_physics) m_physics = &World().Get<host::Physics2D>();
    return m_physics->Raycast(origin, dir, length, snowRoadLayerMask);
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
    auto usable = [&](const host::RaycastHit2D& hit) {
        if (!hit) return false;
        float d = (hit.point - o).magnitude();
        int id = RoadId(hit);
        return d < offsetFootWithGround && (id == currentRoadID || IsNewRoad(id));
    };
    // A road close underfoot is ridden whatever lies above: the probe up is cast only
    // when the one down does not settle it.
    host::RaycastHit2D downHit = Probe(o, kDown, 5.f);
    const bool downOk = usable(downHit);
    host::RaycastHit2D upHit = downOk ? host::RaycastHit2D{} : Probe(o, kUp, 5.f);

    if (!upHit && !downHit) {
        Fly(start, dt, gravity);
    } else {
        airTimer = 0.f;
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
    // Coming down on the very end of a piece, where the front probe already misses it: the
    // piece is ridden from the hit. Kept in flight, a rider falling straight down would be
    // snapped back above the end every step and hang there.
    if (!front && touchingDown) {
        front = hit;
        rear = {};
    }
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

void MainCharacter::Ride(host::Vector2 g, float slope, const host::RaycastHit2D& front, float dt, float gravityDefault,
                         float& y) {
    transform().SetLocalEulerAngles({0.f, 0.f, slope});
    const GameSetting& s = Settings();
    const float d = std::clamp(std::fabs(slope) / 90.f, 0.f, 1.f);
    const bool onTop = sensorVector == kDown;
    // The modifier follows the probe direction, not the slope: on top the climb one, underneath the descent one.
    const float probeModifier = onTop ? Modifier(&CharacterProfile::MaxAccelerateClimbUpSlope_Modifier)
                                 : Modifier(&CharacterProfile::MaxAccelerateSlideDownSlope_Modifier);
    auto climb = [&] {
        return s.ClimbUpSlopeAccelerateCurve.Evaluate(d) * (s.MaxAccelerateClimbUpSlope + probeModifier);
    };
    auto slide = [&] {
        return s.SlideDownSlopeAccelerateCurve.Evaluate(d) * (s.MaxAccelerateSlideDownSlope + probeModifier);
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
        accelerate =
            s.AccelerateWhenGoStraight + Modifier(&CharacterProfile::AccelerateWhenGoStraight_Modifier);
        SetStatus(MC_STATUS::GO_STRAIGHT);
    }
    StopAirBonusVFX();
    SetCurrentSpeed(currentSpeed() + accelerate * dt);
    velocityVector = g.normalized() * currentSpeed();
    gravitySpeed = gravityDefault;
    currentRoadID = RoadId(front);
}
