#pragma once

#include <cstdint>

#include "host/object/Component.h"
#include "spawn/IObjectPoolItem.h"

class GameSetting;
class InGameData;
namespace host {
class Animator;
class GameObject;
class ParticleSystem;
}  // namespace host

/// A rocket from behind: a warning marker at the screen edge (following the rider's
/// height when asked), a flashing warning, then a launch that slides onto the rider's
/// place on screen and speeds away past the far edge, back into the pool.
class RocketItem : public host::Component, public IObjectPoolItem {
public:
    enum class RocketState : int32_t { Idle = 0, Indicator = 1, Flashing = 2, Moving = 3, Explode = 4 };
    /// How far past the far screen edge a rocket goes before it is given back.
    static constexpr float kReturnMargin = 15.f;

    InGameData* inGameData = nullptr;
    GameSetting* gameSetting = nullptr;
    host::GameObject* indicator = nullptr;
    host::Animator* indicatorAnimator = nullptr;
    host::GameObject* rocket = nullptr;
    host::ParticleSystem* Explode_VFX = nullptr;

    /// The entry that placed this copy (a copy of it: the spawner's list may not outlive the item).
    const SubStageEntries::RocketInStage* rocketParam = nullptr;
    RocketState state = RocketState::Idle;
    float timeCounter = 0.f;
    float currentSpeed = 0.f;

    void OnSpawn(const SubStageEntries::InStage* objParam) override;
    void BackToPool() override;
    void ChangeState(RocketState s);
    /// The rider touched it: it blows up where it is.
    void Explode();
    /// The marker's x: just inside the edge the rocket comes from.
    float PositionSpawnX() const;
    void SnapToCameraLeftBound();
    void LateUpdate() override;

    bool IsRight() const;
    float ReachTimer() const { return m_reachMCTimer; }
    float StartSnapPositionX() const { return m_startSnapPositionX; }

    void HashState(host::StateHasher& h) const override;

private:
    SubStageEntries::RocketInStage m_param;
    const GameSetting& Settings() const;
    void ChooseLaunchSpeed();
    void Launch();
    /// Leaves the rider's side: a left rocket from the left edge, a right one from the right.
    void SnapToLaunchEdge();

    float m_reachMCTimer = 0.f;
    /// Rider x minus the left bound at spawn (a right rocket: the right bound minus the rider x).
    float m_distanceMCAndLeftBound = 0.f;
    float m_startSnapPositionX = 0.f;
    float m_templateScaleX = 0.f;
};
