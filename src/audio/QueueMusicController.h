#pragma once

#include <memory>

#include "host/object/Component.h"

namespace host {
class AudioClip;
class AudioSource;
}  // namespace host

/// Plays an intro once, then a loop. Its owner calls CommonUpdate every frame.
class QueueMusicController : public host::Component {
public:
    enum class State { INIT = 0, STOP = 1, PAUSE = 2, PLAYING = 3 };
    enum class Clip { NONE = 0, INTRO = 1, LOOP = 2 };

    std::shared_ptr<host::AudioClip> introClip;
    std::shared_ptr<host::AudioClip> loopClip;
    /// The source on this object, taken when it wakes unless set before.
    host::AudioSource* m_audioSrc = nullptr;

    void Awake() override;

    void Play();
    /// Moves on to the loop once the intro has ended.
    void CommonUpdate();
    void Pause();
    void UnPause();
    void Stop();
    host::AudioSource* GetAudioSource() const { return m_audioSrc; }

    State state() const { return m_state; }
    Clip clip() const { return m_clip; }

private:
    State m_state = State::INIT;
    Clip m_clip = Clip::NONE;
};
