/*
 * Raises a speech event when a collider tagged Rocket leaves this trigger; entering it does
 * nothing here.
 */
#include "items/NearMissDetector.h"

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "host/physics/Collider2D.h"

void NearMissDetector::OnTriggerExit2D(host::Collider2D& other) {
    if (other.gameObject().CompareTag("Rocket"))
        ActionExt::Raise(GameEvents::SAY_SOMETHING, Speech::ROCKET_PASSED);
}
