#pragma once

#include <memory>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/audio/detail/AudioVoice.h"
#include "host/audio/detail/BiquadLowPass.h"
#include "host/object/Component.h"

namespace host {

class AudioMixerGroup;
class SoftwareMixer;

/// Plays a clip through the World's SoftwareMixer, into a mixer group (or straight to the
/// output). Positions advance as the mixer renders, at the end of each frame, in unscaled
/// time. Deactivating the object or disabling the component stops playback; every start,
/// stop, pause and volume change ramps over 5 ms.
class AudioSource : public Component {
public:
    /// Most one-shots one source keeps sounding at once; more fade out the oldest.
    static constexpr size_t kMaxOneShots = 16;
    static constexpr float kMaxPitch = 3.f;

    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    /// A different clip stops playback and rewinds to its start.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return m_volume; }
    /// Linear volume, clamped to 0..1.
    void SetVolume(float v);
    float pitch() const { return m_pitch; }
    /// Playback speed (1 = the clip's own rate), clamped to 0..3.
    void SetPitch(float p);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }
    float panStereo() const { return m_panStereo; }
    /// Balance from -1 (left only) to 1 (right only).
    void SetPanStereo(float pan);
    float spatialBlend() const { return m_spatialBlend; }
    /// Kept for scene code; the mix is 2D only, so it does not change the sound.
    void SetSpatialBlend(float blend);
    AudioMixerGroup* outputAudioMixerGroup() const { return m_output; }
    /// Routes the source into `group` (null: straight to the output).
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { m_output = group; }
    bool playOnAwake() const { return m_playOnAwake; }
    /// When set, the source starts playing each time it is enabled.
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    /// Playback position in seconds.
    float time() const;
    /// Seeks to `seconds` (clamped into the clip). While playing the jump cross-fades.
    void SetTime(float seconds);
    /// Playback position in clip frames.
    int timeSamples() const;
    /// Seeks to a clip frame (clamped into the clip). While playing the jump cross-fades.
    void SetTimeSamples(int samples);

    /// Playing (not paused, not stopped). One-shots do not count.
    bool isPlaying() const { return m_state == State::Playing; }

    /// Starts the clip: from the set position when stopped, from the start when already
    /// playing or paused. Refused with a warning without a clip or while disabled.
    void Play();
    /// Halts at the current position; one-shots fade out and are dropped.
    void Pause();
    /// Resumes a paused source from the frame where it paused.
    void UnPause();
    /// Stops and rewinds to the start; one-shots fade out too.
    void Stop();
    /// Plays `clip` once on top of the main playback, scaled by `volumeScale` (0..1).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SoftwareMixer;
    enum class State { Stopped, Playing, Paused };

    SoftwareMixer& Mixer();
    bool CanPlay(const char* what);
    /// Moves the main voice's current sound into a fading tail.
    void FadeMainOut();
    void FadeOneShotsOut();
    void Seek(double frames);
    /// Mixes this frame's sound into interleaved stereo `scratch` (zeroed by the mixer).
    /// Returns false when it wrote nothing.
    bool Render(float* scratch, int frames);

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.f;
    float m_pitch = 1.f;
    bool m_loop = false;
    bool m_mute = false;
    float m_panStereo = 0.f;
    float m_spatialBlend = 0.f;
    AudioMixerGroup* m_output = nullptr;
    bool m_playOnAwake = false;

    State m_state = State::Stopped;
    AudioVoice m_main;
    std::vector<AudioVoice> m_voices;  // one-shots and fading tails
    BiquadLowPass m_filter;
    // The filter settings of the last render, kept so a destroyed source can fade out as it sounded.
    float m_filterCutoff = 22000.f;
    float m_filterQ = 1.f;
    bool m_filterActive = false;
    SoftwareMixer* m_mixer = nullptr;
};

}  // namespace host
