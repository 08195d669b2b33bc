/*
 * Runs one main voice as a small state machine and keeps one-shots and fading tails in m_voices.
 * Control calls change the state at once, but sound is produced later, in Render, which mixes the
 * main voice, then the others, then filters the sum. To stop or jump without a click, the audible
 * main voice is copied into m_voices to fade while m_main is rewound, moved or replaced. That copy
 * depends on m_state, so FadeMainOut must run before the state changes.
 */
#include "host/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "host/audio/AudioLowPassFilter.h"
#include "host/audio/AudioMixerGroup.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/audio/SoftwareMixer.h"
#include "host/object/World.h"

namespace host {

AudioSource::~AudioSource() {
    if (!m_mixer) return;
    // Normally OnDisable has stopped it already; a source torn down while sounding still
    // fades out instead of cutting off.
    FadeMainOut();
    // Both fades must be in place before Release receives the source.
    FadeOneShotsOut();
    m_mixer->Release(*this);
}

SoftwareMixer& AudioSource::Mixer() {
    // Registers on first use and caches the pointer, so a source that plays before Awake is still
    // registered, and just once.
    if (!m_mixer) {
        m_mixer = &World().Get<SoftwareMixer>();
        m_mixer->Register(*this);
    }
    return *m_mixer;
}

void AudioSource::Awake() { Mixer(); }

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::CanPlay(const char* what) {
    if (enabled() && !destroyed() && gameObject().activeInHierarchy()) return true;
    Log::Warning("AudioSource on '" + gameObject().name() + "': cannot " + what + " while disabled");
    return false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the current clip again leaves playback undisturbed.
    if (clip == m_clip) return;
    FadeMainOut();
    m_state = State::Stopped;
    m_clip = std::move(clip);
    m_main = AudioVoice(m_clip, 0.0, AudioVoice::Kind::Main);
}

void AudioSource::SetVolume(float v) {
    if (std::isfinite(v)) m_volume = std::clamp(v, 0.f, 1.f);
}

void AudioSource::SetPitch(float p) {
    if (std::isfinite(p)) m_pitch = std::clamp(p, 0.f, kMaxPitch);
}

void AudioSource::SetPanStereo(float pan) {
    if (std::isfinite(pan)) m_panStereo = std::clamp(pan, -1.f, 1.f);
}

void AudioSource::SetSpatialBlend(float blend) {
    if (std::isfinite(blend)) m_spatialBlend = std::clamp(blend, 0.f, 1.f);
}

float AudioSource::time() const {
    return m_clip ? static_cast<float>(m_main.position() / m_clip->frequency()) : 0.f;
}

int AudioSource::timeSamples() const { return static_cast<int>(m_main.position()); }

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    Seek(m_clip ? static_cast<double>(seconds) * m_clip->frequency() : 0.0);
}

void AudioSource::SetTimeSamples(int samples) { Seek(static_cast<double>(samples)); }

void AudioSource::Seek(double frames) {
    // The last valid frame is samples - 1: seeking to 10 s in a 2 s clip at 48000 Hz gives 480000,
    // clamped to 95999. Clips have at least one frame, so the upper bound is not negative.
    const double last = m_clip ? static_cast<double>(m_clip->samples() - 1) : 0.0;
    frames = std::clamp(frames, 0.0, last);
    // The tail must be copied before the position moves, so that it fades out from the old place.
    if (m_state == State::Playing) FadeMainOut();
    m_main.SetPosition(frames);
}

void AudioSource::Play() {
    if (!m_clip) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': cannot play without a clip");
        return;
    }
    if (!CanPlay("play")) return;
    Mixer();
    // Only a stopped source honours a position set by Seek; playing and paused ones restart at 0.
    // It is read before m_main is replaced below.
    const double start = m_state == State::Stopped ? m_main.position() : 0.0;
    FadeMainOut();
    m_main = AudioVoice(m_clip, start, AudioVoice::Kind::Main);
    m_state = State::Playing;
}

void AudioSource::Pause() {
    if (m_state != State::Playing) return;
    // The tail takes over the sound while m_main stays in place, which lets UnPause resume by
    // changing the state alone.
    FadeMainOut();
    FadeOneShotsOut();
    m_state = State::Paused;
}

void AudioSource::UnPause() {
    if (m_state != State::Paused || !CanPlay("resume")) return;
    m_state = State::Playing;
}

void AudioSource::Stop() {
    FadeMainOut();
    FadeOneShotsOut();
    m_state = State::Stopped;
    // Rewinds even when already stopped, so a position set beforehand is lost. Disabling the
    // source has the same effect.
    m_main = AudioVoice(m_clip, 0.0, AudioVoice::Kind::Main);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    Mixer();
    const auto playing = [](const AudioVoice& v) { return v.kind() == AudioVoice::Kind::OneShot; };
    // Fading tails share m_voices but do not count towards the limit. New voices are appended, so
    // the first match is the oldest, and at the limit there is certain to be one.
    if (static_cast<size_t>(std::count_if(m_voices.begin(), m_voices.end(), playing)) >= kMaxOneShots)
        std::find_if(m_voices.begin(), m_voices.end(), playing)->FadeOut();
    const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.f, 1.f) : 1.f;
    m_voices.emplace_back(std::move(clip), 0.0, AudioVoice::Kind::OneShot, scale);
}

void AudioSource::FadeMainOut() {
    // Outside Playing the main voice makes no sound, so there is nothing to fade.
    if (m_state == State::Playing && !m_main.silent()) {
        m_voices.push_back(m_main);
        m_voices.back().FadeOut();
    }
    m_main.ResetGain();
}

void AudioSource::FadeOneShotsOut() {
    for (AudioVoice& v : m_voices)
        if (v.kind() == AudioVoice::Kind::OneShot) v.FadeOut();
}

bool AudioSource::Render(float* scratch, int frames) {
    const auto* lowPass = GetComponent<AudioLowPassFilter>();
    m_filterActive = lowPass && lowPass->isActiveAndEnabled();
    // Without a filter component the last cut-off and Q are kept, so the filter can fade out with
    // the settings it had.
    if (lowPass) {
        m_filterCutoff = lowPass->cutoffFrequency();
        m_filterQ = lowPass->lowpassResonanceQ();
    }
    // A paused or stopped source still renders while tails remain in m_voices.
    if (m_state != State::Playing && m_voices.empty()) {
        m_filter.Reset(m_filterActive);
        return false;
    }
    // Muting zeroes the gain but does not skip rendering, so playback keeps advancing.
    const float gain = m_mute ? 0.f : m_volume * (m_output ? m_output->EffectiveGain() : 1.f);
    // Panning only lowers the opposite side: 0.25 gives left 0.75 and right 1, while -1 gives left
    // 1 and right 0.
    const float left = gain * (m_panStereo > 0.f ? 1.f - m_panStereo : 1.f);
    const float right = gain * (m_panStereo < 0.f ? 1.f + m_panStereo : 1.f);
    // A false result means the clip has ended, so the source stops and rewinds, ready for the next
    // Play.
    if (m_state == State::Playing && !m_main.Render(scratch, frames, m_pitch, m_loop, left, right)) {
        m_state = State::Stopped;
        m_main = AudioVoice(m_clip, 0.0, AudioVoice::Kind::Main);
    }
    AudioVoice::RenderAll(m_voices, scratch, frames, m_pitch, m_loop, left, right);
    m_filter.Process(scratch, frames, m_filterCutoff, m_filterQ, m_filterActive, AudioVoice::kOutputRate);
    return true;
}

}  // namespace host
