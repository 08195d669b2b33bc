/*
 * Raises slow motion when the player enters and, on exit, a freeze request if no road has been
 * drawn.
 */
#include "items/SlowmotionTrigger.h"

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "host/physics/Collider2D.h"
#include "host/object/GameObject.h"

void SlowmotionTrigger::Awake() {
    if (!collider) collider = GetComponent<host::Collider2D>();
    GameEvents::ROAD_DRAWN.Subscribe(this, &SlowmotionTrigger::OnRoadDrawn);
}

void SlowmotionTrigger::OnEnable() {
    // Restores the zone for another pass: the last exit switched the collider off, and drawn may
    // still be set.
    if (collider) collider->SetEnabled(true);
    drawn = false;
}

void SlowmotionTrigger::OnTriggerEnter2D(host::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    ActionExt::Raise(GameEvents::SLOW_MOTION_ENABLE);
    EnterEvent.Raise();
}

void SlowmotionTrigger::OnTriggerExit2D(host::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (NeedFreezeWhenExit && !drawn) ActionExt::Raise(GameEvents::FREEZE_TO_INPUT);
    // Switched off on exit rather than on entry, so that the exit itself is still detected.
    if (collider) collider->SetEnabled(false);
    ExitEvent.Raise();
}
