#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/audio/AudioMixerGroup.h"

namespace host {

/// A tree of mixer groups under "Master", with named exposed parameters in decibels that
/// each drive one group's volume (the sound settings set "MusicVolume", "SFXVolume"...).
/// Usually made by SoftwareMixer::CreateMixer so it lives as long as the World's sources.
class AudioMixer {
public:
    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return m_name; }
    AudioMixerGroup& master() { return *m_groups.front(); }
    const AudioMixerGroup& master() const { return *m_groups.front(); }

    /// Adds a group under `parent` (null: under "Master"). Refused (null, one log line) when
    /// the name is empty or taken, or the parent belongs to another mixer.
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr, float volumeDb = 0.f);
    /// A group by name, or by path from the root ("Master/SFX/UI").
    AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
    /// Every group whose path contains `subPath` (case-sensitive), in creation order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return m_groups; }

    /// Exposes `group`'s volume as `parameter`. Refused (false, one log line) when the
    /// name is empty or taken, or the group belongs to another mixer.
    bool ExposeVolume(std::string parameter, AudioMixerGroup& group);
    /// Sets an exposed parameter in decibels (clamped to the fader's range). False for an
    /// unknown name or a non-finite value.
    bool SetFloat(std::string_view parameter, float dB);
    /// Reads an exposed parameter. False (and `dB` untouched) for an unknown name.
    bool GetFloat(std::string_view parameter, float& dB) const;
    /// Returns an exposed parameter to its group's authored volume. False for an unknown name.
    bool ClearFloat(std::string_view parameter);
    /// Names of the exposed parameters, sorted.
    std::vector<std::string> exposedParameters() const;

private:
    AudioMixerGroup* Parameter(std::string_view parameter) const;

    std::string m_name;
    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;  // [0] is Master
    std::map<std::string, AudioMixerGroup*, std::less<>> m_parameters;
};

}  // namespace host
