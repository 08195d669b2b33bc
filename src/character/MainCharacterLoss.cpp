/*
 * Decides when the rider is lost and carries it through the revive offer to either a new start or
 * death. A hazard contact records m_deadType and then calls ActiveReviveConfirm, which
 * CommonUpdate also uses for riders that leave the camera's bounds. From there Revive returns the
 * rider to PLAYING, while Death reports the recorded cause, so the cause has to be set before the
 * offer is made.
 */
#include "analytics/TrackingData.h"
#include "audio/SoundMgr.h"
#include "character/CharacterProfile.h"
#include "character/MainCharacter.h"
#include "character/MainCharacterHelpers.h"
#include "character/Shield.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/ReviveSystemSetting.h"
#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/physics/Collider2D.h"
#include "items/LaserItem.h"
#include "items/RocketItem.h"

using host::Vector2;
using host::Vector3;
using namespace main_character;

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
            if (auto* rocket = o.GetComponentInParent<RocketItem>()) rocket->Explode();
            sound::Play(SoundDefine::ID::ROCKET_HIT_MC);
        } else {
            // The beam's collider sits two levels under the laser.
            host::GameObject* root = o.parent() ? o.parent()->parent() : nullptr;
            const LaserItem* laser = root ? root->GetComponent<LaserItem>() : nullptr;
            // A beam without a grandparent or a LaserItem there counts as a static laser.
            m_deadType = laser && laser->IsMoving() ? DeadType::LASER_MOVING : DeadType::LASER_STATIC;
            sound::Play(SoundDefine::ID::LASER_SHOCK);
        }
        sound::Pause(SoundDefine::ID::LASER_ON);
        ActiveReviveConfirm();
        host::Log::Info("Dead by: " + o.tag());
    }
    // Tested apart from the hazards, so a shielded rider enters the rainbow too. Fly clears the
    // flag once the rider drops back below the cloud.
    if (o.CompareTag("Rainbow")) {
        host::Log::Info("Collide Rainbow");
        m_isCollidedRainbow = true;
        ActionExt::Raise(GameEvents::MC_ENTER_RAINBOW);
        SaySomething(Speech::ENTER_RAINBOW);
    }
}

void MainCharacter::ActiveReviveConfirm() {
    // The state change below closes this guard, so CommonUpdate can call again on later steps
    // without raising the offer twice.
    if (m_isIntroRoad || !IsInActionPhase()) return;
    SetState(State::WAIT_FOR_REVIVE);
    ActionExt::Raise(UIEvents::REVIVE_OPTION_SHOW);
    sound::Play(SoundDefine::ID::GAMEOVER);
}

void MainCharacter::Revive() {
    m_deadType = DeadType::HOME;
    Reset();
    // ActiveReviveConfirm ignores losses on the intro road, so this must be false for the revived
    // rider to be lost again.
    m_isIntroRoad = false;
    Vector2 p = ReviveSettings().MC_RevivePosition;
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
    // Registered at each enabling because Shield::OnDisable drops the callback after one use. It
    // captures this, so the rider must outlive a pending callback.
    if (EnableShield && m_shield) m_shield->SetShieldDisableCallback([this] { OnShieldDestroy(); });
    if (ShieldObject) ShieldObject->SetActive(m_charProfile && m_charProfile->HaveShield());
    m_isShieldEnable = EnableShield;
}
