/*
 * Keeps a source supplied with randomly picked clips and fades it together with a low-pass filter.
 * Awake builds the pick list from clipList, Play takes a clip from PickClip, and the frame updates
 * call Play again when a clip runs out. Fades and filter sweeps are routines whose ids are kept,
 * so a new one replaces the old.
 */
#include "audio/RandomVariationMusicController.h"

#include "audio/AudioFade.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioLowPassFilter.h"
#include "host/audio/AudioSource.h"
#include "host/object/Log.h"

void RandomVariationMusicController::Awake() {
    if (!m_audioSrc) m_audioSrc = GetComponent<host::AudioSource>();
    m_state = State::STOP;
    randomList.clear();
    // Clips added to clipList after this point are not picked, since PickClip reads only
    // randomList.
    for (const auto& clip : clipList) randomList.push_back({clip, randomDuplicateAllow});
    m_lowPassFilter = GetComponent<host::AudioLowPassFilter>();
}

std::shared_ptr<host::AudioClip> RandomVariationMusicController::PickClip() {
    std::vector<RandomMusic*> candidates;
    for (RandomMusic& m : randomList)
        if (m.randomDuplicateAllow > 0) candidates.push_back(&m);
    // Refilled only after the candidates are gathered, so a spent clip misses exactly this pick.
    // With A and B at allowance 1, picking A leaves it at 0; the next pick sees only B, while A
    // goes back to 1 for the one after.
    for (RandomMusic& m : randomList)
        if (m.randomDuplicateAllow == 0) m.randomDuplicateAllow = randomDuplicateAllow;
    // A one-clip playlist has just given back its only clip's allowance: it repeats that clip.
    if (candidates.empty())
        for (RandomMusic& m : randomList)
            if (m.randomDuplicateAllow > 0) candidates.push_back(&m);
    if (candidates.empty()) return nullptr;
    RandomMusic* chosen =
        candidates[static_cast<size_t>(m_random.Range(0, static_cast<int>(candidates.size())))];
    --chosen->randomDuplicateAllow;
    host::Log::Warning("RandomVariationMusicController Music name: " +
                       (chosen->clip ? chosen->clip->name() : ""));
    return chosen->clip;
}

void RandomVariationMusicController::Play() {
    if (!m_audioSrc) return;
    std::shared_ptr<host::AudioClip> clip = PickClip();
    if (!clip) return;
    m_audioSrc->SetClip(std::move(clip));
    m_audioSrc->SetVolume(1.f);
    m_audioSrc->Play();
    m_state = State::PLAYING;
}

void RandomVariationMusicController::PlayNextIfEnded() {
    // Only the PLAYING state moves on, so a paused or stopped source is not mistaken for a
    // finished clip.
    if (m_audioSrc && m_state == State::PLAYING && !m_audioSrc->isPlaying()) Play();
}

void RandomVariationMusicController::Update() { PlayNextIfEnded(); }
void RandomVariationMusicController::FixedUpdate() { PlayNextIfEnded(); }

void RandomVariationMusicController::Pause() {
    if (m_audioSrc) m_audioSrc->Pause();
    m_state = State::PAUSE;
}

void RandomVariationMusicController::UnPause() {
    if (m_audioSrc) m_audioSrc->UnPause();
    m_state = State::PLAYING;
}

void RandomVariationMusicController::Stop() {
    if (m_audioSrc) m_audioSrc->Stop();
    m_state = State::STOP;
}

void RandomVariationMusicController::FadeIn(float time) {
    // A fade-out still running would go on lowering the volume and then pause the music.
    if (m_fade) StopRoutine(m_fade);
    AddLowPassFilter(false, time);
    UnPause();
    m_fade = m_audioSrc ? StartRoutine(audiofade::FadeIn(m_audioSrc, time)) : 0;
}

void RandomVariationMusicController::FadeOut(float time) {
    if (m_fade) StopRoutine(m_fade);
    AddLowPassFilter(true, time);
    // The pause waits for the end of the fade, so the state stays PLAYING until then.
    m_fade = m_audioSrc ? StartRoutine(audiofade::FadeOut(m_audioSrc, time, [this] { Pause(); })) : 0;
}

void RandomVariationMusicController::AddLowPassFilter(bool active, float /*time*/) {
    if (!m_lowPassFilter) return;
    // The filter must be on for a sweep in either direction; once fully open it is switched off
    // again.
    m_lowPassFilter->SetEnabled(true);
    if (active) {
        ChangeLowPassFilter(kClosedCutoff, kCloseSeconds, {});
    } else {
        host::AudioLowPassFilter* filter = m_lowPassFilter;
        ChangeLowPassFilter(kOpenCutoff, kOpenSeconds, [filter] { filter->SetEnabled(false); });
    }
}

void RandomVariationMusicController::ChangeLowPassFilter(float value, float time,
                                                         std::function<void()> action) {
    // Two sweeps at once would both drive the same cutoff.
    if (m_sweep) StopRoutine(m_sweep);
    m_sweep =
        m_lowPassFilter ? StartRoutine(audiofade::Sweep(m_lowPassFilter, value, time, std::move(action))) : 0;
}
