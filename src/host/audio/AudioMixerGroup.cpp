/*
 * Holds one fader and turns decibels into linear gain by walking the parent chain. A group at -20
 * dB under a Master at -20 dB gives 0.1 * 0.1 = 0.01.
 */
#include "host/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace host {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volumeDb)
    : m_mixer(&mixer), m_name(std::move(name)), m_parent(parent), m_volume(0.f), m_defaultVolume(0.f) {
    // Going through SetVolume makes the default a clamped value too; a non-finite argument leaves
    // both at 0 dB.
    SetVolume(volumeDb);
    m_defaultVolume = m_volume;
}

std::string AudioMixerGroup::path() const { return m_parent ? m_parent->path() + "/" + m_name : m_name; }

void AudioMixerGroup::SetVolume(float dB) {
    if (!std::isfinite(dB)) return;
    m_volume = std::clamp(dB, kMinVolume, kMaxVolume);
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1.f;
    for (const AudioMixerGroup* g = this; g; g = g->m_parent) {
        if (g->m_mute) return 0.f;
        gain *= DecibelsToGain(g->m_volume);
    }
    return gain;
}

float AudioMixerGroup::DecibelsToGain(float dB) {
    // Written as a negation so that NaN also gives 0.
    if (!(dB > kMinVolume)) return 0.f;
    return std::pow(10.f, dB / 20.f);
}

}  // namespace host
