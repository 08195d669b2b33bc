/*
 * Runs one laser beam from spawn to pool as a state machine driven by a timer. OnSpawn copies the
 * stage entry, places the beam and enters PREPARING; LateUpdate then re-pins it to the camera,
 * compares timeCounter with the two durations and moves it on to FIRING and INACTIVE. SetupState
 * holds the side effects of a state, such as visibility, collider and sound, while SetPosition
 * handles the geometry. LateUpdate does nothing until a laser entry has arrived, because
 * laserParam is still null.
 */
#include "items/LaserItem.h"

#include <algorithm>

#include "audio/SoundMgr.h"
#include "host/object/StateHasher.h"
#include "host/object/World.h"
#include "host/physics/Collider2D.h"
#include "host/render/Animator.h"
#include "items/PoolReturn.h"
#include "scenery/GameCamera.h"

namespace {
void Show(host::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void LaserItem::Awake() {
    Show(circleLeft, false);
    Show(circleRight, false);
    Show(laserLine, false);
    if (beamCollider) beamCollider->SetEnabled(false);
}

void LaserItem::SetLaserState(State s) {
    // LateUpdate may ask for a state again, so a repeat must not restart its sounds and animation.
    if (s == m_laserState) return;
    m_laserState = s;
    SetupState(s);
}

void LaserItem::SetupState(State s) {
    switch (s) {
        case State::PREPARING:
            if (animator) animator->Play("LaserGetIn", 0.f);
            Show(laserLine, true);
            Show(circleLeft, true);
            Show(circleRight, true);
            // A charging beam is a warning: it cannot hurt yet.
            if (beamCollider) beamCollider->SetEnabled(false);
            sound::Play(SoundDefine::ID::LASER_CHARGING);
            break;
        case State::FIRING:
            if (animator) animator->SetTrigger("Fire");
            if (beamCollider) beamCollider->SetEnabled(true);
            sound::Pause(SoundDefine::ID::LASER_CHARGING);
            sound::Play(SoundDefine::ID::LASER_ON);
            break;
        case State::INACTIVE:
            Show(circleLeft, false);
            Show(circleRight, false);
            Show(laserLine, false);
            if (beamCollider) beamCollider->SetEnabled(false);
            break;
        case State::APPEAR:
            break;
    }
}

void LaserItem::OnSpawn(const SubStageEntries::InStage* laser) {
    const auto* param = dynamic_cast<const SubStageEntries::LaserInStage*>(laser);
    // An entry of another type, or null, leaves the item exactly as it was.
    if (!param) return;
    m_param = *param;
    laserParam = &m_param;
    timeCounter = 0.f;
    float camX = GameCamera::Instance ? GameCamera::Instance->transform().position().x : 0.f;
    transform().SetPosition({camX, param->laserPosY, 0.f});
    // The sign carries the direction: going from 1 to 4 at speed 2 gives 2, going from 4 to 1
    // gives -2. SetPosition uses that sign to choose its clamp.
    velocityVector = {0.f,
                      param->laserPosY < param->laserMovingDesY ? param->speedMoving : -param->speedMoving};
    SetPosition(0.f);
    if (m_laserState != State::PREPARING) {
        m_laserState = State::PREPARING;
        SetupState(State::PREPARING);
    }
    if (animator) animator->SetTrigger("Preparing");
}

void LaserItem::SetPosition(float dt) {
    if (!laserParam) return;
    float y = laserParam->laserPosY;
    if (laserParam->isMoving && m_laserState == State::FIRING) {
        // Steps on from the current height and clamps at the target, so a long frame cannot
        // overshoot. At 3.9, rising at 2 towards 4, a step of 0.1 s gives 4.1, which is cut to 4.
        y = transform().position().y + velocityVector.y * dt;
        y = velocityVector.y > 0.f ? std::min(y, laserParam->laserMovingDesY)
                                   : std::max(y, laserParam->laserMovingDesY);
    }
    GameCamera* cam = GameCamera::Instance;
    float camX = cam ? cam->transform().position().x : 0.f;
    transform().SetPosition({camX, y, 0.f});
    // Without a camera the beam sits at x 0, and the end caps and line keep their previous x and
    // width.
    if (!cam) return;
    auto pin = [](host::GameObject* cap, float x) {
        if (cap) cap->transform().SetPosition({x, cap->transform().position().y, 0.f});
    };
    const float left = cam->GetCameraLeftBoundX(), right = cam->GetCameraRightBoundX();
    pin(circleLeft, left + 0.6f);
    pin(circleRight, right - 0.5f);
    // The beam (and its collider) spans the view at every zoom.
    if (laserLine) {
        host::Vector3 s = laserLine->transform().localScale();
        laserLine->transform().SetLocalScale({right - left, s.y, s.z});
    }
}

void LaserItem::BackToPool() {
    // Both sounds are paused because this method is public and may be called in the middle of
    // charging or firing.
    sound::Pause(SoundDefine::ID::LASER_CHARGING);
    sound::Pause(SoundDefine::ID::LASER_ON);
    items::ReturnToPool(gameObject());
}

void LaserItem::LateUpdate() {
    if (m_laserState == State::INACTIVE || !laserParam) return;
    const float dt = World().time().deltaTime();
    SetPosition(dt);
    // The end is tested first, since a counter past both durations is also past the first. With 1
    // s of preparing and 2 s of life, the beam fires once the counter exceeds 1 and ends once it
    // exceeds 3.
    if (timeCounter > laserParam->timePreparingLaser + laserParam->timeLaserExist) {
        SetLaserState(State::INACTIVE);
        sound::Pause(SoundDefine::ID::LASER_ON);
        sound::Play(SoundDefine::ID::LASER_OFF);
        BackToPool();
        return;
    } else if (timeCounter > laserParam->timePreparingLaser && m_laserState != State::FIRING) {
        SetLaserState(State::FIRING);
    }
    timeCounter += dt;
}

void LaserItem::HashState(host::StateHasher& h) const {
    h.Add(static_cast<int>(m_laserState));
    h.Add(timeCounter);
    h.Add(velocityVector);
}
