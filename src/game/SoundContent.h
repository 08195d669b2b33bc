#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/SFXData.h"
#include "audio/SoundDefine.h"
#include "core/FieldRange.h"

namespace host {
class AudioClip;
class AudioMixer;
class Resources;
class SoftwareMixer;
struct TextAsset;
}  // namespace host

namespace game {

/// One row of content/Audios/SoundDatabase: a sound number, its clips (recipes under
/// "Audios/") and how it plays.
struct SoundEntry {
    int id = 0;
    std::string name;
    std::vector<std::string> clips;
    bool isLoop = false;
    bool isPitch = false;
    bool isAlone = false;
    bool isContinues = false;
    bool isSequence = false;
    std::string specificMixerGroup;
    float fadeInTime = 0.f;
    float fadeOutTime = 0.f;

    static constexpr FieldRange kFieldRanges[] = {{"fadeInTime", 0, 10}, {"fadeOutTime", 0, 10}};
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("clips", clips);
        v("isLoop", isLoop);
        v("isPitch", isPitch);
        v("isAlone", isAlone);
        v("isContinues", isContinues);
        v("isSequence", isSequence);
        v("specificMixerGroup", specificMixerGroup);
        v("fadeInTime", fadeInTime);
        v("fadeOutTime", fadeOutTime);
    }
};

/// The game's sounds: the database with its data, the clips synthesised from their
/// recipes, and the mixer they play through.
struct SoundContent {
    static constexpr const char* kDatabasePath = "Audios/SoundDatabase";
    // Group names of the game's mixer.
    static constexpr const char* kSFXGroup = "SFX";
    static constexpr const char* kActionPhaseGroup = "ActionPhase";
    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kAmbienceGroup = "Ambience";

    std::vector<std::unique_ptr<SFXData>> data;
    SoundDefine::SFXDefine database;
    /// Clips by recipe path, each made once however many sounds use it.
    std::map<std::string, std::shared_ptr<host::AudioClip>> clips;

    /// Reads the database and makes its clips. Group names are looked up in `mixer` (null:
    /// checked against the game's group names only). Returns the authoring errors logged.
    int Load(host::Resources& resources, host::AudioMixer* mixer);
    /// The first clip of sound `id`, or null.
    std::shared_ptr<host::AudioClip> FirstClip(SoundDefine::ID id) const;
};

/// The game's mixer: Master, with SFX (and ActionPhase under it), Music and Ambience, and
/// the five volume parameters the sound manager sets.
host::AudioMixer& BuildGameMixer(host::SoftwareMixer& mixer);

/// Makes a clip from a recipe asset (content/Audios/...); null, with the problem logged
/// (and counted in `errors` when given), when the recipe is wrong.
std::shared_ptr<host::AudioClip> DecodeClip(const host::TextAsset& asset, int* errors = nullptr);

}  // namespace game
