/*
 * Deactivates its own object when a collider tagged "Player" enters.
 */
#include "items/BonusCollider.h"

#include "host/physics/Collider2D.h"

void BonusCollider::OnTriggerEnter2D(host::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) gameObject().SetActive(false);
}
