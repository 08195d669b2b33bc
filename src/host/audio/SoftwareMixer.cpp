#include "host/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

#include "host/audio/AudioSource.h"
#include "host/object/Log.h"

namespace host {

SoftwareMixer::~SoftwareMixer() {
    // Sources normally go before services; any left must not call back into a dead mixer.
    for (AudioSource* s : m_sources) s->m_mixer = nullptr;
}

void SoftwareMixer::Register(AudioSource& source) {
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end())
        m_sources.push_back(&source);
}

// A source can go while its voices still sound, so they move here with the filter state and
// settings they last used, and the fade carries on without a jump.
void SoftwareMixer::Release(AudioSource& source) {
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), &source), m_sources.end());
    if (source.m_voices.empty()) return;
    Orphan o;
    o.voices = std::move(source.m_voices);
    o.filter = source.m_filter;
    o.pitch = source.m_pitch;
    o.loop = source.m_loop;
    o.cutoff = source.m_filterCutoff;
    o.q = source.m_filterQ;
    o.filterActive = source.m_filterActive;
    m_orphans.push_back(std::move(o));
}

size_t SoftwareMixer::orphanVoiceCount() const {
    size_t n = 0;
    for (const Orphan& o : m_orphans) n += o.voices.size();
    return n;
}

AudioMixer& SoftwareMixer::CreateMixer(std::string name) {
    if (AudioMixer* existing = FindMixer(name)) {
        Log::Warning("SoftwareMixer: a mixer named '" + name + "' exists already; using it");
        return *existing;
    }
    m_mixers.push_back(std::make_unique<AudioMixer>(std::move(name)));
    return *m_mixers.back();
}

AudioMixer* SoftwareMixer::FindMixer(std::string_view name) const {
    for (const auto& m : m_mixers)
        if (m->name() == name) return m.get();
    return nullptr;
}

void SoftwareMixer::OnEndOfFrame() {
    const float dt = World().time().unscaledDeltaTime();
    if (!std::isfinite(dt) || dt <= 0.f) {
        m_output.clear();
        m_outputSilent = true;
        return;
    }
    m_clock += dt;
    // Rounding the running total (not each frame) keeps the sum exact over any run.
    const auto due = static_cast<int64_t>(std::llround(m_clock * kSampleRate));
    int64_t frames = due - m_due;
    m_due = due;
    if (frames > kMaxFramesPerRender) {
        m_dropped += frames - kMaxFramesPerRender;
        frames = kMaxFramesPerRender;
    }
    Render(static_cast<int>(std::max<int64_t>(frames, 0)));
}

void SoftwareMixer::Render(int frames) {
    const size_t n = static_cast<size_t>(frames) * kChannels;
    // A silent frame after a silent frame of the same length is left as it is.
    // The buffers get room for twice the frame when a frame is longer than any before, so
    // the frame lengths that alternate at a steady rate (735 and 736 samples) and a slower
    // frame now and then take no new memory.
    if (n > m_output.capacity()) m_output.reserve(2 * n);
    if (!m_outputSilent || m_output.size() != n) m_output.assign(n, 0.f);
    m_outputSilent = true;
    if (frames == 0) return;
    if (m_sources.empty() && m_orphans.empty()) {
        m_rendered += frames;
        return;
    }
    if (n > m_scratch.capacity()) m_scratch.reserve(2 * n);
    m_scratch.resize(n);
    const auto addScratch = [&] {
        m_outputSilent = false;
        for (size_t i = 0; i < n; ++i) m_output[i] += m_scratch[i];
    };
    // A source with nothing to play leaves the scratch untouched: it is cleared again only
    // after one that played (most of the game's sources are silent most of the time).
    bool scratchClear = false;
    for (AudioSource* s : m_sources) {
        if (!scratchClear) std::fill(m_scratch.begin(), m_scratch.end(), 0.f);
        scratchClear = !s->Render(m_scratch.data(), frames);
        if (!scratchClear) addScratch();
    }
    for (Orphan& o : m_orphans) {
        std::fill(m_scratch.begin(), m_scratch.end(), 0.f);
        AudioVoice::RenderAll(o.voices, m_scratch.data(), frames, o.pitch, o.loop, 0.f, 0.f);
        o.filter.Process(m_scratch.data(), frames, o.cutoff, o.q, o.filterActive, kSampleRate);
        addScratch();
    }
    m_orphans.erase(
        std::remove_if(m_orphans.begin(), m_orphans.end(), [](const Orphan& o) { return o.voices.empty(); }),
        m_orphans.end());
    for (float& v : m_output) v = std::clamp(v, -1.f, 1.f);
    m_rendered += frames;
}

}  // namespace host
