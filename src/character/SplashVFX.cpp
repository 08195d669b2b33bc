/*
 * Plays one of three landing particle systems when LANDING_SPLASH is raised, using the splash type
 * as the index into SplashFXs. Awake also listens to the rider's status, so that a perfect splash
 * is cut short once the rider is in the air again. Slots left null are skipped in both paths.
 */
#include "character/SplashVFX.h"

#include "core/GameEvents.h"
#include "host/render/ParticleSystem.h"

void SplashVFX::Awake() {
    LANDING_SPLASH.Subscribe(this, &SplashVFX::Play);
    GameEvents::MC_STATUS_CHANGED.Subscribe(this, &SplashVFX::OnStopPerfectSplash);
}

void SplashVFX::Play(SplashType type, host::Vector3) {
    const auto i = static_cast<size_t>(type);
    // A negative type becomes a huge size_t in the cast, so this one comparison rejects values
    // below BAD as well as COUNT and above.
    if (i >= SplashFXs.size() || !SplashFXs[i]) return;
    // A splash already playing starts again: two landings in a row show two splashes.
    SplashFXs[i]->Stop();
    SplashFXs[i]->Play();
}

void SplashVFX::OnStopPerfectSplash(MainCharacterTypes::MC_STATUS status) {
    using S = MainCharacterTypes::MC_STATUS;
    // Rising and falling both count as being in the air; other statuses leave the splash running.
    if (status != S::ON_AIR_UP && status != S::ON_AIR_DOWN) return;
    if (host::ParticleSystem* perfect = SplashFXs[static_cast<size_t>(SplashType::PERFECT)]) perfect->Stop();
}
