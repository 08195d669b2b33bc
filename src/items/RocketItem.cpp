/*
 * Drives one rocket through warning, launch and flight, with LateUpdate choosing the next step
 * from timers. OnSpawn copies the stage entry and starts in Indicator if the rocket follows the
 * rider, or in Flashing if it does not. During the warning the object is held just inside a screen
 * edge; Launch moves it to the edge itself. Flight is first relative to the screen, until T has
 * passed, and then in world space until the rocket is beyond the far margin and goes back to the
 * pool.
 */
#include "items/RocketItem.h"

#include <algorithm>

#include "audio/SoundMgr.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/object/StateHasher.h"
#include "host/object/World.h"
#include "host/render/Animator.h"
#include "host/render/ParticleSystem.h"
#include "items/PoolReturn.h"
#include "scenery/GameCamera.h"

namespace {
float LeftBound() { return GameCamera::Instance ? GameCamera::Instance->GetCameraLeftBoundX() : 0.f; }
float RightBound() { return GameCamera::Instance ? GameCamera::Instance->GetCameraRightBoundX() : 0.f; }
}  // namespace

const GameSetting& RocketItem::Settings() const { return GameSetting::OrDefault(gameSetting); }

bool RocketItem::IsRight() const {
    return rocketParam && rocketParam->type == SubStageEntries::TypeOfRocket::RIGHT;
}

float RocketItem::PositionSpawnX() const { return IsRight() ? RightBound() - 0.5f : LeftBound() + 0.5f; }

void RocketItem::OnSpawn(const SubStageEntries::InStage* objParam) {
    const auto* param = dynamic_cast<const SubStageEntries::RocketInStage*>(objParam);
    if (!param) return;
    m_param = *param;
    // Must be set before the code below, because IsRight reads it and treats a null entry as a
    // left rocket.
    rocketParam = &m_param;
    timeCounter = 0.f;
    if (param->FollowMC) {
        ChangeState(RocketState::Indicator);
    } else {
        ChangeState(RocketState::Flashing);
        ChooseLaunchSpeed();
    }
    // Mirrored for the right, from the template's own scale, so a reused copy reads right.
    host::Vector3 scale = transform().localScale();
    // Zero means the scale has not been captured yet. Negating the stored value rather than the
    // current one matters on reuse: a template scale of 2 gives -2 for each right spawn instead of
    // flipping back and forth.
    if (m_templateScaleX == 0.f) m_templateScaleX = scale.x;
    scale.x = IsRight() ? -m_templateScaleX : m_templateScaleX;
    transform().SetLocalScale(scale);
    host::Vector3 p = transform().position();
    transform().SetPosition({PositionSpawnX(), p.y, 0.f});
    float riderX = inGameData ? inGameData->PlayerPosition().x : 0.f;
    // Measured once, at spawn, so the slide ends at the rider's screen offset from that moment,
    // even if the rider has since shifted on screen.
    m_distanceMCAndLeftBound = IsRight() ? RightBound() - riderX : riderX - LeftBound();
}

// Picks one of four speeds by the rider's speed, and each upper limit belongs to the lower band.
// With limits 10, 20 and 30, a speed of 10 takes x, 10.5 takes y and anything above 30 takes w.
void RocketItem::ChooseLaunchSpeed() {
    const GameSetting& s = Settings();
    float v = inGameData ? inGameData->CurrentSpeed() : 0.f;
    if (v <= s.RocketSpeedRange.x)
        currentSpeed = s.RocketSpeedInit.x;
    else if (v <= s.RocketSpeedRange.y)
        currentSpeed = s.RocketSpeedInit.y;
    else if (v <= s.RocketSpeedRange.z)
        currentSpeed = s.RocketSpeedInit.z;
    else
        currentSpeed = s.RocketSpeedInit.w;
}

void RocketItem::ChangeState(RocketState s) {
    // LateUpdate requests Flashing on every frame of that phase; this check makes the Flash
    // trigger fire only once.
    if (s == state) return;
    auto show = [](host::GameObject* o, bool on) {
        if (o) o->SetActive(on);
    };
    switch (s) {
        case RocketState::Idle:
            show(indicator, false);
            show(rocket, false);
            break;
        case RocketState::Indicator:
            show(indicator, true);
            show(rocket, false);
            break;
        case RocketState::Flashing:
            show(indicator, true);
            show(rocket, false);
            if (indicatorAnimator) indicatorAnimator->SetTrigger("Flash");
            break;
        case RocketState::Moving:
            show(indicator, false);
            show(rocket, true);
            sound::Play(SoundDefine::ID::ROCKET_LAUCHING);
            break;
        case RocketState::Explode:
            break;
    }
    state = s;
}

