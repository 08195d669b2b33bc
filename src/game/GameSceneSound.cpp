/*
 * Loads the mixer and sound database, builds the sound manager with its three music sources, and
 * connects muting to the pause screen. LoadSound must run first, because BuildSound uses gameMixer
 * without a null check. WirePauseSound comes last, once both the sound manager and the pause
 * pop-up can exist.
 */
#include "audio/MusicController.h"
#include "audio/SoundMgr.h"
#include "game/GameScene.h"
#include "host/audio/AudioSource.h"
#include "host/audio/SoftwareMixer.h"
#include "host/data/Resources.h"
#include "host/object/GameObject.h"
#include "ui/PausePopup.h"

namespace game {

namespace {
// Puts the source on a new child of parent and sets it to loop. It doesn't start playback here.
host::AudioSource& MusicSource(host::GameObject& parent, const char* name,
                               std::shared_ptr<host::AudioClip> clip, host::AudioMixerGroup* group) {
    auto& source = parent.World().CreateGameObject(name, &parent).AddComponent<host::AudioSource>();
    source.SetClip(std::move(clip));
    source.SetLoop(true);
    source.SetOutputAudioMixerGroup(group);
    return source;
}
}  // namespace

// Build calls this even when sound is off, so errors in the sound content are still counted in
// silent runs.
int GameScene::LoadSound() {
    host::AudioMixer& mixer = BuildGameMixer(World().Get<host::SoftwareMixer>());
    gameMixer = &mixer;
    return sound.Load(World().Get<host::Resources>(), &mixer);
}

void GameScene::BuildSound(host::World& w) {
    // Sound is looks only: none of it may move the run's state.
    host::World::CosmeticScope looksOnly(w);
    host::GameObject& root = w.CreateGameObject("SoundMgr");
    soundMgr = &root.AddComponent<SoundMgr>();
    soundMgr->currentMixer = gameMixer;
    soundMgr->SFX_MixerGroup = gameMixer->FindGroup(SoundContent::kSFXGroup);
    soundMgr->AP_MixerGroup = gameMixer->FindGroup(SoundContent::kActionPhaseGroup);
    soundMgr->m_database = &sound.database;
    soundMgr->clipDecoder = [](const host::TextAsset& asset) { return DecodeClip(asset); };

    host::AudioMixerGroup* musicGroup = gameMixer->FindGroup(SoundContent::kMusicGroup);
    host::GameObject& musicObj = w.CreateGameObject("MusicController", &root);
    music = &musicObj.AddComponent<MusicController>();
    music->MenuMusic =
        &MusicSource(musicObj, "MenuMusic", sound.FirstClip(SoundDefine::ID::BACKGROUND_MENU), musicGroup);
    music->InGameMusic = &MusicSource(musicObj, "InGameMusic",
                                      sound.FirstClip(SoundDefine::ID::BACKGROUND_PLAYING), musicGroup);
    music->Ambience = &MusicSource(musicObj, "Ambience", sound.FirstClip(SoundDefine::ID::AMB),
                                   gameMixer->FindGroup(SoundContent::kAmbienceGroup));
    // Both components share these two sources: a change made through one is heard through the
    // other.
    soundMgr->m_IGMusicController = music->InGameMusic;
    soundMgr->m_MMMusicController = music->MenuMusic;
}

void GameScene::WirePauseSound() {
    // Either pointer can be null, for example soundMgr when the scene is built without sound; then
    // there is nothing to mute.
    if (!pause.pausePopup || !soundMgr) return;
    pause.pausePopup->onMuteActionPhase.Subscribe(soundMgr,
                                                  [mgr = soundMgr](bool mute) { mgr->SetPauseMute(mute); });
}

}  // namespace game
