#pragma once

#include <functional>

#include "host/object/Component.h"
#include "host/object/Vector.h"

class CharacterProfile;
namespace host {
class SpriteRenderer;
class CircleCollider2D;
}  // namespace host

/// Absorbs every hazard from its first hit until a short cooldown ends, then disappears
/// for the rest of the run.
class Shield : public host::Component {
public:
    float shieldRadius = 2.f;
    float m_shieldCooldown = 3.f;
    host::SpriteRenderer* m_display = nullptr;
    host::CircleCollider2D* circleCollider = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(host::Collider2D& other) override;

    void OnCharacterChanged(CharacterProfile* profile);
    void SetShieldDisableCallback(std::function<void()> action) { ShieldDisableCallback = std::move(action); }
    void UpdateSettings();
    bool isCooldown() const { return m_isCooldown; }

private:
    float m_cooldowntimer = 0.f;
    bool m_isCooldown = false;
    std::function<void()> ShieldDisableCallback;
    host::Color shieldColor = host::Color::white();
};
