#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/audio/AudioMixer.h"
#include "host/audio/detail/AudioVoice.h"
#include "host/audio/detail/BiquadLowPass.h"
#include "host/object/World.h"

namespace host {

class AudioSource;

/// Mixes every AudioSource of the World into 48 kHz interleaved stereo float, on the main
/// thread, once per frame from the end-of-frame hook (after LateUpdate and deferred
/// destruction). A frame yields its unscaled dt × 48000 frames, the fraction carried over,
/// so the output stays in step with the frame clock to the sample. Frontends read output()
/// in Present: the window queues it to the device, the headless driver keeps it.
class SoftwareMixer : public Service {
public:
    static constexpr int kSampleRate = AudioVoice::kOutputRate;
    static constexpr int kChannels = 2;
    /// A frame longer than this (a hitch, a debugger stop) renders one second and drops
    /// the rest rather than build a backlog that would delay every later sound.
    static constexpr int kMaxFramesPerRender = kSampleRate;

    explicit SoftwareMixer(host::World& world) : Service(world) {}
    ~SoftwareMixer() override;

    /// Renders the frame just run.
    void OnEndOfFrame() override;

    /// The last frame's audio, interleaved left/right, clipped to full scale.
    const std::vector<float>& output() const { return m_output; }
    int outputFrames() const { return static_cast<int>(m_output.size() / kChannels); }
    /// Frames rendered since the mixer was made.
    int64_t framesRendered() const { return m_rendered; }
    /// Frames skipped because a frame was longer than kMaxFramesPerRender.
    int64_t framesDropped() const { return m_dropped; }

    /// A mixer that lives as long as the World, so sources can route into its groups safely.
    /// A name already in use logs a warning and returns that mixer.
    AudioMixer& CreateMixer(std::string name);
    AudioMixer* FindMixer(std::string_view name) const;

    /// Sources that registered (every awake AudioSource of the World).
    size_t sourceCount() const { return m_sources.size(); }
    /// Voices still fading out after their source was destroyed.
    size_t orphanVoiceCount() const;

private:
    friend class AudioSource;
    // The fading voices of a destroyed source, rendered as it last sounded.
    struct Orphan {
        std::vector<AudioVoice> voices;
        BiquadLowPass filter;
        float pitch = 1.f;
        bool loop = false;
        float cutoff = 22000.f;
        float q = 1.f;
        bool filterActive = false;
    };

    void Register(AudioSource& source);
    /// Unregisters a source that is going away and keeps its fading voices.
    void Release(AudioSource& source);
    void Render(int frames);

    std::vector<AudioSource*> m_sources;  // registration order = mixing order
    std::vector<Orphan> m_orphans;
    std::vector<std::unique_ptr<AudioMixer>> m_mixers;
    std::vector<float> m_output;
    bool m_outputSilent = true;  // m_output holds only zeros
    std::vector<float> m_scratch;
    double m_clock = 0.0;  // unscaled seconds seen
    int64_t m_due = 0;     // frames owed for m_clock
    int64_t m_rendered = 0;
    int64_t m_dropped = 0;
};

}  // namespace host
