/*
 * Ties game and UI events to music changes: the menu track starts at once, then each event
 * switches or fades the tracks. Fades run as routines on this component, so a switch can cancel
 * them all before it touches a source.
 */
#include "audio/MusicController.h"

#include "audio/AudioFade.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "host/audio/AudioSource.h"

namespace {
void Restart(host::AudioSource* source, float volume) {
    if (!source) return;
    source->Stop();
    source->SetVolume(volume);
    source->Play();
}
void Halt(host::AudioSource* source) {
    if (source) source->Stop();
}
}  // namespace

void MusicController::Start() {
    PlayMenuMusic();
    GameEvents::GAME_START.Subscribe(this, &MusicController::PlayAPMusic);
    UIEvents::REVIVE_CONFIRM.Subscribe(this, &MusicController::PlayAPMusic);
    GameEvents::BACK_HOME.Subscribe(this, &MusicController::PlayMenuMusic);
    UIEvents::REVIVE_OPTION_SHOW.Subscribe(this, &MusicController::GameOver);
}

void MusicController::PlayMenuMusic() {
    StopAllRoutines();
    if (MenuMusic) {
        MenuMusic->Stop();
        MenuMusic->Play();
    }
    Halt(InGameMusic);
    Halt(Ambience);
}

void MusicController::PlayAPMusic() {
    // A revive can arrive while the death fade still runs; left alone, that fade would go on
    // lowering the volume Restart sets to 1.
    StopAllRoutines();
    Halt(MenuMusic);
    Restart(InGameMusic, 1.f);
    Restart(Ambience, 1.f);
}

void MusicController::GameOver() {
    if (InGameMusic) StartRoutine(audiofade::FadeOut(InGameMusic, kDeathFadeSeconds));
    if (Ambience) StartRoutine(audiofade::FadeOut(Ambience, kDeathFadeSeconds));
}

void MusicController::OnGamePause(bool isPause) {
    if (!InGameMusic) return;
    if (isPause && InGameMusic->isPlaying())
        InGameMusic->Pause();
    else if (!isPause)
        InGameMusic->UnPause();
}
