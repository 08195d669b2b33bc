/*
 * Keeps a flat, owning list of groups whose parent and child pointers form the tree, plus a map
 * from parameter names to groups. Setting a parameter ends in SetVolume on its group, and
 * AudioMixerGroup::EffectiveGain picks the value up when a source renders. Groups are added but
 * not removed here, so the raw pointers in the tree and the map last as long as the mixer.
 */
#include "host/audio/AudioMixer.h"

#include <cmath>

#include "host/object/Log.h"

namespace host {

AudioMixer::AudioMixer(std::string name) : m_name(std::move(name)) {
    // Master is created directly because AddGroup needs an existing root to fall back on. It must
    // stay at index 0, where master() and AddGroup look for it.
    m_groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr, 0.f)));
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent, float volumeDb) {
    if (!parent) parent = m_groups.front().get();
    const char* why = nullptr;
    // A '/' is reserved because FindGroup takes it as the sign of a path. Names must be unique in
    // the whole mixer, not just among siblings, or a lookup by bare name would be ambiguous.
    if (name.empty() || name.find('/') != std::string::npos)
        why = "a group name must be non-empty and contain no '/'";
    else if (&parent->audioMixer() != this)
        why = "the parent group belongs to another mixer";
    else if (FindGroup(name))
        why = "the name is taken";
    if (why) {
        Log::Error("AudioMixer '" + m_name + "': group '" + name + "' not added: " + why);
        return nullptr;
    }
    // The vector holds pointers, so its growth moves no group and the addresses kept by children
    // and parameters stay valid.
    m_groups.push_back(
        std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), parent, volumeDb)));
    AudioMixerGroup* g = m_groups.back().get();
    parent->m_children.push_back(g);
    return g;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (const auto& g : m_groups)
        if (isPath ? g->path() == nameOrPath : g->name() == nameOrPath) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    // This is a plain substring test: "SFX" also finds "Master/SFX/UI", and an empty subPath
    // matches every group.
    for (const auto& g : m_groups)
        if (g->path().find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

bool AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    const char* why = nullptr;
    if (parameter.empty())
        why = "the name is empty";
    else if (&group.audioMixer() != this)
        why = "the group belongs to another mixer";
    else if (m_parameters.count(parameter))
        why = "the name is taken";
    if (why) {
        Log::Error("AudioMixer '" + m_name + "': parameter '" + parameter + "' not exposed: " + why);
        return false;
    }
    // Several parameters may drive the same group; the last one set wins.
    m_parameters.emplace(std::move(parameter), &group);
    return true;
}

AudioMixerGroup* AudioMixer::Parameter(std::string_view parameter) const {
    auto it = m_parameters.find(parameter);
    return it == m_parameters.end() ? nullptr : it->second;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    AudioMixerGroup* g = Parameter(parameter);
    if (!g) {
        Log::Warning("AudioMixer '" + m_name + "': no exposed parameter '" + std::string(parameter) + "'");
        return false;
    }
    // SetVolume would ignore such a value silently, so it is caught here to report failure. A
    // finite value out of range still succeeds: setting 30 stores 20, and GetFloat then reads 20.
    if (!std::isfinite(dB)) {
        Log::Warning("AudioMixer '" + m_name + "': '" + std::string(parameter) +
                     "' refused a non-finite value");
        return false;
    }
    g->SetVolume(dB);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    const AudioMixerGroup* g = Parameter(parameter);
    if (!g) return false;
    dB = g->volume();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    AudioMixerGroup* g = Parameter(parameter);
    if (!g) return false;
    g->SetVolume(g->defaultVolume());
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (const auto& [name, g] : m_parameters) out.push_back(name);
    return out;
}

}  // namespace host
