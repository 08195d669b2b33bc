/*
 * Dresses the rider when CHARACTER_CHANGED arrives and makes the face follow the expression
 * animator. LateUpdate polls the animator's state name and swaps sprites only when it differs from
 * the last one shown.
 */
#include "character/RiderFace.h"

#include "character/CharacterProfile.h"
#include "core/GameEvents.h"
#include "host/render/Animator.h"
#include "host/object/GameObject.h"
#include "host/render/SpriteRenderer.h"

void RiderFace::Awake() { GameEvents::CHARACTER_CHANGED.Subscribe(this, &RiderFace::OnCharacterChanged); }

void RiderFace::OnCharacterChanged(CharacterProfile* profile) {
    if (!profile) return;
    if (body) {
        body->SetSprite(profile->bodySprite ? profile->bodySprite : plainBody);
        // White leaves a character's own sprite in its painted colours; the plain body is tinted
        // with BodyColor instead.
        body->SetColor(profile->bodySprite ? host::Color::white() : profile->BodyColor);
    }
    if (board && (profile->boardSprite || plainBoard))
        board->SetSprite(profile->boardSprite ? profile->boardSprite : plainBoard);
    if (scarf) scarf->SetColor(profile->ScarfColor);
}

void RiderFace::LateUpdate() {
    std::string state = animator ? animator->currentStateName() : "Normal";
    if (state == m_shown) return;
    m_shown = state;
    const host::Sprite* m = state == "Happy" ? mouthHappy : state == "Sad" ? mouthSad : mouthNormal;
    if (mouth && m) mouth->SetSprite(m);
    // Only "Happy" has its own eyes, so "Sad" changes the mouth and keeps the open eyes.
    const host::Sprite* e = state == "Happy" ? eyeHappy : eyeOpen;
    if (leftEye && e) leftEye->SetSprite(e);
    if (rightEye && e) rightEye->SetSprite(e);
}
