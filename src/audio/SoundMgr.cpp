/*
 * Plays sound effects on reusable channels, applies and stores the volume settings, and loads
 * clips in reference-counted packs. Playing by number looks up the sound's data, picks a pooled or
 * owned channel and sets it up in PlayOn. LateUpdate drives the slow work: it finishes clip loads,
 * steps the command queue and returns silent pool channels. It does nothing until StartUp has
 * loaded the volumes, filled the pool and let a frame pass.
 */
#include "audio/SoundMgr.h"

#include <cmath>
#include <filesystem>

#include "audio/AudioFade.h"
#include "audio/SFXData.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSource.h"
#include "host/data/JsonUtility.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"

namespace {
// Each name serves both as the mixer parameter and as the key in the player prefs, so renaming one
// also loses the stored value.
constexpr const char* kMaster = "MasterVolume";
constexpr const char* kSFX = "SFXVolume";
constexpr const char* kAmbience = "AmbienceVolume";
constexpr const char* kMusic = "MusicVolume";
constexpr const char* kActionPhase = "ActionPhaseVolume";

// Turns a linear volume into decibels: 1 gives 0 dB, 0.1 gives -20 dB. The cut-off at 0.001 keeps
// zero away from the logarithm, which would be minus infinity.
float Decibels(float value) { return value < 0.001f ? SoundMgr::kSilenceDb : 20.f * std::log10(value); }

// A channel is taken for as long as its object is active, even if its sound has already ended.
bool Busy(const host::AudioSource* channel) { return channel->gameObject().activeSelf(); }

// A stored volume is outside input: anything but a number in 0..1 falls back to full.
float StoredVolume(const host::PlayerPrefs& prefs, const char* key) {
    float v = prefs.GetFloat(key, 1.f);
    if (std::isfinite(v) && v >= 0.f && v <= 1.f) return v;
    host::Log::Warning(std::string("SoundMgr stored ") + key + " is not a volume 0..1; using 1");
    return 1.f;
}
}  // namespace

void SoundMgr::Awake() {
    Instance = this;
    m_ready = false;
    StartRoutine(StartUp());
}

