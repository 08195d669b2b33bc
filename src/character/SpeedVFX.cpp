/*
 * Turns the rider's speed into ten-percent steps and restarts the streak particles when the step
 * changes. Awake caches the particle system and the speed range, and LateUpdate compares the
 * current step with the stored one. On a change it hands the new step to PlayLevel, a routine that
 * lets the old particles finish before it plays again. m_routine holds the pending restart, so a
 * newer step can cancel it.
 */
#include "character/SpeedVFX.h"

#include <algorithm>
#include <cmath>

#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/render/ParticleSystem.h"
#include "host/object/Vector.h"

void SpeedVFX::Awake() {
    m_particleSystem = GetComponent<host::ParticleSystem>();
    if (gameSetting) SpeedRange = gameSetting->MC_MaxSpeed - gameSetting->MC_MinSpeed;
    // Resets the stored level without touching the particles; the next LateUpdate restarts them if
    // the speed gives a level other than 1.
    GameEvents::GAME_OVER.Subscribe(this, [this] { m_speedLvl = SpeedLevel::LVL1; });
}

void SpeedVFX::LateUpdate() {
    // Written as a negated comparison so that a NaN range is rejected along with zero and negative
    // ones, which the division below could not use.
    if (!inGameData || !m_particleSystem || !(SpeedRange > 0.f)) return;
    const float minSpeed = gameSetting ? gameSetting->MC_MinSpeed : 0.f;
    // With speeds from 1 to 10 the range is 9, so a speed of 6 gives 5 / 9 / 0.1 = 5.55, which
    // floors to level 5.
    const float level = std::floor((inGameData->CurrentSpeed() - minSpeed) / SpeedRange / 0.1f);
    // Bounds the value before the cast, because converting a float outside the int range is
    // undefined. Levels below 0 or above 10 can still come through.
    const int lvl = static_cast<int>(std::clamp(level, -1000.f, 1000.f));
    if (lvl == static_cast<int>(m_speedLvl)) return;
    m_speedLvl = static_cast<SpeedLevel>(lvl);
    // Cancels a restart still waiting for old particles to end; otherwise two routines would set
    // up the same particle system.
    if (m_routine) StopRoutine(m_routine);
    m_routine = StartRoutine(PlayLevel(lvl));
}

host::Routine SpeedVFX::PlayLevel(int level) {
    m_particleSystem->Stop();
    // Waits for live particles to fade, so the new lifetime and rate start from an empty system.
    co_await host::WaitUntil([this] { return !m_particleSystem->isPlaying(); });
    const float t = static_cast<float>(level) / 10.f;
    m_particleSystem->SetEmissionEnabled(true);
    m_particleSystem->SetStartLifetime(host::Mathf::Lerp(0.2f, 0.4f, t));
    // The rate is held to 0..maxRate even when the level is outside 0..10. Level 5 with the
    // default maxRate gives 60 * 0.5 = 30 streaks a second.
    m_particleSystem->SetRateOverTime(maxRate * std::clamp(t, 0.f, 1.f));
    m_particleSystem->Play();
    m_routine = 0;
}
