// Cost of mixing one 1/60 s frame on the main thread. A typical load (music, ambience, a
// handful of effects, one filtered source) should stay well under 100 microseconds, a
// small slice of a 16.7 ms frame; a filtered source costs about twice a plain one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/audio/AudioLowPassFilter.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSynth.h"
#include "host/audio/SoftwareMixer.h"
#include "host/object/World.h"

namespace {

void BM_MixFrame(benchmark::State& state) {
    const int sources = static_cast<int>(state.range(0));
    const bool filtered = state.range(1) != 0;
    host::World world;
    auto clip = host::AudioSynth::Tone("tone", host::Waveform::Sawtooth, 220.f, 1.f, 0.2f, 44100);
    for (int i = 0; i < sources; ++i) {
        auto& obj = world.CreateGameObject("Speaker");
        auto& src = obj.AddComponent<host::AudioSource>();
        src.SetClip(clip);
        src.SetLoop(true);
        src.SetPitch(0.9f + 0.01f * static_cast<float>(i));  // resampled, as with random pitch
        src.SetVolume(0.1f);
        if (filtered) obj.AddComponent<host::AudioLowPassFilter>().SetCutoffFrequency(800.f);
        src.Play();
    }
    auto& mixer = world.Get<host::SoftwareMixer>();
    for (auto _ : state) {
        world.RunFrame(1.f / 60.f);
        benchmark::DoNotOptimize(mixer.output().data());
    }
    state.SetItemsProcessed(state.iterations() * sources * 800);
}

BENCHMARK(BM_MixFrame)->Args({1, 0})->Args({12, 0})->Args({12, 1})->Args({64, 0});

}  // namespace

BENCHMARK_MAIN();
