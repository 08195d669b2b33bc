/*
 * Runs the shield from activation to its end. The first hazard contact starts a cooldown, during
 * which Update makes the display flicker; when the time is up the object deactivates, and
 * OnDisable tells whoever registered a callback. A character change resizes collider and display
 * together through UpdateSettings.
 */
#include "character/Shield.h"

#include "character/CharacterProfile.h"
#include "core/GameEvents.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/Collider2D.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/render/SpriteRenderer.h"
#include "host/object/World.h"

void Shield::Awake() {
    if (!circleCollider) circleCollider = GetComponent<host::CircleCollider2D>();
    if (m_display) shieldColor = m_display->color();
    GameEvents::CHARACTER_CHANGED.Subscribe(this, &Shield::OnCharacterChanged);
}

void Shield::OnCharacterChanged(CharacterProfile* profile) {
    if (profile) shieldRadius = profile->ShieldRadius;
    UpdateSettings();
}

void Shield::UpdateSettings() {
    if (circleCollider) circleCollider->SetRadius(shieldRadius);
    if (m_display) {
        // The scale is the diameter, twice the collider's radius: a radius of 2 gives 4.
        float s = shieldRadius * 2.f;
        m_display->transform().SetLocalScale({s, s, s});
    }
}

void Shield::OnEnable() {
    m_isCooldown = false;
    m_cooldowntimer = 0.f;
    if (m_display) m_display->SetColor({shieldColor.r, shieldColor.g, shieldColor.b, 0.3f});
}

void Shield::OnTriggerEnter2D(host::Collider2D& other) {
    // Further hits neither restart nor extend the cooldown.
    if (m_isCooldown) return;
    const host::GameObject& o = other.gameObject();
    if (o.CompareTag("Rocket") || o.CompareTag("Wall") || o.CompareTag("Laser")) {
        m_isCooldown = true;
        host::Log::Info("Shield hit by " + o.name());
    }
}

void Shield::Update() {
    if (!m_isCooldown) return;
    if (m_cooldowntimer > m_shieldCooldown) gameObject().SetActive(false);
    m_cooldowntimer += World().time().deltaTime();
    if (m_display) {
        // Alpha climbs from 0 to 0.285 over 20 frames and starts over; frame 30 gives 10 / 20 *
        // 0.3 = 0.15.
        float alpha = static_cast<float>(World().time().frameCount() % 20) / 20.f * 0.3f;
        host::Color c = m_display->color();
        m_display->SetColor({c.r, c.g, c.b, alpha});
    }
}

void Shield::OnDisable() {
    // Emptied before the call, so a callback that registers a new one does not have it wiped.
    auto callback = std::move(ShieldDisableCallback);
    ShieldDisableCallback = nullptr;
    if (callback) callback();
}
