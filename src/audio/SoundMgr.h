#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundCommand.h"
#include "audio/SoundDataPack.h"
#include "audio/SoundDefine.h"
#include "host/data/Resources.h"
#include "host/object/Component.h"
#include "host/object/Event.h"
#include "host/object/Random.h"
#include "host/object/World.h"

class SFXData;
class LayerMusicSource;
class QueueMusicController;
namespace host {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace host

/// Plays the game's sound effects by number: a growing pool of channels for ordinary
/// sounds, a channel of their own for alone and continuing ones (so they can be paused with
/// a fade and resumed), the mixer's volumes in decibels with the player's stored volumes,
/// a reference-counted clip library filled from sound packs, and a queue of timed commands.
class SoundMgr : public host::Component {
public:
    enum class LayerMusicName { MENU_A = 0, MENU_B = 1, GAMEPLAY_ACTIVE = 2, GAMEPLAY_IDLE = 3 };

    /// A clip of the library and how many pack loads hold it.
    struct SoundData {
        std::shared_ptr<host::AudioClip> clip;
        int refCount = 0;
    };
    /// A clip load under way.
    struct SoundDataRequest {
        host::ResourceRequest request;
        std::string name;
    };

    /// Turns a loaded clip asset into a clip; null when the asset is not one.
    using ClipDecoder = std::function<std::shared_ptr<host::AudioClip>(const host::TextAsset&)>;

    static constexpr float kSilenceDb = -80.f;
    static constexpr float kMinPitch = 0.94f;
    static constexpr float kMaxPitch = 1.06f;
    static constexpr int kSweepEveryFrames = 10;

    static inline SoundMgr* Instance = nullptr;

    // Scene references.
    /// Builds a channel: an object with an AudioSource (one is added when the build has none).
    host::ObjectTemplate channelTemplate{"SFXChannel", nullptr, false};
    host::AudioMixer* currentMixer = nullptr;
    host::AudioMixerGroup* SFX_MixerGroup = nullptr;
    host::AudioMixerGroup* AP_MixerGroup = nullptr;
    SoundDefine::SFXDefine* m_database = nullptr;
    host::AudioSource* m_IGMusicController = nullptr;
    host::AudioSource* m_MMMusicController = nullptr;
    std::vector<LayerMusicSource*> LayerMusicSourceList;
    std::vector<QueueMusicController*> QueueMusicList;
    ClipDecoder clipDecoder;
    /// Raised with the number each time a sound starts on a channel (tools, tests).
    host::Event<SoundDefine::ID> onPlayed;

    int numberOfDefaultSFX = 8;

    std::vector<host::AudioSource*> sfxAudioSrcChannel;
    std::map<SoundDefine::ID, host::AudioSource*> aloneAudioSourceChannel;
    std::map<SoundDefine::ID, host::RoutineId> aloneAudioSourceFadeCommand;
    std::map<SoundDefine::ID, int> continuosTimeSampleDict;
    float sfxVolume = 1.f;
    float musicVolume = 1.f;
    /// Pack name → pack; null when the pack was looked for and not found.
    std::map<std::string, std::shared_ptr<SoundDataPack>> soundDataPackCache;
    std::map<std::string, SoundData> soundLibrary;
    std::vector<SoundDataRequest> soundDataRequestList;
    std::deque<std::unique_ptr<SoundCommand>> soundCommandQueue;
    bool isAdPauseUserMusic = false;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Playing.
    /// Plays sound `id`; returns its channel, or null for NONE and numbers without a mapping.
    host::AudioSource* PlaySFX(SoundDefine::ID id);
    /// Plays `data` on a free pool channel; null when it has no clip.
    host::AudioSource* PlaySFX(SFXData& data);
    /// Fades out and pauses (alone) or remembers the position and stops (continues) a sound.
    void PauseSFX(SoundDefine::ID id);
    /// Resumes a sound paused by PauseSFX.
    void UnPauseSFX(SoundDefine::ID id);
    /// A channel made from the template, registered nowhere.
    host::AudioSource* GetNewSFXChannel();

    // Volumes and mutes.
    /// Sets the mixer parameter `name` to `value` (0..1) in decibels and stores `value` under `name`.
    void SetVolume(const std::string& name, float value);
    void OnChangedSFXVolume(float v);
    void OnChangedMusicVolume(float v);
    void SetSFXMute(bool isMute);
    void SetMusicMute(bool isMute);
    void SetActionPhaseSFXMute(bool isMute);
    void PauseActionPhaseSFX() { SetActionPhaseSFXMute(true); }
    void ResumeActionPhaseSFX() { SetActionPhaseSFXMute(false); }
    void SetMute(bool isMute);
    /// The pause screen's silence: action-phase sounds and music, without touching the
    /// player's stored volumes, which come back as they were when it lifts.
    void SetPauseMute(bool isMute);
    bool pauseMuted() const { return m_pauseMuted; }
    void Save();
    void LoadSave();

    void OnAdPauseUserMusic();
    void OnAdResumeUserMusic();
    void SoundFocusChangeCallback(bool isUserMusicPlaying);

    // Packs and the clip library.
    void LoadSoundPack(const std::string& name);
    void UnloadSoundPack(const std::string& name);
    bool IsLoadingSound() const { return !soundDataRequestList.empty(); }
    /// A loaded clip of the library by file name, or null.
    std::shared_ptr<host::AudioClip> FindClip(const std::string& name) const;

    // Commands.
    void EnqueueSoundCommand(std::unique_ptr<SoundCommand> command);
    int GetSoundCommandLength() const { return static_cast<int>(soundCommandQueue.size()); }

    /// Whether the start-up routine has made the channels.
    bool ready() const { return m_ready; }

private:
    host::Routine StartUp();
    host::AudioSource* FreePoolChannel();
    host::AudioSource* OwnChannel(SoundDefine::ID id);
    host::AudioSource* MakeChannel();
    /// Channel set-up and start shared by both PlaySFX forms.
    host::AudioSource* PlayOn(host::AudioSource* channel, SFXData& data);
    void StartFadeIn(host::AudioSource* channel, float time);
    void StopAloneFade(SoundDefine::ID id);
    /// The data of `id` for pause and resume; null, with a warning, when it has no mapping.
    SFXData* FindOrWarn(SoundDefine::ID id) const;
    SoundDataPack* GetPack(const std::string& name);
    void LoadEntry(const std::string& folder, const std::string& path);
    void UnloadEntry(const std::string& path);
    void CompleteLoads();

    // Pitch variation has its own source: sounds never move the gameplay's random sequence.
    host::Random m_random{0x50D5u};
    bool m_ready = false;
    bool m_pauseMuted = false;
};

namespace sound {
/// Plays `id` when a sound manager exists.
inline void Play(SoundDefine::ID id) {
    if (SoundMgr::Instance) SoundMgr::Instance->PlaySFX(id);
}
/// Pauses `id` when a sound manager exists.
inline void Pause(SoundDefine::ID id) {
    if (SoundMgr::Instance) SoundMgr::Instance->PauseSFX(id);
}
}  // namespace sound
