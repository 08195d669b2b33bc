#pragma once

#include <cstdint>

#include "host/object/Component.h"
#include "host/object/Vector.h"
#include "spawn/IObjectPoolItem.h"

namespace host {
class Animator;
class Collider2D;
class GameObject;
}  // namespace host

/// A beam across the whole screen at one height: it charges (a warning that cannot
/// hurt), fires (it kills on touch, and a moving beam slides to its target height), then
/// switches off and goes back to the pool. It stays pinned to the screen as the camera moves.
class LaserItem : public host::Component, public IObjectPoolItem {
public:
    enum class State : int32_t { INACTIVE = 0, APPEAR = 1, PREPARING = 2, FIRING = 3 };

    host::GameObject* circleLeft = nullptr;
    host::GameObject* circleRight = nullptr;
    host::GameObject* laserLine = nullptr;
    /// The beam's collider (tagged "Laser", two levels below the root): live only while firing.
    host::Collider2D* beamCollider = nullptr;
    host::GameObject* slowmotionTrigger = nullptr;
    host::Animator* animator = nullptr;

    /// The entry that placed this copy (a copy of it: the spawner's list may not outlive the item).
    const SubStageEntries::LaserInStage* laserParam = nullptr;
    float timeCounter = 0.f;
    host::Vector2 velocityVector{};

    void Awake() override;
    void OnSpawn(const SubStageEntries::InStage* laser) override;
    void BackToPool() override;
    void LateUpdate() override;

    State laserState() const { return m_laserState; }
    void SetLaserState(State s);
    void SetupState(State s);
    void SetPosition(float dt);
    bool IsMoving() const { return laserParam && laserParam->isMoving; }

    void HashState(host::StateHasher& h) const override;

private:
    SubStageEntries::LaserInStage m_param;
    State m_laserState = State::APPEAR;
};
