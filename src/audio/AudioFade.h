#pragma once

#include <functional>

#include "host/object/Routine.h"

namespace host {
class AudioLowPassFilter;
class AudioSource;
}  // namespace host

/// The volume fades and filter sweeps of the sound manager and the music players: routines
/// on the unscaled frame time, so they run on through pause and slow motion. The first step
/// runs when the routine starts, then one per frame.
namespace audiofade {

/// Volume from 0 up to 1 over `time` seconds, then `done`.
host::Routine FadeIn(host::AudioSource* source, float time, std::function<void()> done = {});
/// Volume from 1 down to 0 over `time` seconds, then `done`.
host::Routine FadeOut(host::AudioSource* source, float time, std::function<void()> done = {});
/// Moves the filter's cut-off in a straight line to `value` over `time` seconds, then `done`.
host::Routine Sweep(host::AudioLowPassFilter* filter, float value, float time,
                    std::function<void()> done = {});

}  // namespace audiofade
