/*
 * Runs a timed volume fade: SetCommand restarts the clock, and Update turns elapsed time into a
 * volume until the command falls back to NONE.
 */
#include "audio/LayerMusicSource.h"

#include <algorithm>

#include "host/audio/AudioSource.h"

void LayerMusicSource::SetMute(bool isMute) {
    if (speaker) speaker->SetMute(isMute);
}

void LayerMusicSource::SetCommand(LayerMusicCommand newCommand, float commandTime) {
    curTime = 0.f;
    time = commandTime;
    command = newCommand;
}

void LayerMusicSource::Update(float dt) {
    if (command == LayerMusicCommand::NONE || !speaker) return;
    curTime += dt;
    const bool fadeIn = command == LayerMusicCommand::FADE_IN;
    if (curTime > time) {
        speaker->SetVolume(fadeIn ? 1.f : 0.f);
        command = LayerMusicCommand::NONE;
        return;
    }
    // With a 2 s fade, 0.5 s in gives t = 0.25: a fade-in lifts the volume to at least 0.25, a
    // fade-out caps it at 0.75.
    const float t = curTime / time;
    speaker->SetVolume(fadeIn ? std::max(speaker->volume(), t) : std::min(speaker->volume(), 1.f - t));
}
