#pragma once

#include "host/object/Component.h"
#include "host/object/Event.h"
#include "host/object/Vector.h"

class FollowTarget;
namespace host {
class GameObject;
}

/// The hint after the upside-down lesson. Enabled, it locks free drawing and waits; once
/// the rider has left the intro road it catches up and follows the rider, drawing opens
/// when the rider reaches a slow-motion zone, and the first drawn road (or the revive offer,
/// or game over) puts the hint away.
class IntroRoadAfterTutorial : public host::Component {
public:
    host::GameObject* Display = nullptr;
    FollowTarget* m_followComponent = nullptr;
    host::Vector3 m_defaultPosition{};
    /// Raised when the hint catches up with the rider (the scene shows the display then).
    host::Event<> CaughtEvent;

    void Awake() override;
    void OnEnable() override;

    void OnHintEnd();
    void OnEndRunOnIntroRoad() { CatchingMC(0.f); }
    /// Catches the rider after `waitToCatchTime` seconds; a pending catch is dropped.
    void CatchingMC(float waitToCatchTime);
    void Catch();
    void OnEnterSlowmotion();
    void ShowTutorialText();
};