void RocketItem::Explode() {
    // Sets the state directly, and LateUpdate has no branch for Explode, so from here on it
    // neither moves the rocket nor returns it to the pool.
    state = RocketState::Explode;
    if (Explode_VFX) Explode_VFX->Play();
    if (rocket) rocket->SetActive(false);
}

void RocketItem::BackToPool() {
    if (Explode_VFX) Explode_VFX->Stop();
    items::ReturnToPool(gameObject());
}

void RocketItem::SnapToCameraLeftBound() {
    m_startSnapPositionX = LeftBound();
    host::Vector3 p = transform().position();
    transform().SetPosition({m_startSnapPositionX, p.y, p.z});
}

void RocketItem::SnapToLaunchEdge() {
    if (!IsRight()) {
        SnapToCameraLeftBound();
        return;
    }
    m_startSnapPositionX = RightBound();
    host::Vector3 p = transform().position();
    transform().SetPosition({m_startSnapPositionX, p.y, p.z});
}

// Only x changes at launch, so the rocket flies at the last height the marker had.
void RocketItem::Launch() {
    ChangeState(RocketState::Moving);
    SnapToLaunchEdge();
    m_reachMCTimer = 0.f;
}

void RocketItem::LateUpdate() {
    const float dt = World().time().deltaTime();
    const float T = Settings().TimeRocketReachMC;
    if ((state == RocketState::Indicator || state == RocketState::Flashing) && rocketParam) {
        if (rocketParam->FollowMC) {
            float riderY = inGameData ? inGameData->PlayerPosition().y : 0.f;
            // The marker follows the rider's height but stops at RocketMaximumHeight: with a limit
            // of 4, a rider at 6 leaves it at 4.
            transform().SetPosition(
                {PositionSpawnX(), std::min(riderY, Settings().RocketMaximumHeight), 0.f});
            // The later moment is tested first, because the earlier condition is true then as
            // well. With 2 s of following and 1 s of flashing, the marker flashes from 2 and the
            // rocket launches at 3.
            if (timeCounter >= rocketParam->TimeToMoveWithMC + rocketParam->TimeWarningFlashing) {
                Launch();
            } else if (timeCounter >= rocketParam->TimeToMoveWithMC) {
                ChooseLaunchSpeed();
                ChangeState(RocketState::Flashing);
            }
        } else {
            // The edge is read again each frame so the marker keeps up with the camera; its height
            // stays as it was placed.
            transform().SetPosition({PositionSpawnX(), transform().position().y, 0.f});
            if (timeCounter >= rocketParam->TimeWarningFlashing) {
                ChooseLaunchSpeed();
                Launch();
            }
        }
    } else if (state == RocketState::Moving) {
        // A right rocket flies the left one's path mirrored: in from the right edge, onto
        // the rider's place on screen, then away to the left.
        const float sign = IsRight() ? -1.f : 1.f;
        host::Vector3 p = transform().position();
        m_reachMCTimer += dt;
        // After the slide, speed is the world distance covered since launch divided by T. A left
        // rocket launched at x 10 and now at 22, with T at 1, gets 12, and it accelerates as that
        // distance grows.
        if (m_reachMCTimer > T) currentSpeed = sign * (p.x - m_startSnapPositionX) / T;
        if (m_reachMCTimer < T) {
            float edge = IsRight() ? RightBound() : LeftBound();
            // The position is rebuilt from the moving edge, so camera motion is included. For a
            // left rocket with the edge at 100, a distance of 6 and half of T gone, x is 103.
            p.x = edge + sign * m_distanceMCAndLeftBound * (m_reachMCTimer / T);
        } else {
            p.x += sign * currentSpeed * dt;
        }
        transform().SetPosition(p);
        // With the view from 0 to 20, a left rocket is returned beyond 35 and a right one below
        // -15.
        bool gone = IsRight() ? p.x < LeftBound() - kReturnMargin : p.x > RightBound() + kReturnMargin;
        if (gone) {
            // Idle hides both the marker and the rocket before the copy is put away, so neither is
            // still shown on its next use.
            ChangeState(RocketState::Idle);
            BackToPool();
        }
    }
    timeCounter += dt;
}

void RocketItem::HashState(host::StateHasher& h) const {
    h.Add(static_cast<int>(state));
    h.Add(timeCounter);
    h.Add(currentSpeed);
    h.Add(m_reachMCTimer);
    h.Add(m_distanceMCAndLeftBound);
    h.Add(m_startSnapPositionX);
}
