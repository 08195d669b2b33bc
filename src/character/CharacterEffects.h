#pragma once

#include "core/CharacterExpression.h"
#include "host/object/Component.h"

namespace host {
class ParticleSystem;
class TrailRenderer;
}  // namespace host

/// A burst around the rider when it starts or ends a perfect slide; it stops half a
/// second after the last change.
class TransformVFX : public host::Component {
public:
    static constexpr float kShowTime = 0.5f;

    void Awake() override;
    void OnCharacterExpressionChanged(CharacterExpression expression);
    void ShowVFX();
    void StopVFX();
    host::ParticleSystem* particles() const { return m_particleSys; }

private:
    host::ParticleSystem* m_particleSys = nullptr;
    CharacterExpression m_charExpressionCache = CharacterExpression::COUNT;
};

/// A sparkle when fuel comes back: Emit with the fuel gained.
class EnergyRegenParticle : public host::Component {
public:
    int m_emissionCount = 3;
    void Awake() override;
    void Emit(float delta);

private:
    host::ParticleSystem* myParticle = nullptr;
};

/// Clears a trail whose time has run down to nothing, so no stale ribbon is left.
class TrailDestruct : public host::Component {
public:
    host::TrailRenderer* _TrailRenderer = nullptr;
    void Awake() override;
    void Update() override;
};

/// Switches its object off half a second after it was switched on.
class AutoDisable : public host::Component {
public:
    static constexpr float kLifetime = 0.5f;
    float timer = 0.f;
    void OnEnable() override { timer = 0.f; }
    void Update() override;
};
