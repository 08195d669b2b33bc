#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/audio/SoftwareMixer.h"
#include "host/object/World.h"

namespace audiotest {

constexpr int kRate = host::SoftwareMixer::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

/// A World with its mixer, and a recorder of every frame's mix.
struct AudioRig {
    host::World world;
    host::SoftwareMixer& mixer = world.Get<host::SoftwareMixer>();

    /// A source on a new object, set to `clip`.
    host::AudioSource& Source(std::shared_ptr<host::AudioClip> clip, bool loop = false,
                              const std::string& name = "Speaker") {
        auto& s = world.CreateGameObject(name).AddComponent<host::AudioSource>();
        s.SetClip(std::move(clip));
        s.SetLoop(loop);
        return s;
    }
    /// Runs `frames` frames and returns their audio, interleaved.
    std::vector<float> Run(int frames, float dt = 1.f / 60.f) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            world.RunFrame(dt);
            out.insert(out.end(), mixer.output().begin(), mixer.output().end());
        }
        return out;
    }
};

/// One channel (0 left, 1 right) of interleaved stereo.
inline std::vector<float> Channel(const std::vector<float>& stereo, int c) {
    std::vector<float> out(stereo.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + static_cast<size_t>(c)];
    return out;
}

inline double Rms(const std::vector<float>& x, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(count));
}

/// Largest jump between neighbouring samples: a click shows up as a big one.
inline float MaxStep(const std::vector<float>& x) {
    float m = 0.f;
    for (size_t i = 1; i < x.size(); ++i) m = std::max(m, std::fabs(x[i] - x[i - 1]));
    return m;
}

/// A sine at `hz`; `phase` (radians) shifts where it starts.
inline std::shared_ptr<host::AudioClip> SineClip(double hz, int frames, int rate = kRate,
                                                 double phase = 0.0) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * hz * i / rate + phase));
    return host::AudioClip::FromSamples("sine", std::move(s), 1, rate);
}

/// Constant full scale: any change of gain is visible sample by sample.
inline std::shared_ptr<host::AudioClip> DcClip(int frames, int rate = kRate) {
    return host::AudioClip::FromSamples("dc", std::vector<float>(static_cast<size_t>(frames), 1.f), 1, rate);
}

/// Sample i holds i / frames, so the output tells which clip frame is playing.
inline std::shared_ptr<host::AudioClip> RampClip(int frames, int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
    return host::AudioClip::FromSamples("ramp", std::move(s), 1, rate);
}

}  // namespace audiotest
