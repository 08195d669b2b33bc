#pragma once

#include <memory>
#include <string>
#include <vector>

namespace host {

class AudioMixer;

/// A bus of an AudioMixer: sources routed here are scaled by this group's volume and by
/// every group above it up to "Master". Owned by its mixer; its address stays valid while
/// the mixer lives.
class AudioMixerGroup {
public:
    /// The fader's range in decibels; the floor means silence.
    static constexpr float kMinVolume = -80.f;
    static constexpr float kMaxVolume = 20.f;

    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return m_name; }
    /// Names from "Master" down to this group, joined by '/'.
    std::string path() const;
    AudioMixer& audioMixer() const { return *m_mixer; }
    AudioMixerGroup* parent() const { return m_parent; }
    const std::vector<AudioMixerGroup*>& children() const { return m_children; }

    /// Volume in decibels.
    float volume() const { return m_volume; }
    /// Sets the volume, clamped to the fader's range; non-finite values are ignored.
    void SetVolume(float dB);
    /// The volume the group was authored with (ClearFloat returns to it).
    float defaultVolume() const { return m_defaultVolume; }
    bool mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }

    /// Linear gain of this group times every group above it; 0 when any of them is muted.
    float EffectiveGain() const;

    /// Decibels to linear gain; the fader's floor (and below) gives exactly 0.
    static float DecibelsToGain(float dB);

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volumeDb);

    AudioMixer* m_mixer;
    std::string m_name;
    AudioMixerGroup* m_parent;
    std::vector<AudioMixerGroup*> m_children;
    float m_volume;
    float m_defaultVolume;
    bool m_mute = false;
};

}  // namespace host
