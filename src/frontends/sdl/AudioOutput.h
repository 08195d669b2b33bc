#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/audio/SoftwareMixer.h"

namespace sdl {

/// The sound card: an SDL audio device at 48 kHz stereo float fed by queueing each
/// frame's mixed samples (no callback, so no game state is touched on the audio thread).
/// The queue is kept short: a frame arriving while more than kMaxQueuedSeconds are
/// waiting is dropped, and an empty queue is first padded with a little silence so that
/// the next frames do not stutter.
class AudioOutput {
public:
    static constexpr int kSampleRate = host::SoftwareMixer::kSampleRate;
    static constexpr int kChannels = host::SoftwareMixer::kChannels;
    static constexpr double kMaxQueuedSeconds = 0.1;
    static constexpr double kPrimeSeconds = 0.03;

    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Opens the default output device. False (with one log line) when there is none:
    /// the game then runs silent.
    bool Open();
    bool open() const { return m_device != 0; }
    /// Closes the device (nothing when it is not open).
    void Close();

    /// Queues interleaved stereo samples.
    void Queue(const std::vector<float>& samples);

    /// Sample frames waiting in the device's queue.
    int64_t queuedFrames() const;
    /// Sample frames dropped because the device was too far behind.
    int64_t droppedFrames() const { return m_dropped; }

private:
    SDL_AudioDeviceID m_device = 0;
    bool m_subsystem = false;
    int64_t m_dropped = 0;
    std::vector<float> m_silence;
};

}  // namespace sdl
