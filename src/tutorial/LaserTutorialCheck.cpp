/*
 * Switches a slow-motion zone on with reversed gravity and off with the next drawn road, which
 * also records the step as done. OnReverseGravity subscribes OnRoadDrawn on demand, and
 * m_roadHandler mirrors that subscription so that it is added and removed in pairs.
 */
#include "tutorial/LaserTutorialCheck.h"

#include "core/GameEvents.h"
#include "host/object/GameObject.h"
#include "host/physics/Collider2D.h"
#include "items/SlowmotionTrigger.h"
#include "tutorial/TutorialManager.h"

void LaserTutorialCheck::Awake() {
    if (!slowmotionTrigger) slowmotionTrigger = GetComponent<SlowmotionTrigger>();
}

void LaserTutorialCheck::OnEnable() {
    if (HandTutorialLaser) HandTutorialLaser->SetActive(false);
    GameEvents::REVERSE_GRAVITY_ON.Subscribe(this, &LaserTutorialCheck::OnReverseGravity);
}

void LaserTutorialCheck::OnDisable() {
    GameEvents::REVERSE_GRAVITY_ON.Unsubscribe(this, &LaserTutorialCheck::OnReverseGravity);
    // The road handler exists only between a gravity reversal and the next road, so it is dropped
    // only if present.
    if (m_roadHandler) GameEvents::ROAD_DRAWN.Unsubscribe(this, &LaserTutorialCheck::OnRoadDrawn);
    m_roadHandler = false;
}

void LaserTutorialCheck::SetZone(bool on) {
    if (!slowmotionTrigger) return;
    // The zone's component and its collider go together: a disabled zone neither slows nor freezes.
    if (slowmotionTrigger->collider) slowmotionTrigger->collider->SetEnabled(on);
    slowmotionTrigger->SetEnabled(on);
}

void LaserTutorialCheck::OnReverseGravity() {
    const TutorialManager* tm = TutorialManager::Instance;
    // A finished step switches the zone off; with no manager it goes on.
    SetZone(!(tm && tm->IsFinishTutorial(TutorialManager::TUTORIAL_STEP::REVERSE_GRAVITY)));
    // A second reversal before a road is drawn must not subscribe the handler twice.
    if (m_roadHandler) return;
    m_roadHandler = true;
    GameEvents::ROAD_DRAWN.Subscribe(this, &LaserTutorialCheck::OnRoadDrawn);
}

void LaserTutorialCheck::OnRoadDrawn() {
    GameEvents::ROAD_DRAWN.Unsubscribe(this, &LaserTutorialCheck::OnRoadDrawn);
    m_roadHandler = false;
    SetZone(false);
    if (HandTutorialLaser) HandTutorialLaser->SetActive(false);
    if (TutorialManager::Instance) TutorialManager::Instance->SetFinishTutorialLaser();
}
