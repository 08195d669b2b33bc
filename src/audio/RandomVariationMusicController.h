#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/object/Component.h"
#include "host/object/Random.h"

namespace host {
class AudioClip;
class AudioLowPassFilter;
class AudioSource;
}  // namespace host

/// An endless random playlist that never plays a clip twice in a row, and fades out behind
/// a closing low-pass filter (and back in as it opens).
class RandomVariationMusicController : public host::Component {
public:
    enum class State { INIT = 0, STOP = 1, PAUSE = 2, PLAYING = 3 };
    struct RandomMusic {
        std::shared_ptr<host::AudioClip> clip;
        int randomDuplicateAllow = 1;
    };

    static constexpr float kClosedCutoff = 350.f;
    static constexpr float kCloseSeconds = 0.075f;
    static constexpr float kOpenCutoff = 22000.f;
    static constexpr float kOpenSeconds = 0.1f;

    /// How many picks a clip may win before it sits one out.
    int randomDuplicateAllow = 1;
    std::vector<std::shared_ptr<host::AudioClip>> clipList;
    std::vector<RandomMusic> randomList;
    host::AudioSource* m_audioSrc = nullptr;
    host::AudioLowPassFilter* m_lowPassFilter = nullptr;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    host::AudioSource* GetAudioSource() const { return m_audioSrc; }

    void FadeIn(float time);
    void FadeOut(float time);
    /// Closes (`active`) or opens the filter; the sweep's own timing is fixed.
    void AddLowPassFilter(bool active, float time);
    void ChangeLowPassFilter(float value, float time, std::function<void()> action);

    /// The next clip of the playlist; null when there is none.
    std::shared_ptr<host::AudioClip> PickClip();

    State state() const { return m_state; }
    bool fading() const { return m_fade != 0 && IsRoutineRunning(m_fade); }
    bool sweeping() const { return m_sweep != 0 && IsRoutineRunning(m_sweep); }
    /// Seeds the playlist's own random source (replays and tests pick alike).
    void SetSeed(uint32_t seed) { m_random.InitState(seed); }

private:
    void PlayNextIfEnded();

    State m_state = State::INIT;
    host::RoutineId m_fade = 0;
    host::RoutineId m_sweep = 0;
    host::Random m_random{0x3A11u};
};