void SoundMgr::OnDestroy() {
    // If a newer manager has already taken over Instance, destroying the old one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

host::Routine SoundMgr::StartUp() {
    LoadSave();
    for (int i = 0; i < numberOfDefaultSFX; ++i) sfxAudioSrcChannel.push_back(MakeChannel());
    co_await host::NextFrame{};
    m_ready = true;
}

void SoundMgr::LateUpdate() {
    if (!m_ready) return;
    // Loads finish first, so a command run in this frame can already find their clips.
    CompleteLoads();
    // Only the front command runs, so commands never overlap; the next one starts a frame after
    // this one finishes.
    if (!soundCommandQueue.empty() && soundCommandQueue.front()->Run(World().time().unscaledDeltaTime()))
        soundCommandQueue.pop_front();
    // Finished channels go back to the pool here, so one can stay busy for a few frames after its
    // sound ends. Channels owned by a sound are not in this list and are left alone.
    if (World().time().frameCount() % kSweepEveryFrames == 0)
        for (host::AudioSource* channel : sfxAudioSrcChannel)
            if (Busy(channel) && !channel->isPlaying()) channel->gameObject().SetActive(false);
}

// ---- Channels ----

host::AudioSource* SoundMgr::MakeChannel() {
    // Sound is looks only: channels stay out of the run's state.
    host::World::CosmeticScope cosmetic(World());
    host::ObjectTemplate tpl = channelTemplate;
    // A new channel starts inactive, which is what marks it as free.
    tpl.active = false;
    host::GameObject& obj = World().Instantiate(tpl, &gameObject());
    auto* source = obj.GetComponent<host::AudioSource>();
    if (!source) source = &obj.AddComponent<host::AudioSource>();
    return source;
}

// The channel joins neither the pool nor the owned ones, so it is not reused or swept here.
host::AudioSource* SoundMgr::GetNewSFXChannel() { return MakeChannel(); }

// The pool grows when every channel is busy, so a sound is not dropped for lack of one. The result
// stays free until PlayOn activates it.
host::AudioSource* SoundMgr::FreePoolChannel() {
    for (host::AudioSource* channel : sfxAudioSrcChannel)
        if (!Busy(channel)) return channel;
    host::AudioSource* channel = MakeChannel();
    sfxAudioSrcChannel.push_back(channel);
    return channel;
}

host::AudioSource* SoundMgr::OwnChannel(SoundDefine::ID id) {
    if (auto it = aloneAudioSourceChannel.find(id); it != aloneAudioSourceChannel.end()) return it->second;
    host::AudioSource* channel = nullptr;
    for (auto it = sfxAudioSrcChannel.begin(); it != sfxAudioSrcChannel.end(); ++it)
        if (!Busy(*it)) {
            channel = *it;
            // Taken out of the pool, the channel can't be handed to another sound or switched off
            // by the sweep. The loop must end here, because erasing invalidates the iterator.
            sfxAudioSrcChannel.erase(it);
            break;
        }
    if (!channel) channel = MakeChannel();
    aloneAudioSourceChannel[id] = channel;
    return channel;
}

// ---- Playing ----

host::AudioSource* SoundMgr::PlaySFX(SoundDefine::ID id) {
    if (id == SoundDefine::ID::NONE) return nullptr;
    SFXData* data = m_database ? m_database->Find(id) : nullptr;
    if (!data) {
        // A sound number without data is logged as an error, while NONE above is a normal way to
        // ask for silence.
        host::Log::Error(std::string("SoundMgr ") + SoundDefine::Name(id) + " missing mapping !");
        return nullptr;
    }
    if (data->clips.empty()) return PlayOn(nullptr, *data);
    host::AudioSource* channel = data->isAlone || data->isContinues ? OwnChannel(id) : FreePoolChannel();
    if (!PlayOn(channel, *data)) return nullptr;
    // Raised only when a sound really started, and only for sounds played by number; the overload
    // below does not raise it.
    onPlayed.Raise(id);
    return channel;
}

// Without a sound number there is no key to own a channel under, so even an isAlone or isContinues
// sound takes one from the pool here.
host::AudioSource* SoundMgr::PlaySFX(SFXData& data) {
    if (data.clips.empty()) return PlayOn(nullptr, data);
    return PlayOn(FreePoolChannel(), data);
}

host::AudioSource* SoundMgr::PlayOn(host::AudioSource* channel, SFXData& data) {
    std::shared_ptr<host::AudioClip> clip = data.GetClip(m_random);
    if (!channel || !clip) {
        // A sound without clips has nothing to play; it costs no channel.
        host::Log::Warning("SoundMgr " + data.name + " has no clip to play");
        return nullptr;
    }
    // Channels are reused, so every setting the last sound may have changed is set again before
    // playing.
    channel->SetTimeSamples(0);
    channel->SetSpatialBlend(0.f);
    channel->SetPanStereo(0.f);
    channel->SetVolume(1.f);
    channel->SetLoop(data.isLoop);
    channel->SetOutputAudioMixerGroup(data.specificMixerGroup ? data.specificMixerGroup : SFX_MixerGroup);
    channel->SetPitch(data.isPitch ? m_random.Range(kMinPitch, kMaxPitch) : 1.f);
    channel->SetClip(std::move(clip));
    // This also marks the channel busy, so the next search of the pool passes it over.
    channel->gameObject().SetActive(true);
    channel->Play();
    if ((data.isAlone || data.isContinues) && data.fadeInTime > 0.f) StartFadeIn(channel, data.fadeInTime);
    return channel;
}

void SoundMgr::StartFadeIn(host::AudioSource* channel, float time) {
    StartRoutine(audiofade::FadeIn(channel, time));
}

void SoundMgr::StopAloneFade(SoundDefine::ID id) {
    if (auto it = aloneAudioSourceFadeCommand.find(id); it != aloneAudioSourceFadeCommand.end()) {
        StopRoutine(it->second);
        aloneAudioSourceFadeCommand.erase(it);
    }
}

SFXData* SoundMgr::FindOrWarn(SoundDefine::ID id) const {
    SFXData* data = m_database ? m_database->Find(id) : nullptr;
    if (!data) host::Log::Warning("Can't find data!");
    return data;
}

// Works only on a sound that owns a channel and is playing. An isAlone sound keeps its channel and
// pauses there after the fade; an isContinues sound gives its channel back and keeps just the
// position.
void SoundMgr::PauseSFX(SoundDefine::ID id) {
    SFXData* data = FindOrWarn(id);
    if (!data) return;
    auto own = aloneAudioSourceChannel.find(id);
    if (own == aloneAudioSourceChannel.end() || !own->second->isPlaying()) return;
    host::AudioSource* channel = own->second;
    if (data->isAlone) {
        // Pausing again during the fade replaces the first fade-out instead of running two on one
        // channel.
        StopAloneFade(id);
        aloneAudioSourceFadeCommand[id] =
            StartRoutine(audiofade::FadeOut(channel, data->fadeOutTime, [channel] { channel->Pause(); }));
    }
    if (data->isContinues) {
        // Read before the fade starts, so resuming repeats the stretch that was fading out.
        continuosTimeSampleDict[id] = channel->timeSamples();
        aloneAudioSourceChannel.erase(own);
        // The channel is still active and so counts as busy while it fades. Once the fade stops
        // it, the sweep in LateUpdate frees it.
        sfxAudioSrcChannel.push_back(channel);
        StartRoutine(audiofade::FadeOut(channel, data->fadeOutTime, [channel] { channel->Stop(); }));
    }
}

void SoundMgr::UnPauseSFX(SoundDefine::ID id) {
    SFXData* data = FindOrWarn(id);
    if (!data) return;
    auto own = aloneAudioSourceChannel.find(id);
    const bool hasOwn = own != aloneAudioSourceChannel.end();
    if (data->isAlone) {
        // An isAlone sound that has never played has nothing to resume, so it starts fresh.
        if (!hasOwn) {
            PlaySFX(id);
            return;
        }
        host::AudioSource* channel = own->second;
        if (channel->isPlaying()) return;
        StopAloneFade(id);
        channel->gameObject().SetActive(true);
        channel->UnPause();
        StartFadeIn(channel, data->fadeInTime);
    } else if (data->isContinues) {
        if (hasOwn && own->second->isPlaying()) return;
        host::AudioSource* channel = PlaySFX(id);
        // Never paused before: it starts from the beginning.
        auto at = continuosTimeSampleDict.find(id);
        // Must come after PlaySFX, because PlayOn sets the position back to 0.
        if (channel && at != continuosTimeSampleDict.end()) channel->SetTimeSamples(at->second);
    }
}

// ---- Volumes ----

void SoundMgr::SetVolume(const std::string& name, float value) {
    // The mixer gets decibels while the prefs keep the linear value; the value is stored even when
    // there is no mixer.
    if (currentMixer && !currentMixer->SetFloat(name, Decibels(value)))
        host::Log::Warning("SoundMgr mixer has no parameter " + name);
    World().Get<host::PlayerPrefs>().SetFloat(name, value);
}

// Ambience has no setting of its own and follows the effects volume.
void SoundMgr::OnChangedSFXVolume(float v) {
    sfxVolume = v;
    SetVolume(kSFX, v);
    SetVolume(kAmbience, v);
}

void SoundMgr::OnChangedMusicVolume(float v) {
    musicVolume = v;
    // While the pause screen holds the music silent, the new volume waits for it to lift.
    if (m_pauseMuted)
        World().Get<host::PlayerPrefs>().SetFloat(kMusic, v);
    else
        SetVolume(kMusic, v);
}

// Muting is stored as volume 0 and unmuting as 1. The click plays only after the volume is back
// up, as the sign that sound is on.
void SoundMgr::SetSFXMute(bool isMute) {
    sfxVolume = isMute ? 0.f : 1.f;
    SetVolume(kSFX, sfxVolume);
    SetVolume(kAmbience, sfxVolume);
    if (!isMute) PlaySFX(SoundDefine::ID::UI_BUTTON_OK);
    Save();
}

void SoundMgr::SetMusicMute(bool isMute) {
    musicVolume = isMute ? 0.f : 1.f;
    // Going through the volume handler keeps the music silent if the pause screen is holding it.
    OnChangedMusicVolume(musicVolume);
    PlaySFX(SoundDefine::ID::UI_BUTTON_OK);
    Save();
}

void SoundMgr::SetActionPhaseSFXMute(bool isMute) { SetVolume(kActionPhase, isMute ? 0.f : 1.f); }

void SoundMgr::SetMute(bool isMute) { SetVolume(kMaster, isMute ? 0.f : 1.f); }

void SoundMgr::SetPauseMute(bool isMute) {
    if (m_pauseMuted == isMute) return;
    m_pauseMuted = isMute;
    SetActionPhaseSFXMute(isMute);
    // Written straight to the mixer, because SetVolume would store the silence as the player's
    // music volume. Lifting the mute brings back musicVolume, including a change made during the
    // pause.
    if (currentMixer) currentMixer->SetFloat(kMusic, Decibels(isMute ? 0.f : musicVolume));
}

void SoundMgr::Save() {
    auto& prefs = World().Get<host::PlayerPrefs>();
    prefs.SetFloat(kSFX, sfxVolume);
    prefs.SetFloat(kMusic, musicVolume);
    prefs.Save();
}

void SoundMgr::LoadSave() {
    const auto& prefs = World().Get<host::PlayerPrefs>();
    // Both values are read before any SetVolume call. Those calls write the prefs again, so an
    // invalid stored value is replaced by 1.
    sfxVolume = StoredVolume(prefs, kSFX);
    musicVolume = StoredVolume(prefs, kMusic);
    SetVolume(kMusic, musicVolume);
    SetVolume(kSFX, sfxVolume);
    SetVolume(kAmbience, sfxVolume);
    // A pause stores 0 under this key, so it is put back to full here instead of being read.
    SetVolume(kActionPhase, 1.f);
}

void SoundMgr::OnAdPauseUserMusic() {
    // A repeated pause call does nothing, and a resume without a pause before it leaves the master
    // volume alone.
    if (isAdPauseUserMusic) return;
    isAdPauseUserMusic = true;
    SetMute(true);
}

void SoundMgr::OnAdResumeUserMusic() {
    if (!isAdPauseUserMusic) return;
    isAdPauseUserMusic = false;
    SetMute(false);
}

void SoundMgr::SoundFocusChangeCallback(bool isUserMusicPlaying) {
    if (m_IGMusicController) m_IGMusicController->SetMute(isUserMusicPlaying);
    if (m_MMMusicController) m_MMMusicController->SetMute(isUserMusicPlaying);
}

// ---- Packs and the clip library ----

SoundDataPack* SoundMgr::GetPack(const std::string& name) {
    // Failed packs are cached as null too, so a missing or broken pack is read and logged only
    // once. The cache owns the pack; callers must not delete the pointer.
    if (auto it = soundDataPackCache.find(name); it != soundDataPackCache.end()) return it->second.get();
    std::shared_ptr<SoundDataPack> pack;
    const std::string path = "Audios/Soundpack/Packs/" + name;
    if (std::optional<std::string> text = World().Get<host::Resources>().LoadText(path)) {
        // Parsed into its own object, so a pack that fails halfway is dropped and not cached half
        // filled.
        auto read = std::make_shared<SoundDataPack>();
        host::JsonResult result = host::JsonUtility::FromJson(*text, *read);
        if (result.ok)
            pack = std::move(read);
        else
            host::Log::Error("SoundMgr sound pack " + path + ": " + result.error);
    } else {
        host::Log::Error("SoundMgr no sound pack " + path);
    }
    soundDataPackCache[name] = pack;
    return pack.get();
}

void SoundMgr::LoadSoundPack(const std::string& name) {
    host::Log::Info("Load sound pack : " + name);
    if (SoundDataPack* pack = GetPack(name))
        for (const std::string& entry : pack->names) LoadEntry(pack->basePath, entry);
}

// Each unload should match an earlier load, since it takes one reference from every clip the pack
// names.
void SoundMgr::UnloadSoundPack(const std::string& name) {
    host::Log::Info("Unload sound pack : " + name);
    if (SoundDataPack* pack = GetPack(name))
        for (const std::string& entry : pack->names) UnloadEntry(entry);
}

void SoundMgr::LoadEntry(const std::string& folder, const std::string& path) {
    // The key is the bare file name: "a/hit" and "b/hit" share the entry "hit", and the second
    // load only adds a reference to the first clip.
    const std::string key = std::filesystem::path(path).filename().string();
    if (auto it = soundLibrary.find(key); it != soundLibrary.end()) {
        ++it->second.refCount;
        return;
    }
    // Entered before the load finishes, so another request for the same clip raises the count
    // instead of loading it twice.
    soundLibrary[key] = SoundData{nullptr, 1};
    const std::string file = (std::filesystem::path("Audios/" + folder) / path).generic_string();
    soundDataRequestList.push_back({World().Get<host::Resources>().LoadTextAsync(file), key});
}

void SoundMgr::UnloadEntry(const std::string& path) {
    const std::string key = std::filesystem::path(path).filename().string();
    auto it = soundLibrary.find(key);
    if (it == soundLibrary.end()) return;
    // With two packs holding a clip, the first unload takes the count from 2 to 1 and keeps it;
    // the second reaches 0 and releases it.
    if (--it->second.refCount > 0) return;
    // The clip is still null if its load has not finished or failed.
    if (it->second.clip) it->second.clip->UnloadAudioData();
    soundLibrary.erase(it);
}

// Turns finished text assets into clips through clipDecoder and keeps unfinished requests, in
// order, for a later frame.
void SoundMgr::CompleteLoads() {
    auto& resources = World().Get<host::Resources>();
    std::vector<SoundDataRequest> waiting;
    for (SoundDataRequest& r : soundDataRequestList) {
        if (!r.request.isDone()) {
            waiting.push_back(std::move(r));
            continue;
        }
        std::shared_ptr<const host::TextAsset> asset = r.request.asset();
        auto entry = soundLibrary.find(r.name);
        // The entry may have been unloaded while its file was loading; the result is then
        // discarded, but the text asset is still released.
        if (entry != soundLibrary.end())
            entry->second.clip = asset && clipDecoder ? clipDecoder(*asset) : nullptr;
        // The library keeps the clip, not its source text.
        if (asset) resources.Unload(asset->path);
    }
    soundDataRequestList = std::move(waiting);
}

// Null can mean an unknown name, a clip still loading or one that failed to load.
std::shared_ptr<host::AudioClip> SoundMgr::FindClip(const std::string& name) const {
    auto it = soundLibrary.find(name);
    return it == soundLibrary.end() ? nullptr : it->second.clip;
}

void SoundMgr::EnqueueSoundCommand(std::unique_ptr<SoundCommand> command) {
    // Null commands are dropped here because LateUpdate calls the front one without checking.
    if (command) soundCommandQueue.push_back(std::move(command));
}
