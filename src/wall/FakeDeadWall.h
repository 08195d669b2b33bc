#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {
class AudioSource;
class Transform;
}  // namespace host

/// The harmless copy of the wall on the intro road: when the rider runs off the end of the
/// intro road it slides in from the left with a rumble and a shaking camera, and it stops
/// at the first road drawn. Looks only: nothing in the game reacts to where it is.
class FakeDeadWall : public host::Component {
public:
    float time_To_Reach_MC = 3.f;
    /// The visible wall, a child whose local x the slide drives.
    host::Transform* Display = nullptr;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void OnGameStart();
    void OnGameOver();
    void OnEndRunIntroRoad();
    void OnRoadDrawn();

    bool IsChasing() const { return m_startChasing; }
    float Timer() const { return m_timer; }

private:
    void ParkDisplay();
    void StopSound();

    float m_timer = 0.f;
    bool m_startChasing = false;
    host::Vector3 m_defaultPosition{};
    host::AudioSource* m_audioSource = nullptr;
};
