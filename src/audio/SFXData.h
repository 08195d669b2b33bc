#pragma once

#include <memory>
#include <string>
#include <vector>

namespace host {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class Random;
}  // namespace host

/// One sound of the database: its clip variants and how a channel plays them.
class SFXData {
public:
    std::string name;
    std::vector<std::shared_ptr<host::AudioClip>> clips;
    bool isLoop = false;
    bool isPitch = false;
    /// Owns a channel per sound number; pausing fades out and pauses, resuming fades in.
    bool isAlone = false;
    /// Owns a channel while it plays; pausing remembers the position and frees the channel.
    bool isContinues = false;
    bool isSequence = false;
    /// Output group; null means the sound manager's effects group.
    host::AudioMixerGroup* specificMixerGroup = nullptr;
    float fadeInTime = 0.f;
    float fadeOutTime = 0.f;
    /// The variant played last in sequence mode.
    int currentSequenceIndex = 0;

    bool IsLoop() const { return isLoop; }
    bool IsPitch() const { return isPitch; }
    bool IsAlone() const { return isAlone; }
    bool IsContinues() const { return isContinues; }
    bool IsSequence() const { return isSequence; }
    host::AudioMixerGroup* SpecificMixerGroup() const { return specificMixerGroup; }
    float FadeInTime() const { return fadeInTime; }
    float FadeOutTime() const { return fadeOutTime; }

    /// The next variant: in list order after the last one in sequence mode, else at random.
    /// Null when the data has no clips.
    std::shared_ptr<host::AudioClip> GetClip(host::Random& random);
    /// Plays this data on a free channel of the scene's sound manager; null without one.
    host::AudioSource* Play();
};
