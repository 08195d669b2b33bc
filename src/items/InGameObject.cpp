/*
 * Destroys its object outright, with no pool involved, when the player touches it or when it falls
 * left of the camera's view.
 */
#include "items/InGameObject.h"

#include "host/object/Log.h"
#include "host/object/World.h"
#include "host/physics/Collider2D.h"
#include "scenery/GameCamera.h"

void InGameObject::OnTriggerEnter2D(host::Collider2D& other) {
    host::Log::Info("InGameObject touched by " + other.gameObject().name());
    if (other.gameObject().CompareTag("Player")) World().Destroy(&gameObject());
}

void InGameObject::Update() {
    // Without a camera there is no edge to compare with, so only a touch removes the object.
    if (GameCamera::Instance && transform().position().x < GameCamera::Instance->GetCameraLeftBoundX())
        World().Destroy(&gameObject());
}
