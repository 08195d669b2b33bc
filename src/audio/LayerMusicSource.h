#pragma once

namespace host {
class AudioSource;
}

/// One layer of layered music: a source with a fade its owner steps every frame.
class LayerMusicSource {
public:
    enum class LayerMusicCommand { NONE = 0, FADE_IN = 1, FADE_OUT = 2 };

    explicit LayerMusicSource(host::AudioSource* source) : speaker(source) {}

    host::AudioSource* speaker = nullptr;
    float curTime = 0.f;
    float time = 0.f;
    LayerMusicCommand command = LayerMusicCommand::NONE;

    void SetMute(bool isMute);
    void SetCommand(LayerMusicCommand newCommand, float commandTime);
    /// Steps the command by `dt` seconds. A fade-in never lowers the volume, a fade-out
    /// never raises it.
    void Update(float dt);
};
