#pragma once

#include "host/object/Component.h"

class SlowmotionTrigger;
namespace host {
class GameObject;
}

/// Arms a slow-motion zone and a hand when gravity first turns over, for a player who has
/// not yet drawn a road in a reversed section; the first road drawn then marks the step.
/// The road handler is subscribed once per enabling and drops itself after that road, so
/// each section marks the step once.
class LaserTutorialCheck : public host::Component {
public:
    SlowmotionTrigger* slowmotionTrigger = nullptr;
    host::GameObject* HandTutorialLaser = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnReverseGravity();
    void OnRoadDrawn();

private:
    void SetZone(bool on);
    bool m_roadHandler = false;
};
