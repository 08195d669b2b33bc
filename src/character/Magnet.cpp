/*
 * Fits the magnet's trigger circle and its visible object to the radius of the character announced
 * by CHARACTER_CHANGED; a null profile keeps the previous radius.
 */
#include "character/Magnet.h"

#include "character/CharacterProfile.h"
#include "core/GameEvents.h"
#include "host/physics/CircleCollider2D.h"
#include "host/object/GameObject.h"

void Magnet::Awake() {
    if (!circleCollider) circleCollider = GetComponent<host::CircleCollider2D>();
    GameEvents::CHARACTER_CHANGED.Subscribe(this, &Magnet::OnCharacterChanged);
}

void Magnet::OnCharacterChanged(CharacterProfile* profile) {
    if (profile) MagnetRadius = profile->MagnetRadius;
    UpdateSettings();
}

void Magnet::UpdateSettings() {
    if (Display) {
        // Scale takes the diameter: radius 3 gives scale 6.
        float s = MagnetRadius * 2.f;
        Display->transform().SetLocalScale({s, s, s});
    }
    if (circleCollider) circleCollider->SetRadius(MagnetRadius);
}
