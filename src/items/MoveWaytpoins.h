#pragma once

#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace host

/// Moves a pointing hand along a path of waypoints at a constant speed, pressing at the
/// start, dragging along the path and releasing at the end, again and again.
class MoveWaytpoins : public host::Component {
public:
    std::vector<host::Transform*> wayPointTransforms;
    std::vector<host::Vector3> wayPointsList;
    std::vector<float> waypointPath;
    float speed = 5.f;
    bool UseUnscaleTime = true;
    bool UseLocalPosition = false;
    host::Animator* handAnimator = nullptr;
    host::SpriteRenderer* display = nullptr;

    void Awake() override;
    void OnEnable() override { Run(); }
    void OnDisable() override { m_isRun = false; }
    void Update() override;
    void Run();
    void SetupWaypoints();
    /// The point `currentDistance` along the path (the last waypoint past its end).
    host::Vector3 GetWaypointPosition(float currentDistance) const;
    bool IsRunning() const { return m_isRun; }
    float MaxTime() const { return m_MaxTime; }

private:
    void Place(host::Vector3 p);
    bool m_isRun = false;
    float m_timer = 0.f;
    float m_MaxDistance = 0.f;
    float m_MaxTime = 0.f;
};
