/*
 * Coroutines that move a volume or a cut-off a little each frame, then set the exact end value and
 * call `done`. Each looks at its component again after every wait, since it may have been
 * destroyed meanwhile; the routine then ends and `done` is not called.
 */
#include "audio/AudioFade.h"

#include <algorithm>

#include "host/audio/AudioLowPassFilter.h"
#include "host/audio/AudioSource.h"
#include "host/object/World.h"

namespace audiofade {

namespace {
float Dt(const host::Component& c) { return c.World().time().unscaledDeltaTime(); }
// A source destroyed under a fade ends it without a sound.
bool Gone(const host::Component* c) { return !c || c->destroyed(); }
}  // namespace

host::Routine FadeIn(host::AudioSource* source, float time, std::function<void()> done) {
    float elapsed = 0.f;
    while (true) {
        if (Gone(source)) co_return;
        // Tested before the division below, so a time of 0 jumps straight to full volume.
        if (elapsed >= time) {
            source->SetVolume(1.f);
            if (done) done();
            co_return;
        }
        elapsed += Dt(*source);
        source->SetVolume(elapsed / time);
        co_await host::NextFrame{};
    }
}

host::Routine FadeOut(host::AudioSource* source, float time, std::function<void()> done) {
    float remaining = time;
    while (true) {
        if (Gone(source)) co_return;
        if (remaining <= 0.f) {
            source->SetVolume(0.f);
            if (done) done();
            co_return;
        }
        remaining -= Dt(*source);
        source->SetVolume(remaining / time);
        co_await host::NextFrame{};
    }
}

host::Routine Sweep(host::AudioLowPassFilter* filter, float value, float time, std::function<void()> done) {
    if (Gone(filter)) co_return;
    // Starts from the current cut-off, so a sweep begun halfway through another makes no jump.
    const float from = filter->cutoffFrequency();
    float passed = 0.f;
    while (true) {
        if (Gone(filter)) co_return;
        if (passed >= time) {
            filter->SetCutoffFrequency(value);
            if (done) done();
            co_await host::NextFrame{};
            co_return;
        }
        passed += Dt(*filter);
        // From 1000 to 5000 over 2 s, 0.5 s gives 2000; the cap stops a long frame from
        // overshooting.
        filter->SetCutoffFrequency(from + (value - from) * std::min(1.f, passed / time));
        co_await host::NextFrame{};
    }
}

}  // namespace audiofade
