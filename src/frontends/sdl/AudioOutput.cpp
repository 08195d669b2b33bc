/*
 * Feeds mixed sound to an SDL device by pushing sample blocks into its queue. Open starts the
 * audio subsystem and then an unpaused device, and Close undoes both in reverse. Queue measures
 * what is still waiting through queuedFrames, then drops the block, pads it with silence or just
 * appends it. While no device is open, Queue does nothing.
 */
#include "frontends/sdl/AudioOutput.h"

#include <string>

#include "host/object/Log.h"

namespace sdl {

namespace {

constexpr int64_t kBytesPerFrame = static_cast<int64_t>(sizeof(float)) * AudioOutput::kChannels;

}  // namespace

AudioOutput::~AudioOutput() { Close(); }

void AudioOutput::Close() {
    // Both fields are reset, so the destructor can run Close again after an explicit call.
    if (m_device) SDL_CloseAudioDevice(m_device);
    m_device = 0;
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystem = false;
}

bool AudioOutput::Open() {
    if (m_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        host::Log::Warning(std::string("Audio: no sound system (") + SDL_GetError() + "); playing silent");
        return false;
    }
    m_subsystem = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = nullptr;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts if the card wants another format.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!m_device) {
        host::Log::Warning(std::string("Audio: no output device (") + SDL_GetError() + "); playing silent");
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

int64_t AudioOutput::queuedFrames() const {
    return m_device ? static_cast<int64_t>(SDL_GetQueuedAudioSize(m_device)) / kBytesPerFrame : 0;
}

void AudioOutput::Queue(const std::vector<float>& samples) {
    if (!m_device || samples.empty()) return;
    const int64_t frames = static_cast<int64_t>(samples.size()) / kChannels;
    const int64_t queued = queuedFrames();
    // The limit is tested before the block is added, so the queue can exceed it by one block. At
    // 48 kHz it is 4800 frames.
    if (queued > static_cast<int64_t>(kMaxQueuedSeconds * kSampleRate)) {
        // Far behind (a stall): dropping keeps sounds in time with the picture.
        m_dropped += frames;
        return;
    }
    const int64_t prime = static_cast<int64_t>(kPrimeSeconds * kSampleRate);
    // With 200 frames waiting and a block of 800, 1240 silent frames bring the queue to 1440
    // before the block follows.
    if (queued < frames && queued < prime) {
        m_silence.assign(static_cast<size_t>((prime - queued) * kChannels), 0.f);
        SDL_QueueAudio(m_device, m_silence.data(), static_cast<Uint32>(m_silence.size() * sizeof(float)));
    }
    SDL_QueueAudio(m_device, samples.data(), static_cast<Uint32>(frames * kBytesPerFrame));
}

}  // namespace sdl
