/*
 * Chains two clips on one source. Play starts the intro unlooped, and CommonUpdate swaps in the
 * looping clip when the source falls silent; m_state and m_clip record how far it has come.
 */
#include "audio/QueueMusicController.h"

#include "host/audio/AudioSource.h"

void QueueMusicController::Awake() {
    if (!m_audioSrc) m_audioSrc = GetComponent<host::AudioSource>();
    m_state = State::STOP;
}

void QueueMusicController::Play() {
    if (!m_audioSrc) return;
    m_audioSrc->SetClip(introClip);
    m_audioSrc->SetLoop(false);
    m_audioSrc->Play();
    m_clip = Clip::INTRO;
    m_state = State::PLAYING;
}

void QueueMusicController::CommonUpdate() {
    // The state check keeps a paused or stopped intro from being taken for one that has ended.
    if (!m_audioSrc || m_state != State::PLAYING || m_clip != Clip::INTRO || m_audioSrc->isPlaying()) return;
    m_audioSrc->SetClip(loopClip);
    m_audioSrc->SetLoop(true);
    m_audioSrc->Play();
    m_clip = Clip::LOOP;
}

void QueueMusicController::Pause() {
    if (m_audioSrc) m_audioSrc->Pause();
    m_state = State::PAUSE;
}

void QueueMusicController::UnPause() {
    if (m_audioSrc) m_audioSrc->UnPause();
    m_state = State::PLAYING;
}

void QueueMusicController::Stop() {
    if (m_audioSrc) m_audioSrc->Stop();
    m_state = State::STOP;
}
