/*
 * Holds the launch values and the dots of the flight preview, reachable through a static Instance
 * that Awake sets. The update methods just store values; nothing moves on screen until LayoutDots
 * runs. Positions are worked out in two dimensions, so the z of any position passed in is dropped.
 */
#pragma once

#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"
#include "host/object/World.h"

class InGameData;
namespace host {
class Transform;
}

/// A ballistic preview of the rider's flight. The rider keeps its velocity current.
class TrajectoryMgr : public host::Component {
public:
    // Null before the first Awake and after the registered manager is destroyed, so callers need a
    // null check. A second manager's Awake replaces the first.
    static inline TrajectoryMgr* Instance = nullptr;

    InGameData* m_inGameData = nullptr;
    // With the default gravity this climbs for 80 / 240 = 0.33 s, to about 13.3 units above the
    // start.
    host::Vector2 LaunchVelocity{20.f, 80.f};
    host::Vector2 InitialPosition{0.f, 0.f};
    host::Vector2 Gravity{0.f, -240.f};
    int NUM_DOTS_TO_SHOW = 30;
    // Seconds of flight between neighbouring dots. Thirty dots at 0.05 reach from 0 to 29 * 0.05 =
    // 1.45 s.
    float DOT_TIME_STEP = 0.05f;
    host::ObjectTemplate dotTemplate;
    host::GameObject* container = nullptr;
    // Filled once by InitDots; the index is the dot's place in time, which LayoutDots relies on.
    std::vector<host::Transform*> DotTransformList;
    bool hasDots = false;

    void Awake() override { Instance = this; }
    void OnDestroy() override;

    void UpdateVelocityInfo(host::Vector2 velocity) { LaunchVelocity = velocity; }
    void UpdateInfo(host::Vector2 velocity, host::Vector2 gravity, host::Vector3 currentPosition);
    void UpdateGravity(host::Vector2 gravityVector) { Gravity = gravityVector; }
    void UpdatePositionInfo(host::Vector3 initPos) { InitialPosition = {initPos.x, initPos.y}; }
    /// Makes the dots once.
    void InitDots();
    host::Vector2 CalculatePosition(float elapsedTime) const;
    /// Places dot i at CalculatePosition(i x DOT_TIME_STEP).
    void LayoutDots();
    void ShowTrajectory();
    void HideTrajectory();
};
