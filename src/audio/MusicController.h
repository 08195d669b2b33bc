#pragma once

#include "host/object/Component.h"

namespace host {
class AudioSource;
}

/// Keeps the music in step with the game: the menu loop at launch and at home, the in-game
/// loop with its ambience bed for each run and revive, and a fade to silence at each death.
class MusicController : public host::Component {
public:
    static constexpr float kDeathFadeSeconds = 1.f;

    host::AudioSource* MenuMusic = nullptr;
    host::AudioSource* InGameMusic = nullptr;
    host::AudioSource* Ambience = nullptr;

    void Start() override;

    void PlayMenuMusic();
    void PlayAPMusic();
    /// The rider died and the revive offer is up: the run's music fades out.
    void GameOver();
    void OnGamePause(bool isPause);
};
