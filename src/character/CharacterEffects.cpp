/*
 * Drives small visual effects that start and stop on cues. Two subscribe to game events in Awake:
 * one moves a listed effect to a given place and plays it, the other bursts around perfect slides
 * and is ended by a delayed call. The rest act when called or check their own state each update.
 */
#include "character/CharacterEffects.h"

#include "character/GlobalVFX.h"
#include "core/GameEvents.h"
#include "host/object/GameObject.h"
#include "host/object/World.h"
#include "host/render/ParticleSystem.h"
#include "host/render/TrailRenderer.h"

void GlobalVFX::Awake() { PLAY_VFX.Subscribe(this, &GlobalVFX::OnPlayVFX); }

void GlobalVFX::OnPlayVFX(VFXDefine type, host::Vector3 position) {
    const auto i = static_cast<size_t>(type);
    // The cast turns a negative value into a huge index, so this one test rejects both ends of the
    // range.
    if (i >= VFXList.size() || !VFXList[i]) return;
    VFXList[i]->transform().SetPosition(position);
    VFXList[i]->Play();
}

void TransformVFX::Awake() {
    m_particleSys = GetComponent<host::ParticleSystem>();
    GameEvents::CHARACTER_EXPRESSION_CHANGED.Subscribe(this, &TransformVFX::OnCharacterExpressionChanged);
}

void TransformVFX::OnCharacterExpressionChanged(CharacterExpression expression) {
    // The cache still holds the previous face here, so PERFECT_SLIDE to NORMAL bursts as well;
    // storing the new face first would lose that.
    if (expression == CharacterExpression::PERFECT_SLIDE || m_charExpressionCache == CharacterExpression::PERFECT_SLIDE)
        ShowVFX();
    m_charExpressionCache = expression;
}

void TransformVFX::ShowVFX() {
    // Dropping the pending stop restarts the half second: a second burst at 0.3 s ends at 0.8 s,
    // not at 0.5 s.
    CancelInvoke();
    Invoke("StopVFX", [this] { StopVFX(); }, kShowTime);
    if (m_particleSys) m_particleSys->Play();
}

void TransformVFX::StopVFX() {
    if (m_particleSys) m_particleSys->Stop();
}

void EnergyRegenParticle::Awake() { myParticle = GetComponent<host::ParticleSystem>(); }

void EnergyRegenParticle::Emit(float delta) {
    if (!myParticle) return;
    if (delta > 0.f) {
        myParticle->Play();
        myParticle->Emit(m_emissionCount);
    } else {
        myParticle->Stop();
    }
}

void TrailDestruct::Awake() {
    if (!_TrailRenderer) _TrailRenderer = GetComponent<host::TrailRenderer>();
}

void TrailDestruct::Update() {
    if (_TrailRenderer && _TrailRenderer->time() <= 0.05f) _TrailRenderer->Clear();
}

void AutoDisable::Update() {
    if (timer < kLifetime) {
        timer += World().time().deltaTime();
        if (timer < kLifetime) return;
    }
    gameObject().SetActive(false);
}
