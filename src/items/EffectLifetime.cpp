#include "items/EffectLifetime.h"

#include "host/object/World.h"
#include "host/render/ParticleSystem.h"

void EffectLifetime::Update() {
    m_age += World().time().deltaTime();
    bool alive = false;
    gameObject().ForEachComponentInChildren<host::ParticleSystem>(
        [&alive](host::ParticleSystem& ps) { alive = alive || ps.IsAlive(); });
    // The first frame counts as alive: a burst may not have been emitted yet.
    if ((m_age > World().time().deltaTime() && !alive) || m_age >= maxLifetime)
        World().Destroy(&gameObject());
}
